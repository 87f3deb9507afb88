#pragma once
// The form of the Clock Forwarding page: the forwarded clock or the DDR
// flip-flop and its clocks, the ODDR options, and the picture.

#include "ui_Tsy_ClockFwdDlgUI.h"

#include <QWidget>

class Tsy_ClockFwdDlgUI : public QWidget, public Ui::Tsy_ClockFwdDlgUI {
public:
    explicit Tsy_ClockFwdDlgUI(QWidget* parent = nullptr) : QWidget(parent) { setupUi(this); }
};

class Tsy_ClockFwdDlgUI_Imp : public Tsy_ClockFwdDlgUI {
public:
    explicit Tsy_ClockFwdDlgUI_Imp(QWidget* parent = nullptr) : Tsy_ClockFwdDlgUI(parent) {}
    // The DCM above the register that forwards its clock.
    void showPictures(const QString& dcm, const QString& reg) { FramePicture->setPictures({{dcm}, {reg}}); }
};
