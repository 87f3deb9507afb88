/*
 * Holds the two switching clocks of the two-DCM clock switching page and writes them into the two
 * DCM blocks. LoadFromBlock reads each DCM's recorded switching clock into choice_, then
 * correctClock checks it against GetClockList. StoreToBlock refuses an empty choice and turns off
 * an output that an earlier store switched but that is no longer chosen. Then storeDcm sets each
 * DCM's feedback, attributes and pins, and storeBufferMarks records the feedback buffer and the
 * multiplexer on each switching output. last_ keeps what the previous successful store wrote, so
 * that the next store can undo it. FeedbackFor derives the feedback from the clock, and storeDcm,
 * storeBufferMarks and the picture choice all depend on it.
 */
#include "pages/apps/Tsy_ClockSwitchingDlg.h"

#include "pages/apps/Tsy_AppPage.h"
#include "lib/Tsy_PrimitiveLibrary.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Vocabulary.h"

using namespace Tsy_AppPage;

namespace {

// Matches both doubled outputs without regard to case; FeedbackFor uses it to pick 2X feedback.
bool isDoubled(const StringBase& clock)
{
    return clock.EqualsNoCase("CLK2X") || clock.EqualsNoCase("CLK2X180");
}

// Synthesized outputs take no feedback loop, so FeedbackFor returns "NONE" for them.
bool isSynthesized(const StringBase& clock)
{
    return clock.EqualsNoCase("CLKFX") || clock.EqualsNoCase("CLKFX180");
}

} // namespace

// family_ is read once from the wizard here; GetClockList and FeedbackFor test this copy rather
// than asking the wizard again.
Tsy_ClockSwitchingDlg::Tsy_ClockSwitchingDlg(Tsy_DCMwiz* wizard)
    : Tsy_DCMwizPage(wizard, 0), family_(wizard ? wizard->GetFamilyName() : StringBase())
{
}

Tsy_ClockSwitchingDlg::~Tsy_ClockSwitchingDlg()
{
    DestroyController();
}

// A DCM without the switching attribute offers nothing; one whose
// attribute lists no values offers the outputs every DCM has.
Tsy_StrArray Tsy_ClockSwitchingDlg::GetClockList()
{
    Tsy_StrArray list;
    Tsy_WizData* data = GetWizData();
    if (!data || !GetDCMWiz())
        return list;
    // The instance block is tried first, by name: a primitive named DCM is looked up as
    // "DCM_INST". If no such block exists, the primitive's own block is used.
    const StringBase type = GetDCMWiz()->GetDCMPrimName();
    const Tsy_Block* block = data->GetNamedBlock(StringBase::Printf("%s_INST", type.c_str()));
    if (!block)
        block = data->GetPrimitiveBlock(type);
    // The attribute counts when it is set on the block or declared in the block's definition.
    const bool carries = block && (block->GetNamedAttribute(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK) ||
                                   (block->GetDef() && block->GetDef()->FindAttr(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK)));
    // Only a block that was found and lacks the attribute yields an empty list. When no block is
    // found at all, the list still comes from the attribute values.
    if (block && !carries)
        return list;
    list = IsTaldor2Pro(family_) ? DcmAttributeValues(*this, Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK, {"CLK2X", "CLK2X180"})
                                 : DcmAttributeValues(*this, Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK);
    // An attribute with no listed values falls back to the seven outputs that every DCM has.
    if (list.IsEmpty())
        for (const char* c : {"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV", "CLKFX", "CLKFX180"})
            list.Add(c);
    return list;
}

bool Tsy_ClockSwitchingDlg::LoadFromBlock()
{
    Tsy_Block* dcm[2] = {GetActiveDCMBlk(1, true), GetActiveDCMBlk(2, true)};
    // Both DCMs must exist; if either is missing, neither choice is read.
    if (!dcm[0] || !dcm[1])
        return false;
    for (int inst = 1; inst <= 2; ++inst) {
        StringBase stored = dcm[inst - 1]->GetAttributeValue(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK);
        stored.Trim();
        // An empty stored value leaves the current choice in place, which is CLK0 before any load.
        // A stored value is upper-cased so that it matches the list entries and the picture table.
        if (!stored.IsEmpty())
            choice_[index(inst)] = stored.Upper();
        // The check runs even when nothing was stored, so the default CLK0 is also tested against
        // the family's list.
        correctClock(dcm[inst - 1], inst);
    }
    return true;
}

