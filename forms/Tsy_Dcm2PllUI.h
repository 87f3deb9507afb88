#pragma once
// The form of the DCM-to-PLL page: which DCM output the PLL filters, and the
// picture of the two blocks with that output's caption.

#include "ui_Tsy_Dcm2PllUI.h"

#include <QWidget>

class Tsy_Dcm2PllUI : public QWidget, public Ui::Tsy_Dcm2PllUIForm {
public:
    explicit Tsy_Dcm2PllUI(QWidget* parent = nullptr);
};

class Tsy_Dcm2PllUI_Imp : public Tsy_Dcm2PllUI {
public:
    explicit Tsy_Dcm2PllUI_Imp(QWidget* parent = nullptr) : Tsy_Dcm2PllUI(parent) {}
    // The base picture and its captions: "textCLK0" first, then the caption
    // of the filtered output when that is not CLK0.
    void showPicture(const QString& base, const QStringList& captions);
};
