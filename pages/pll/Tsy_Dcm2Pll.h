#pragma once
// The first page of the DCM-to-PLL wizard: which output of the DCM the PLL
// filters. Its Next fixes what the arrangement needs on both blocks, so that
// the DCM and PLL pages after it start from a consistent design: the DCM
// takes its clock from a pin and closes its loop internally at 1X, the
// filtered output runs, and the PLL takes that clock on CLKIN1 and closes
// its own loop from CLKFBOUT without a buffer.

#include "pages/pll/Tsy_ConversionPage.h"

#include <vector>

class Tsy_Dcm2Pll : public Tsy_ConversionPage {
public:
    static constexpr const char* kDefaultClock = "CLK0";

    explicit Tsy_Dcm2Pll(Tsy_DCMwiz* wizard);
    ~Tsy_Dcm2Pll() override;

    // The DCM outputs the PLL can filter, in the form's order.
    static Tsy_StrArray ClockList();

    // "dcm2pll" while CLK0 is filtered, "dcm2pll2" otherwise.
    StringBase PictureName() const;
    // "textCLK0" always (CLK0 closes the DCM's loop), then the filtered
    // output's caption when it is another output.
    std::vector<StringBase> CaptionNames() const;

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    void storeDcm(Tsy_Block* dcm) override;
    void storePll(Tsy_Block* pll) override;
};