void Tsy_ClockSwitchingDlg::correctClock(Tsy_Block* dcm, int inst)
{
    const Tsy_StrArray list = GetClockList();
    StringBase& clock = choice_[index(inst)];
    // With no list, the choice is cleared so that StoreToBlock refuses it with its message.
    if (list.IsEmpty()) {
        // Nothing can be switched; Next says so.
        clock = StringBase();
        return;
    }
    if (ListHas(list, clock))
        return;
    IssueMessage(StringBase::Printf("%s is not available as the switching clock of DCM INST%d for this family.  The "
                                    "switching clock is being changed to %s.",
                                    clock.c_str(), inst, list.GetAt(0).c_str()),
                 false, false, false);
    // Example: a stored CLK2X on a family whose list starts with CLK0 becomes CLK0. The change is
    // written to the block at once, not on the next store.
    clock = list.GetAt(0);
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK, clock);
}

StringBase Tsy_ClockSwitchingDlg::MuxType() const
{
    return GetDCMWiz() && GetDCMWiz()->IsBufgctrlFamily() ? "BUFGCTRL" : "BUFGMUX";
}

StringBase Tsy_ClockSwitchingDlg::FeedbackFor(const StringBase& clock) const
{
    // Examples: CLKFX gives NONE; CLK2X gives 2X, or 1X on a 1X-only family; CLK90 gives 1X.
    if (isSynthesized(clock))
        return "NONE";
    return isDoubled(clock) && !IsFeedbackOnly1X(family_) ? "2X" : "1X";
}

bool Tsy_ClockSwitchingDlg::StoreToBlock()
{
    Tsy_Block* dcm[2] = {GetActiveDCMBlk(1, true), GetActiveDCMBlk(2, true)};
    // Everything is deactivated before the checks, so storeDcm has to mark each DCM active again.
    DeactivateAll(GetWizData());
    if (!dcm[0] || !dcm[1])
        return false;
    // Both choices are checked before any DCM is written, so a refusal writes neither DCM.
    for (int inst = 1; inst <= 2; ++inst)
        if (GetClock(inst).IsEmpty()) {
            IssueMessage(StringBase::Printf("No switching clock is selected for DCM INST%d.  The DCM of this family "
                                            "offers no output that the clock multiplexer can switch.",
                                            inst),
                         true, false, false);
            return false;
        }
    for (int inst = 1; inst <= 2; ++inst) {
        Tsy_Block* b = dcm[inst - 1];
        const StringBase& last = last_[index(inst)];
        // If the clock changed, for example from CLK90 to CLKFX, the old output is turned off and
        // its buffer records are dropped before the new one is stored.
        if (!last.IsEmpty() && !last.EqualsNoCase(GetClock(inst))) {
            SetPinActive(b, last, false);
            ClearApplicationRecords(b->GetNamedPin(last));
        }
        storeDcm(b, inst);
    }
    // The buffer marks are written after both DCMs are stored; each mark also names the other
    // DCM's clock through GetClock.
    for (int inst = 1; inst <= 2; ++inst)
        storeBufferMarks(dcm[inst - 1], inst);
    // last_ is updated only after a successful store, so a refused store still undoes the older
    // clock on the next attempt.
    last_[0] = choice_[0];
    last_[1] = choice_[1];
    return true;
}

void Tsy_ClockSwitchingDlg::storeDcm(Tsy_Block* dcm, int inst)
{
    const StringBase& clock = GetClock(inst);
    const StringBase feedback = FeedbackFor(clock);
    dcm->active = true;
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK, clock);
    // Without feedback, the phase shift is also reset.
    if (feedback == "NONE") {
        dcm->SetAttributeValue(Tsy_Attr::FB_SOURCE, "NONE");
        dcm->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "NONE");
        dcm->SetAttributeValue(Tsy_Attr::CLKOUT_PHASE_SHIFT, "NONE");
        dcm->SetAttributeValue(Tsy_Attr::PHASE_SHIFT, "0");
    } else {
        dcm->SetAttributeValue(Tsy_Attr::FB_SOURCE, "INTERNAL");
        dcm->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, feedback);
    }
    dcm->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "EXTERNAL");
    dcm->SetAttributeValue(Tsy_Attr::USE_BUFG, "USE_GRID");
    // The feedback output is in use whatever is switched: a 1X-only family
    // keeps CLK0 as its feedback even when CLK2X is switched.
    SetPinActive(dcm, "CLK0", feedback == "1X");
    SetPinActive(dcm, "CLK2X", feedback == "2X");
    // Because this line comes last, it turns back on a switched CLK2X that the line above turned
    // off on a 1X-only family. CLK0 and CLK2X are then both active.
    SetPinActive(dcm, clock, true);
}

