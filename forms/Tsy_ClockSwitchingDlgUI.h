#pragma once
// The form of the Clock Switching page: each DCM's switching clock, and the
// picture of the two DCMs and the multiplexer.

#include "ui_Tsy_ClockSwitchingDlgUI.h"

#include <QWidget>

class Tsy_ClockSwitchingDlgUI : public QWidget, public Ui::Tsy_ClockSwitchingDlgUI {
public:
    explicit Tsy_ClockSwitchingDlgUI(QWidget* parent = nullptr) : QWidget(parent) { setupUi(this); }
};

class Tsy_ClockSwitchingDlgUI_Imp : public Tsy_ClockSwitchingDlgUI {
public:
    explicit Tsy_ClockSwitchingDlgUI_Imp(QWidget* parent = nullptr) : Tsy_ClockSwitchingDlgUI(parent) {}
    // The first DCM above the multiplexer, the second below it.
    void showPictures(const QString& dcm1, const QString& dcm2, const QString& mux)
    {
        FramePicture->setPictures({{dcm1}, {mux}, {dcm2}});
    }
};
