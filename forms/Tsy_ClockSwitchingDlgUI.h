#pragma once
// The form of the Clock Switching page: each DCM's switching clock, and the
// picture of the two DCMs and the multiplexer.

#include "Tsy_PictureFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

class Tsy_ClockSwitchingDlgUI : public QWidget {
public:
    explicit Tsy_ClockSwitchingDlgUI(QWidget* parent = nullptr);
    void retranslateUi();

    QGroupBox* GroupBoxInst1;
    QLabel* TextLabelClk1;
    QComboBox* ComboBoxDCM1;
    QGroupBox* GroupBoxInst2;
    QLabel* TextLabelClk2;
    QComboBox* ComboBoxDCM2;
    QLabel* textLabel7;
    Tsy_PictureFrame* FramePicture;
};

class Tsy_ClockSwitchingDlgUI_Imp : public Tsy_ClockSwitchingDlgUI {
public:
    explicit Tsy_ClockSwitchingDlgUI_Imp(QWidget* parent = nullptr) : Tsy_ClockSwitchingDlgUI(parent) {}
    // The first DCM above the second, the multiplexer to their right.
    void showPictures(const QString& dcm1, const QString& dcm2, const QString& mux)
    {
        FramePicture->setPictures({{dcm1}, {mux}, {dcm2}});
    }
};
