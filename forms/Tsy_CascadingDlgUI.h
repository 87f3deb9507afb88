#pragma once
// The form of the Cascading page: the first DCM's cascading clock, the notes
// on feedback and jitter, and the picture of the cascade.

#include "Tsy_PictureFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

class Tsy_CascadingDlgUI : public QWidget {
public:
    explicit Tsy_CascadingDlgUI(QWidget* parent = nullptr);
    void retranslateUi();

    QGroupBox* GroupBoxInst1;
    QLabel* TextLabelClk;
    QComboBox* ComboBoxClk;
    QLabel* TextLabelInst1Note;
    QGroupBox* GroupBoxInst2;
    QLabel* TextLabelInst2Note;
    QLabel* TextLabelJitterNote;
    Tsy_PictureFrame* FramePicture;
};

class Tsy_CascadingDlgUI_Imp : public Tsy_CascadingDlgUI {
public:
    explicit Tsy_CascadingDlgUI_Imp(QWidget* parent = nullptr) : Tsy_CascadingDlgUI(parent) {}
    void showPictures(const QString& dcm1, const QString& dcm2) { FramePicture->setPictures({{dcm1, dcm2}}); }
};
