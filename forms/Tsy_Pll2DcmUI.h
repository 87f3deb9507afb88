#pragma once
// The form of the PLL-to-DCM page: which PLL output drives the DCM, and the
// picture of the two blocks with that output's caption.

#include "ui_Tsy_Pll2DcmUI.h"

#include <QWidget>

class Tsy_Pll2DcmUI : public QWidget, public Ui::Tsy_Pll2DcmUIForm {
public:
    explicit Tsy_Pll2DcmUI(QWidget* parent = nullptr);
};

class Tsy_Pll2DcmUI_Imp : public Tsy_Pll2DcmUI {
public:
    explicit Tsy_Pll2DcmUI_Imp(QWidget* parent = nullptr) : Tsy_Pll2DcmUI(parent) {}
    void showPicture(const QString& base, const QString& caption);
};
