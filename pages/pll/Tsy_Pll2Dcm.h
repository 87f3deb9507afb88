#pragma once
// The first page of the PLL-to-DCM wizard: which CLKOUTDCM output of the PLL
// drives the DCM's input. Its Next fixes what the arrangement needs: the
// DCM closes its loop internally at 1X, the PLL runs exactly the chosen
// CLKOUTDCM output, closes its own loop from CLKFBDCM without a buffer and
// takes its clock on CLKIN1.

#include "pages/pll/Tsy_ConversionPage.h"

class Tsy_Pll2Dcm : public Tsy_ConversionPage {
public:
    static constexpr const char* kDefaultClock = "CLKOUTDCM0";

    explicit Tsy_Pll2Dcm(Tsy_DCMwiz* wizard);
    ~Tsy_Pll2Dcm() override;

    static Tsy_StrArray ClockList();

    static StringBase PictureName() { return "pll2dcm"; }
    // The caption of the chosen output, "textCLKOUTDCM3" for CLKOUTDCM3.
    StringBase CaptionName() const { return "text" + selected_.Upper(); }

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    void storeDcm(Tsy_Block* dcm) override;
    // The PLL block itself stays inactive: PLL General Setup makes it
    // active when it stores.
    void storePll(Tsy_Block* pll) override;
};
