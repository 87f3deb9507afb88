#pragma once
// The form of the Board Deskew page: the first DCM's forwarding choices,
// the second DCM's feedback, and the picture of the arrangement.

#include "ui_Tsy_BoardDeskewDlgUI.h"

#include <QWidget>

class Tsy_BoardDeskewDlgUI : public QWidget, public Ui::Tsy_BoardDeskewDlgUI {
public:
    explicit Tsy_BoardDeskewDlgUI(QWidget* parent = nullptr) : QWidget(parent) { setupUi(this); }
};

class Tsy_BoardDeskewDlgUI_Imp : public Tsy_BoardDeskewDlgUI {
public:
    explicit Tsy_BoardDeskewDlgUI_Imp(QWidget* parent = nullptr) : Tsy_BoardDeskewDlgUI(parent) {}
    // The first DCM and its register side by side, the second DCM below.
    void showPictures(const QString& dcm1, const QString& flipFlop, const QString& dcm2)
    {
        FramePicture->setPictures({{dcm1, flipFlop}, {dcm2}});
    }
};
