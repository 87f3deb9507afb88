/*
 * Model of the Cascading page. It reads the cascading clock from DCM 1, checks it against what the
 * family allows, and on store sets up both DCM blocks for the cascade. GetClockList gives the
 * family's listed values, or else a fixed list that leaves out the doubled outputs on Taldor2Pro.
 * ApplySilently calls LoadFromBlock and then StoreToBlock. lastClock_ holds the clock from the
 * previous store, so that changing the clock releases the old output pin. Dcm1Picture maps the
 * clock to a picture name.
 */
#include "pages/apps/Tsy_CascadingDlg.h"

#include "pages/apps/Tsy_AppPage.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Family.h"
#include "wizard/Tsy_Vocabulary.h"

using namespace Tsy_AppPage;

namespace {

// The check ignores case. These two outputs are the ones that get 2X feedback and that Taldor2Pro
// cannot cascade.
bool isDoubled(const StringBase& clock)
{
    return clock.EqualsNoCase("CLK2X") || clock.EqualsNoCase("CLK2X180");
}

} // namespace

// Without a wizard the family name is empty, so no family-specific rule applies.
Tsy_CascadingDlg::Tsy_CascadingDlg(Tsy_DCMwiz* wizard)
    : Tsy_DCMwizPage(wizard, 0), family_(wizard ? wizard->GetFamilyName() : StringBase())
{
}

Tsy_CascadingDlg::~Tsy_CascadingDlg()
{
    // Runs in this destructor, while the page's members still exist for the controller to use.
    DestroyController();
}

Tsy_StrArray Tsy_CascadingDlg::GetClockList()
{
    const bool noDoubled = IsTaldor2Pro(family_);
    // A list that the family gives for the attribute takes priority over the fixed list built
    // below.
    Tsy_StrArray list = noDoubled ? DcmAttributeValues(*this, Tsy_Attr::TESY_ONLY_CASCADING_CLK, {"CLK2X", "CLK2X180"})
                                  : DcmAttributeValues(*this, Tsy_Attr::TESY_ONLY_CASCADING_CLK);
    if (!list.IsEmpty())
        return list;
    // Fallback order: five outputs, then the two doubled ones unless the family is Taldor2Pro (7
    // entries, or 5 on Taldor2Pro).
    for (const char* c : {"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV"})
        list.Add(c);
    if (!noDoubled) {
        list.Add("CLK2X");
        list.Add("CLK2X180");
    }
    return list;
}

bool Tsy_CascadingDlg::LoadFromBlock()
{
    Tsy_Block* dcm1 = GetActiveDCMBlk(1, true);
    // Without DCM 1 the load fails and clock_ keeps its current value.
    if (!dcm1)
        return false;
    StringBase stored = dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK);
    // Trimming and upper-casing turn " clk90" into "CLK90". An empty attribute leaves clock_
    // unchanged (CLKDV the first time).
    stored.Trim();
    if (!stored.IsEmpty())
        clock_ = stored.Upper();
    // The correction also runs when nothing was stored, so the result is always a clock the family
    // allows.
    correctClock(dcm1);
    return true;
}

// A design made for another family, or a file edited by hand, may hold a
// clock this family cannot cascade.
void Tsy_CascadingDlg::correctClock(Tsy_Block* dcm1)
{
    // Taldor2Pro with a doubled clock gets its own message; any other clock missing from the list
    // gets a generic one; both fall through to the default.
    if (IsTaldor2Pro(family_) && isDoubled(clock_)) {
        IssueMessage("CLK2X and CLK2X180 are not available for Taldor2P.  The cascading clock is being changed to the "
                     "default CLKDV.",
                     false, false, false);
    } else if (!ListHas(GetClockList(), clock_)) {
        IssueMessage(StringBase::Printf("The cascading clock %s is not an output this family can cascade.  The "
                                        "cascading clock is being changed to the default CLKDV.",
                                        clock_.c_str()),
                     false, false, false);
    } else {
        return;
    }
    clock_ = kDefaultClock;
    // The corrected clock is written back at load time, so the block agrees with the page even
    // before Next.
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK, clock_);
}

StringBase Tsy_CascadingDlg::FeedbackFor(const StringBase& clock) const
{
    // Example: CLK2X180 gives "2X" unless the family is 1X-only; CLK90 always gives "1X".
    return isDoubled(clock) && !IsFeedbackOnly1X(family_) ? "2X" : "1X";
}

