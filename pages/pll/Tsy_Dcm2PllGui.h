#pragma once
// The controller of the DCM-to-PLL page: its form, and the picture that
// follows the filtered output.

#include "pages/pll/Tsy_ConversionPageGui.h"

class QWidget;
class Tsy_Dcm2Pll;
class Tsy_Dcm2PllUI_Imp;

class Tsy_Dcm2PllGui : public Tsy_ConversionPageGui {
public:
    Tsy_Dcm2PllGui(Tsy_Dcm2Pll* page, QWidget* parent);
    ~Tsy_Dcm2PllGui() override;

    // The form, built on first use.
    Tsy_Dcm2PllUI_Imp* form() const;

protected:
    QWidget* buildPageWidget() override;
    QComboBox* clockCombo() const override;
    void showPicture() override;

private:
    Tsy_Dcm2Pll* page_;
    Tsy_Dcm2PllUI_Imp* form_ = nullptr;
};
