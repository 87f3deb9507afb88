#pragma once
// The Clock Forwarding form with its picture: the DCM and the register that
// forwards its clock, side by side.

#include "Tsy_ClockFwdDlgUI.h"

class Tsy_ClockFwdDlgUI_Imp : public Tsy_ClockFwdDlgUI {
public:
    explicit Tsy_ClockFwdDlgUI_Imp(QWidget* parent = nullptr) : Tsy_ClockFwdDlgUI(parent) {}
    void showPictures(const QString& dcm, const QString& reg) { FramePicture->setPictures({{dcm}, {reg}}); }
};