bool Tsy_CascadingDlg::StoreToBlock()
{
    Tsy_Block* dcm1 = GetActiveDCMBlk(1, true);
    Tsy_Block* dcm2 = GetActiveDCMBlk(2, true);
    // DeactivateAll runs before the null check, so a failed store still leaves the wizard's blocks
    // deactivated.
    DeactivateAll(GetWizData());
    if (!dcm1 || !dcm2)
        return false;
    // lastClock_ is empty until the first store, so nothing is released then. After that, changing
    // for example CLK90 to CLKDV deactivates CLK90 and clears its records.
    if (!lastClock_.IsEmpty() && !lastClock_.EqualsNoCase(clock_)) {
        SetPinActive(dcm1, lastClock_, false);
        ClearApplicationRecords(dcm1->GetNamedPin(lastClock_));
    }
    dcm1->active = true;
    dcm1->SetAttributeValue(Tsy_Attr::FB_SOURCE, "INTERNAL");
    dcm1->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "EXTERNAL");
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL, "SINGLE");
    dcm1->SetAttributeValue(Tsy_Attr::USE_BUFG, "USE_GRID");
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK, clock_);
    // DCM 1's feedback always follows the clock stored just above it.
    dcm1->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, FeedbackFor(clock_));
    // STATUS is named DO on the fourth and fifth generation.
    for (const char* pin : {"RST", "STATUS", "DO", "LOCKED"})
        SetPinActive(dcm1, pin, true);
    // The generator builds the buffer between the two DCMs itself; the
    // Clock Buffers page must not add another.
    Tsy_Pin* cascading = dcm1->GetNamedPin(clock_);
    // If DCM 1 has no pin with that name, no buffer is marked.
    if (cascading) {
        cascading->SetIsActive(true);
        ClearApplicationRecords(cascading);
        MarkBuffer(cascading, 1, "BUFG", Tsy_BufState::DISABLED);
    }

    dcm2->active = true;
    dcm2->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "INTERNAL");
    dcm2->SetAttributeValue(Tsy_Attr::FB_SOURCE, "INTERNAL");
    // DCM 2 always gets 1X feedback, whatever the cascading clock.
    dcm2->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "1X");
    dcm2->SetAttributeValue(Tsy_Attr::USE_BUFG, "USE_GRID");
    for (const char* pin : {"RST", "LOCKED", "STATUS", "DO"})
        SetPinActive(dcm2, pin, true);
    // Remembered so the next store can release this pin if the clock changes.
    lastClock_ = clock_;
    return true;
}

bool Tsy_CascadingDlg::ApplySilently()
{
    // Batch mode is set before loading, so that the load runs in batch mode.
    if (GetDCMWiz())
        GetDCMWiz()->SetBatch(true);
    // The short-circuit means a failed load skips the store.
    return LoadFromBlock() && StoreToBlock();
}

StringBase Tsy_CascadingDlg::GetGroupTitle(int inst) const
{
    // Without a wizard the primitive name is empty.
    return GroupTitle(GetDCMWiz() ? GetDCMWiz()->GetDCMPrimName() : StringBase(), inst);
}

StringBase Tsy_CascadingDlg::GetInst1Note() const
{
    StringBase note("This selection will also determine the feedback configuration.  For selections CLK2X or "
                    "CLK2X180, internal feedback will be set to 2X.  For all other selections, internal feedback "
                    "will be set to 1X.");
    // 1X-only families also see that the 2X rule above does not apply to them.
    if (IsFeedbackOnly1X(family_))
        note += "\nFor this family, internal feedback will be automatically set to 1X.";
    return note;
}

StringBase Tsy_CascadingDlg::Dcm1Picture()
{
    // The lookup ignores case. CLKDV, the default, is in the table, so a clock corrected at load
    // always finds its picture.
    static const char* const kPictures[][2] = {
        {"CLK0", "cascadeDcm1Clk0"},   {"CLK180", "cascadeDcm1Clk180"},     {"CLK2X", "cascadeDcm1Clk2x"},
        {"CLK2X180", "cascadeDcm1Clk2x180"}, {"CLK90", "cascadeDcm1Clk90"}, {"CLK270", "cascadeDcm1Clk270"},
        {"CLKDV", "cascadeDcm1Clkdv"},
    };
    for (const auto& p : kPictures)
        if (clock_.EqualsNoCase(p[0]))
            return p[1];
    IssueMessage("Unable to load requested bitmap.  Loading default.", false, false, false);
    return "cascadeDcm1Clk0";
}
