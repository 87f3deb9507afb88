#pragma once
// The form of the Cascading page: the first DCM's cascading clock, the notes
// on feedback and jitter, and the picture of the cascade.

#include "ui_Tsy_CascadingDlgUI.h"

#include <QWidget>

class Tsy_CascadingDlgUI : public QWidget, public Ui::Tsy_CascadingDlgUI {
public:
    explicit Tsy_CascadingDlgUI(QWidget* parent = nullptr) : QWidget(parent) { setupUi(this); }
};

class Tsy_CascadingDlgUI_Imp : public Tsy_CascadingDlgUI {
public:
    explicit Tsy_CascadingDlgUI_Imp(QWidget* parent = nullptr) : Tsy_CascadingDlgUI(parent) {}
    // The first DCM feeding the second, side by side.
    void showPictures(const QString& dcm1, const QString& dcm2) { FramePicture->setPictures({{dcm1, dcm2}}); }
};
