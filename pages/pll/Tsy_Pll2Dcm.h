#pragma once
// The first page of the PLL-to-DCM wizard: which CLKOUTDCM output of the PLL
// drives the DCM's input. Its Next fixes what the arrangement needs: the
// DCM closes its loop internally at 1X, the PLL runs exactly the chosen
// CLKOUTDCM output, closes its own loop from CLKFBDCM without a buffer and
// takes its clock on CLKIN1.

#include "wizard/Tsy_DCMwizPage.h"

class Tsy_Pll2Dcm : public Tsy_DCMwizPage {
public:
    static constexpr const char* kDefaultClock = "CLKOUTDCM0";

    explicit Tsy_Pll2Dcm(Tsy_DCMwiz* wizard);
    ~Tsy_Pll2Dcm() override;

    // Load, then the store of Next: a batch run gets the forced settings too.
    bool ApplySilently() override;
    // Reads the chosen output from the DCM; false (with the data error)
    // without a design or a DCM.
    bool Load();
    // What Next does; false keeps the page. The PLL block itself stays
    // inactive: PLL General Setup makes it active when it stores.
    bool Store();

    static Tsy_StrArray ClockList();
    const StringBase& GetSelectedClock() const { return selected_; }
    void SetSelectedClock(const StringBase& clock) { selected_ = clock; }

    static StringBase PictureName() { return "pll2dcm"; }
    // The caption of the chosen output, "textCLKOUTDCM3" for CLKOUTDCM3.
    StringBase CaptionName() const { return "text" + selected_.Upper(); }

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    void storeDcm(Tsy_Block* dcm);
    void storePll(Tsy_Block* pll);

    StringBase selected_ = kDefaultClock;
};
