#include "pages/pll/Tsy_ConversionPage.h"

#include "wizard/Tsy_DCMwizPage.h"

namespace Tsy_ConversionPage {

StringBase Listed(const Tsy_StrArray& list, const StringBase& clock)
{
    for (const StringBase& item : list.Items())
        if (item.EqualsNoCase(clock))
            return item;
    return StringBase();
}

void RefuseUnlisted(Tsy_DCMwizPage& page, const char* attribute, const StringBase& clock, const Tsy_StrArray& list)
{
    StringBase allowed;
    for (const StringBase& item : list.Items())
        allowed += (allowed.IsEmpty() ? StringBase() : StringBase(", ")) + item;
    page.IssueMessage(StringBase::Printf("'%s' is not a valid value of %s.  The allowed values are: %s.", clock.c_str(),
                                         attribute, allowed.c_str()),
                      true, false, false);
}

void SetPinActive(Tsy_Block* block, const StringBase& pin, bool active)
{
    if (Tsy_Pin* p = block && !pin.IsEmpty() ? block->GetNamedPin(pin) : nullptr)
        p->SetIsActive(active);
}

} // namespace Tsy_ConversionPage
