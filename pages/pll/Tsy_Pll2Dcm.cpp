#include "pages/pll/Tsy_Pll2Dcm.h"

#include "pages/pll/Tsy_ConversionPage.h"
#include "wizard/Tsy_Vocabulary.h"

using namespace Tsy_ConversionPage;

Tsy_Pll2Dcm::Tsy_Pll2Dcm(Tsy_DCMwiz* wizard) : Tsy_DCMwizPage(wizard, 0) {}

Tsy_Pll2Dcm::~Tsy_Pll2Dcm()
{
    DestroyController();
}

Tsy_StrArray Tsy_Pll2Dcm::ClockList()
{
    Tsy_StrArray list;
    for (int n = 0; n <= 5; ++n)
        list.Add(StringBase::Printf("CLKOUTDCM%d", n));
    return list;
}

bool Tsy_Pll2Dcm::ApplySilently()
{
    return Load() && Store();
}

bool Tsy_Pll2Dcm::Load()
{
    Tsy_Block* dcm = GetWizData() ? GetActiveDCMBlk(1, true) : nullptr;
    if (!dcm) {
        IssueMessage(kDataError, true, false, false);
        return false;
    }
    StringBase stored = dcm->GetAttributeValue(Tsy_Attr::TSY_PLL2DCM_CLKOUT);
    stored.Trim();
    if (!stored.IsEmpty()) {
        const StringBase spelled = Listed(ClockList(), stored);
        selected_ = spelled.IsEmpty() ? stored : spelled;
    }
    return true;
}

bool Tsy_Pll2Dcm::Store()
{
    const StringBase spelled = Listed(ClockList(), selected_);
    if (spelled.IsEmpty()) {
        RefuseUnlisted(*this, Tsy_Attr::TSY_PLL2DCM_CLKOUT, selected_, ClockList());
        return false;
    }
    selected_ = spelled;
    Tsy_Block* dcm = GetActiveDCMBlk(1, true);
    Tsy_Block* pll = GetActivePLLBlk(true);
    if (Tsy_WizData* data = GetWizData()) {
        data->SetAllBlksIsActive(false);
        data->SetAllSigsIsActive(false);
    }
    if (!dcm) {
        IssueMessage(kDataError, true, false, false);
        return false;
    }
    storeDcm(dcm);
    if (!pll) {
        IssueMessage(kDataError, true, false, false);
        return false;
    }
    storePll(pll);
    return true;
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
