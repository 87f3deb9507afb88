#pragma once
// The controller of the PLL-to-DCM page: its form, and the picture that
// follows the PLL output.

#include "pages/pll/Tsy_ConversionPageGui.h"

class QWidget;
class Tsy_Pll2Dcm;
class Tsy_Pll2DcmUI_Imp;

class Tsy_Pll2DcmGui : public Tsy_ConversionPageGui {
public:
    Tsy_Pll2DcmGui(Tsy_Pll2Dcm* page, QWidget* parent);
    ~Tsy_Pll2DcmGui() override;

    // The form, built on first use.
    Tsy_Pll2DcmUI_Imp* form() const;

protected:
    QWidget* buildPageWidget() override;
    QComboBox* clockCombo() const override;
    void showPicture() override;

private:
    Tsy_Pll2Dcm* page_;
    Tsy_Pll2DcmUI_Imp* form_ = nullptr;
};
