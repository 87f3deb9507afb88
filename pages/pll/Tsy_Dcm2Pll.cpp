/*
 * Gives the shared conversion page the DCM attribute that records the filtered output, the list of
 * DCM outputs, and CLK0 as the default. The chosen output, selected_, drives both block writers
 * and the picture and caption choices. storeDcm compares it with the output stored on the DCM
 * before, so a previously filtered output can be switched off.
 */
#include "pages/pll/Tsy_Dcm2Pll.h"

#include "wizard/Tsy_Vocabulary.h"

Tsy_Dcm2Pll::Tsy_Dcm2Pll(Tsy_DCMwiz* wizard)
    : Tsy_ConversionPage(wizard, Tsy_Attr::TSY_DCM2PLL_CLKOUT, ClockList(), kDefaultClock)
{
}

Tsy_Dcm2Pll::~Tsy_Dcm2Pll()
{
    DestroyController();
}

Tsy_StrArray Tsy_Dcm2Pll::ClockList()
{
    Tsy_StrArray list;
    for (const char* clock : {"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV", "CLK2X", "CLK2X180", "CLKFX", "CLKFX180"})
        list.Add(clock);
    return list;
}

void Tsy_Dcm2Pll::storeDcm(Tsy_Block* dcm)
{
    dcm->active = true;
    // The output the PLL filtered before is released: it drove nothing else.
    // CLK0 stays, it closes the DCM's loop.
    const StringBase previous = dcm->GetAttributeValue(Tsy_Attr::TSY_DCM2PLL_CLKOUT);
    // Example: CLK90 stored earlier and CLKFX chosen now switches CLK90 off, while the same output
    // chosen again is left running.
    if (!previous.EqualsNoCase(selected_) && !previous.EqualsNoCase("CLK0"))
        SetPinActive(dcm, Listed(previous), false);
    dcm->SetAttributeValue(Tsy_Attr::TSY_DCM2PLL_CLKOUT, selected_);
    dcm->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "EXTERNAL");
    dcm->SetAttributeValue(Tsy_Attr::FB_SOURCE, "INTERNAL");
    dcm->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "1X");
    // The PLL's CLKIN1 hangs on this output: it must run whatever the DCM
    // pages choose later.
    SetPinActive(dcm, selected_, true);
}

void Tsy_Dcm2Pll::storePll(Tsy_Block* pll)
{
    pll->active = true;
    // This has to be checked before the write below, which overwrites the old feedback value the
    // message is about.
    if (pll->GetAttributeValue(Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUT).EqualsNoCase(Tsy_PllFeedback::CLKFBDCM_WITHOUT_BUFG))
        IssueMessage("The Wizard now automatically sets the PLL Feedback Source to CLKFBOUT without BUFG, so the "
                     "previous setting of CLKFBDCM without BUFG is no longer supported for DCM-to-PLL cases.",
                     false, false, false);
    pll->SetAttributeValue(Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUT, Tsy_PllFeedback::CLKFBOUT_WITHOUT_BUFG);
    pll->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL, Tsy_PllInputSelect::CLKIN1);
    pll->SetAttributeValue(Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM, "FALSE");
}

StringBase Tsy_Dcm2Pll::PictureName() const
{
    return selected_.EqualsNoCase("CLK0") ? "dcm2pll" : "dcm2pll2";
}

std::vector<StringBase> Tsy_Dcm2Pll::CaptionNames() const
{
    std::vector<StringBase> names{"textCLK0"};
    // Upper makes a lower-case selection such as clkfx give textCLKFX.
    if (!selected_.EqualsNoCase("CLK0"))
        names.push_back("text" + selected_.Upper());
    return names;
}
