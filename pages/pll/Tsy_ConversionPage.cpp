/*
 * Keeps one clock name on the DCM block under the page's attribute, for pages that carry it from
 * one block to the other. Load trims the stored value and swaps in the list's spelling when the
 * list holds it, otherwise keeps it as is so Store can refuse it by name. Store checks the clock,
 * clears the active flags of every block and signal, then lets the subclass write the DCM and then
 * the PLL.
 */
#include "pages/pll/Tsy_ConversionPage.h"

Tsy_ConversionPage::Tsy_ConversionPage(Tsy_DCMwiz* wizard, const char* attribute, const Tsy_StrArray& clocks,
                                       const char* defaultClock)
    : Tsy_DCMwizPage(wizard, 0), attribute_(attribute), clocks_(clocks), selected_(defaultClock)
{
}

bool Tsy_ConversionPage::ApplySilently()
{
    return Load() && Store();
}

bool Tsy_ConversionPage::Load()
{
    Tsy_Block* dcm = GetWizData() ? GetActiveDCMBlk(1, true) : nullptr;
    if (!dcm) {
        IssueMessage(kDataError, true, false, false);
        return false;
    }
    StringBase stored = dcm->GetAttributeValue(attribute_);
    stored.Trim();
    // An empty stored value keeps selected_, the default or an earlier setting. Example: " clk2x "
    // trims to "clk2x", and a list holding "CLK2X" gives "CLK2X".
    if (!stored.IsEmpty()) {
        const StringBase spelled = Listed(stored);
        selected_ = spelled.IsEmpty() ? stored : spelled;
    }
    return true;
}

bool Tsy_ConversionPage::Store()
{
    // The form offers only listed clocks; anything else came from a file or
    // a setting, and nothing is written for it.
    const StringBase spelled = Listed(selected_);
    if (spelled.IsEmpty()) {
        refuseUnlisted();
        return false;
    }
    selected_ = spelled;
    // Both blocks are fetched before the active flags are cleared.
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
    // At this point the DCM has already been written, and it stays written.
    if (!pll) {
        IssueMessage(kDataError, true, false, false);
        return false;
    }
    storePll(pll);
    return true;
}

StringBase Tsy_ConversionPage::Listed(const StringBase& clock) const
{
    for (const StringBase& item : clocks_.Items())
        if (item.EqualsNoCase(clock))
            return item;
    return StringBase();
}

void Tsy_ConversionPage::refuseUnlisted()
{
    StringBase allowed;
    // Joins the list with ", " and no separator before the first item.
    for (const StringBase& item : clocks_.Items())
        allowed += (allowed.IsEmpty() ? StringBase() : StringBase(", ")) + item;
    IssueMessage(StringBase::Printf("'%s' is not a valid value of %s.  The allowed values are: %s.", selected_.c_str(),
                                    attribute_, allowed.c_str()),
                 true, false, false);
}

void Tsy_ConversionPage::SetPinActive(Tsy_Block* block, const StringBase& pin, bool active)
{
    // Nothing happens for a null block, an empty pin name, or when GetNamedPin returns no pin.
    if (Tsy_Pin* p = block && !pin.IsEmpty() ? block->GetNamedPin(pin) : nullptr)
        p->SetIsActive(active);
}
