#pragma once
// The Board Deskew form with its picture: the first DCM and its register
// side by side, the second DCM below.

#include "Tsy_BoardDeskewDlgUI.h"

class Tsy_BoardDeskewDlgUI_Imp : public Tsy_BoardDeskewDlgUI {
public:
    explicit Tsy_BoardDeskewDlgUI_Imp(QWidget* parent = nullptr) : Tsy_BoardDeskewDlgUI(parent) {}
    void showPictures(const QString& dcm1, const QString& flipFlop, const QString& dcm2)
    {
        FramePicture->setPictures({{dcm1, flipFlop}, {dcm2}});
    }
};