// The feedback output gets its feedback buffer as buffer 1; the switching
// output gets the multiplexer as its next buffer, naming the other DCM's
// switching clock as the multiplexer's other input.
void Tsy_ClockSwitchingDlg::storeBufferMarks(Tsy_Block* dcm, int inst)
{
    const StringBase& clock = GetClock(inst);
    const StringBase feedback = FeedbackFor(clock);
    // loop is the feedback output: CLK0 for 1X, CLK2X for 2X, and empty for NONE.
    const StringBase loop = feedback == "1X" ? "CLK0" : feedback == "2X" ? "CLK2X" : "";
    // Feedback records are cleared from whichever of CLK0 and CLK2X does not carry the loop; with
    // no loop, both are cleared.
    for (const char* name : {"CLK0", "CLK2X"})
        if (!loop.EqualsNoCase(name))
            ClearFeedbackRecords(dcm->GetNamedPin(name));
    Tsy_Pin* switched = dcm->GetNamedPin(clock);
    // Earlier marks on the switched output are dropped before it is marked again.
    ClearApplicationRecords(switched);
    if (!loop.IsEmpty())
        MarkBuffer(dcm->GetNamedPin(loop), 1, "BUFG", Tsy_BufState::FEEDBACK);
    if (!switched)
        return;
    // When the switched output is also the feedback output, for example CLK0 with 1X feedback,
    // buffer 1 is the feedback BUFG and the multiplexer becomes buffer 2. For CLKFX there is no
    // loop, so the multiplexer is buffer 1.
    const int n = loop.EqualsNoCase(clock) ? 2 : 1;
    const StringBase mux = MuxType();
    MarkBuffer(switched, n, mux.c_str(), Tsy_BufState::DISABLED);
    // INST1's output names INST2's clock as the multiplexer's I1, for example "CLK90 From INST2".
    // INST2's output names INST1's clock as I0.
    if (inst == 1)
        switched->SetAttributeValue(Tsy_Attr::TSY_CLKMUX_I1, StringBase::Printf("%s From INST2", GetClock(2).c_str()));
    else
        switched->SetAttributeValue(Tsy_Attr::TSY_CLKMUX_I0, StringBase::Printf("%s From INST1", GetClock(1).c_str()));
}

bool Tsy_ClockSwitchingDlg::ApplySilently()
{
    // The store runs only if the load found both DCMs.
    return LoadFromBlock() && StoreToBlock();
}

StringBase Tsy_ClockSwitchingDlg::GetGroupTitle(int inst) const
{
    return GroupTitle(GetDCMWiz() ? GetDCMWiz()->GetDCMPrimName() : StringBase(), inst);
}

StringBase Tsy_ClockSwitchingDlg::MuxPicture() const
{
    return GetDCMWiz() && GetDCMWiz()->IsBufgctrlFamily() ? "clkswitchBufgctrl" : "clkswitchBufgmux";
}

StringBase Tsy_ClockSwitchingDlg::DcmPicture(int inst)
{
    // Output, then the pictures of the first and the second DCM.
    static const char* const kPictures[][3] = {
        {"CLK0", "clkswitchDcm1Clk0", "clkswitchDcm2Clk0"},
        {"CLK2X", "clkswitchDcm1Clk2x", "clkswitchDcm2Clk2x"},
        {"CLK2X180", "clkswitchDcm1Clock2x", "clkswitchDcm2Clock2x"},
        {"CLKFX", "clkswitchDcm1Clkfx", "clkswitchDcm2Clkfx"},
        {"CLKFX180", "clkswitchDcm1Clkfx180", "clkswitchDcm2Clkfx180"},
        {"CLK90", "clkswitchDcm1Clk90", "clkswitchDcm2Clk90"},
        {"CLK180", "clkswitchDcm1Clk180", "clkswitchDcm2Clk180"},
        {"CLK270", "clkswitchDcm1Clk270", "clkswitchDcm2Clk270"},
        {"CLKDV", "clkswitchDcm1Clkdv", "clkswitchDcm2Clkdv"},
    };
    // Any inst other than 2 reads the first DCM's column.
    const int column = inst == 2 ? 2 : 1;
    for (const auto& p : kPictures)
        if (GetClock(inst).EqualsNoCase(p[0]))
            return p[column];
    // This is reached for a clock not in the table, such as the empty choice left when the family
    // offers no list.
    IssueMessage("Unable to load requested bitmap.  Loading default.", false, false, false);
    return kPictures[0][column];
}
