/*
 * Writes the PLL-to-DCM page's choice into the two blocks. The DCM is made active with a single
 * external input and internal feedback at 1X. The PLL is left with only the chosen CLKOUTDCM
 * output running, fed back from CLKFBDCM without a buffer and clocked from CLKIN1.
 */
#include "pages/pll/Tsy_Pll2Dcm.h"

#include "wizard/Tsy_Vocabulary.h"

Tsy_Pll2Dcm::Tsy_Pll2Dcm(Tsy_DCMwiz* wizard)
    : Tsy_ConversionPage(wizard, Tsy_Attr::TSY_PLL2DCM_CLKOUT, ClockList(), kDefaultClock)
{
}

Tsy_Pll2Dcm::~Tsy_Pll2Dcm()
{
    DestroyController();
}

Tsy_StrArray Tsy_Pll2Dcm::ClockList()
{
    Tsy_StrArray list;
    // n runs from 0 to 5 inclusive, so the list holds six names, CLKOUTDCM0 to CLKOUTDCM5.
    // storePll walks this same list to switch the pins off.
    for (int n = 0; n <= 5; ++n)
        list.Add(StringBase::Printf("CLKOUTDCM%d", n));
    return list;
}

void Tsy_Pll2Dcm::storeDcm(Tsy_Block* dcm)
{
    dcm->active = true;
    dcm->SetAttributeValue(Tsy_Attr::TSY_PLL2DCM_CLKOUT, selected_);
    dcm->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "EXTERNAL");
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL, "SINGLE");
    dcm->SetAttributeValue(Tsy_Attr::FB_SOURCE, "INTERNAL");
    dcm->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "1X");
}

// The DCM takes exactly one of the PLL's CLKOUTDCM outputs.
void Tsy_Pll2Dcm::storePll(Tsy_Block* pll)
{
    const Tsy_StrArray outputs = ClockList();
    for (const StringBase& output : outputs.Items())
        SetPinActive(pll, output, false);
    SetPinActive(pll, selected_, true);
    pll->SetAttributeValue(Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUTDCM, Tsy_PllFeedback::CLKFBDCM_WITHOUT_BUFG);
    pll->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL, Tsy_PllInputSelect::CLKIN1);
    pll->SetAttributeValue(Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM, "TRUE");
}
