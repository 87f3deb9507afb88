/*
 * Implements the Board Deskew page's model: it loads both DCM blocks' attributes into the page's
 * choices, correcting what the family forbids, and stores the choices back as attributes, active
 * pins and buffer marks. The store works from the members that the load or the controller last
 * set, and compares them with the lastClock_ and lastPhase_ it recorded on the previous store to
 * free outputs of an earlier choice. With oddr_ set, the forward uses an ODDR register and always
 * CLK0; otherwise it uses an OFDDR flip-flop with a chosen clock and second phase.
 */
#include "pages/apps/Tsy_BoardDeskewDlg.h"

#include "pages/apps/Tsy_AppPage.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Vocabulary.h"

using namespace Tsy_AppPage;

namespace {

// True for a present value other than the default spelled by unset, ignoring case: "SAME" against
// "OPPOSITE" gives true, and an empty value gives false.
bool setAndNotZero(const StringBase& value, const char* unset)
{
    return !value.IsEmpty() && !value.EqualsNoCase(unset);
}

} // namespace

// family_ is fixed here, while oddr_ is read again on every load.
Tsy_BoardDeskewDlg::Tsy_BoardDeskewDlg(Tsy_DCMwiz* wizard)
    : Tsy_DCMwizPage(wizard, 0), family_(wizard ? wizard->GetFamilyName() : StringBase()),
      oddr_(wizard && wizard->IsPerformanceModeKeys())
{
}

Tsy_BoardDeskewDlg::~Tsy_BoardDeskewDlg()
{
    DestroyController();
}

// The second DCM's internal feedback, and the first DCM's external one that
// follows its forwarded clock, are 1X only on the ODDR families and on
// Taldor-II Pro.
bool Tsy_BoardDeskewDlg::Is2XAllowed() const
{
    return !oddr_ && !IsTaldor2Pro(family_);
}

Tsy_StrArray Tsy_BoardDeskewDlg::GetFlipFlopList()
{
    Tsy_StrArray list = DcmAttributeValues(*this, Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP);
    // The built-in OFDDR list is used only when the DCM lists no flip-flop values and the family
    // is not an ODDR one; an ODDR family can get an empty list.
    if (list.IsEmpty() && !oddr_)
        for (const char* kind : {"OFDDRCPE", "OFDDRRSE", "OFDDRTCPE", "OFDDRTRSE", "None"})
            list.Add(kind);
    return list;
}

bool Tsy_BoardDeskewDlg::LoadFromBlock()
{
    // Re-read on each load, so the variant follows the wizard's current setting rather than the
    // one at construction.
    oddr_ = GetDCMWiz() && GetDCMWiz()->IsPerformanceModeKeys();
    Tsy_Block* dcm1 = GetActiveDCMBlk(1, true);
    Tsy_Block* dcm2 = GetActiveDCMBlk(2, true);
    // Without both DCM instances nothing is loaded, and the members keep their previous values.
    if (!dcm1 || !dcm2)
        return false;
    // The flip-flop is loaded first because loadOddr reads it for oddrOptions_.use and loadClocks
    // reads it through isNone.
    loadFlipFlop(dcm1);
    if (oddr_)
        loadOddr(dcm1);
    else
        loadClocks(dcm1);
    loadFeedback(dcm2);
    return true;
}

void Tsy_BoardDeskewDlg::loadFlipFlop(Tsy_Block* dcm1)
{
    StringBase stored = dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP);
    stored.Trim();
    // An empty stored value keeps the current flipFlop_, which is "OFDDRCPE" on a new page.
    if (!stored.IsEmpty())
        flipFlop_ = stored;
    if (oddr_)
        return;
    const Tsy_StrArray list = GetFlipFlopList();
    // A case-insensitive match takes the list's own spelling, e.g. "ofddrrse" becomes "OFDDRRSE".
    if (ListHas(list, flipFlop_)) {
        for (const StringBase& kind : list.Items())
            if (kind.EqualsNoCase(flipFlop_))
                flipFlop_ = kind;
        return;
    }
    // The list is never empty here, since GetFlipFlopList fills in the built-in kinds for non-ODDR
    // families, so its first entry can replace the stored kind.
    IssueMessage(StringBase::Printf("The DDR flip-flop %s is not available for this family.  The wizard will use %s.",
                                    flipFlop_.c_str(), list.GetAt(0).c_str()),
                 false, false, false);
    flipFlop_ = list.GetAt(0);
}

void Tsy_BoardDeskewDlg::loadClocks(Tsy_Block* dcm1)
{
    StringBase c0 = dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C0);
    // An empty or CLK0 value gives CLK0; any other value, not only CLK2X, gives CLK2X.
    clock_ = c0.EqualsNoCase("CLK0") || c0.IsEmpty() ? ClockCLK0 : ClockCLK2X;
    if (clock_ == ClockCLK2X && !Is2XAllowed()) {
        IssueMessage("The clock for DCM INST1 was previously set to CLK2X, but its external feedback cannot be 2X on "
                     "this family.  The wizard will change this to use CLK0.",
                     false, false, false);
        clock_ = ClockCLK0;
    }
    StringBase c1 = dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C1);
    // An empty value or either 180-degree output selects the partner; anything else, e.g.
    // "INVERSION", selects inversion.
    phase_ = c1.EqualsNoCase("CLK180") || c1.EqualsNoCase("CLK2X180") || c1.IsEmpty() ? PhasePartner : PhaseInversion;
    // A flip-flop-less forward has no second clock.
    if (isNone())
        phase_ = PhaseInversion;
}

void Tsy_BoardDeskewDlg::loadOddr(const Tsy_Block* dcm1)
{
    oddrOptions_.use = flipFlop_.EqualsNoCase("ODDR");
    // Each option is on only when its attribute holds something other than the default, so absent
    // attributes give init 0, opposite edge and asynchronous reset.
    oddrOptions_.init1 = setAndNotZero(dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_INIT), "0");
    oddrOptions_.sameEdge = setAndNotZero(dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_EDGEMODE), "OPPOSITE");
    oddrOptions_.syncReset =
        setAndNotZero(dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_RESETTYPE), "ASYNCHRONOUS");
}

void Tsy_BoardDeskewDlg::loadFeedback(Tsy_Block* dcm2)
{
    // Only "2X", in any case, gives 2X feedback; an empty or other value gives 1X.
    feedback_ = dcm2->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK).EqualsNoCase("2X") ? Feedback2X : Feedback1X;
    if (feedback_ == Feedback2X && !Is2XAllowed()) {
        // Unlike the DCM1 clock correction, this one is written to the block already at load time.
        dcm2->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "1X");
        IssueMessage("The Feedback Value for DCM INST2 was previously set to 2X, but 2X is not allowed.  The wizard "
                     "will change this to use 1X.",
                     false, false, false);
        feedback_ = Feedback1X;
    }
}

bool Tsy_BoardDeskewDlg::StoreToBlock()
{
    Tsy_Block* dcm1 = GetActiveDCMBlk(1, true);
    Tsy_Block* dcm2 = GetActiveDCMBlk(2, true);
    // Everything is deactivated before the DCM check, so even a refused store leaves the design
    // inactive; storeDcm1 and storeDcm2 make active again what this application uses.
    DeactivateAll(GetWizData());
    if (!dcm1 || !dcm2)
        return false;
    // The choices a family cannot have never reach the design, whatever
    // the form or the settings held.
    if (!Is2XAllowed()) {
        clock_ = ClockCLK0;
        feedback_ = Feedback1X;
    }
    // Only the OFDDR variant has a second phase, and without a flip-flop it is always inversion.
    if (!oddr_ && isNone())
        phase_ = PhaseInversion;
    // lastClock_ and lastPhase_ still hold the previous store's choices here; they are updated
    // only after the buffer marks.
    clearStaleChoice(dcm1);
    storeDcm1(dcm1);
    storeDcm2(dcm2);
    storeBufferMarks(dcm1, dcm2);
    // Recorded only after a complete store, so the next clearStaleChoice compares against what is
    // actually in the design.
    lastClock_ = clock_;
    lastPhase_ = phase_;
    return true;
}

// The outputs of an earlier choice leave the design with their marks.
void Tsy_BoardDeskewDlg::clearStaleChoice(Tsy_Block* dcm1)
{
    if (oddr_)
        return;
    // The phase check below can pass only after a store, when lastClock_ is also set, so this name
    // is always that of a stored clock whenever it is used.
    const StringBase last = lastClock_ == ClockCLK2X ? "CLK2X" : "CLK0";
    // A clock change frees the old clock and its partner: the old clock's pin loses its signal
    // name, both pins go inactive, and their application buffers and multiplexer inputs are
    // removed; e.g. CLK2X to CLK0 clears CLK2X and CLK2X180.
    if (lastClock_ >= 0 && lastClock_ != clock_) {
        if (Tsy_Pin* pin = dcm1->GetNamedPin(last))
            pin->SetSigName(StringBase());
        for (const StringBase& name : {last, PartnerOf(last)}) {
            SetPinActive(dcm1, name, false);
            ClearApplicationRecords(dcm1->GetNamedPin(name));
        }
    }
    // Going from partner to inversion frees only the last clock's partner; when the clock also
    // changed, it was already cleared above.
    if (lastPhase_ == PhasePartner && lastPhase_ != phase_) {
        SetPinActive(dcm1, PartnerOf(last), false);
        ClearApplicationRecords(dcm1->GetNamedPin(PartnerOf(last)));
    }
}

void Tsy_BoardDeskewDlg::storeDcm1(Tsy_Block* dcm1)
{
    dcm1->active = true;
    dcm1->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "EXTERNAL");
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL, "SINGLE");
    dcm1->SetAttributeValue(Tsy_Attr::FB_SOURCE, "EXTERNAL");
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_FB_EXTERNAL, "SINGLE");
    // In the ODDR variant the clock choices are removed, and the flip-flop attribute comes from
    // oddrOptions_.use, overwriting the loaded kind.
    if (oddr_) {
        dcm1->RemoveAttribute(Tsy_Attr::TESY_ONLY_DDR_C0);
        dcm1->RemoveAttribute(Tsy_Attr::TESY_ONLY_DDR_C1);
        flipFlop_ = oddrOptions_.use ? "ODDR" : "None";
        dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP, flipFlop_);
        // The board returns CLK0; the register's options go where the
        // generator reads them.
        dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_CLK, "CLK0");
        dcm1->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "1X");
        dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_INIT, oddrOptions_.init1 ? "1" : "0");
        dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_EDGEMODE, oddrOptions_.sameEdge ? "SAME" : "OPPOSITE");
        dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_RESETTYPE,
                                oddrOptions_.syncReset ? "SYNCHRONOUS" : "ASYNCHRONOUS");
        SetPinActive(dcm1, "CLK0", true);
        return;
    }
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP, flipFlop_);
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C0, GetClockName());
    // External feedback follows the forwarded clock: 2X for CLK2X, 1X for CLK0.
    dcm1->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, clock_ == ClockCLK2X ? "2X" : "1X");
    // The partner's name, or "INVERSION", which loadClocks reads back as the inversion phase.
    dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C1, phase_ == PhasePartner ? GetPartnerName() : "INVERSION");
    SetPinActive(dcm1, GetClockName(), true);
    if (phase_ == PhasePartner)
        SetPinActive(dcm1, GetPartnerName(), true);
}

void Tsy_BoardDeskewDlg::storeDcm2(Tsy_Block* dcm2)
{
    dcm2->active = true;
    dcm2->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "INTERNAL");
    dcm2->SetAttributeValue(Tsy_Attr::FB_SOURCE, "INTERNAL");
    dcm2->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, feedback_ == Feedback2X ? "2X" : "1X");
}

void Tsy_BoardDeskewDlg::storeBufferMarks(Tsy_Block* dcm1, Tsy_Block* dcm2)
{
    // In the ODDR variant the forwarded output is always CLK0.
    const StringBase forwarded = oddr_ ? StringBase("CLK0") : GetClockName();
    if (Tsy_Pin* pin = dcm1->GetNamedPin(forwarded)) {
        // Records of the earlier way of keeping these marks.
        pin->RemoveAttribute("TSY_CLKBUFTYPE1_OBUF");
        pin->RemoveAttribute("TSY_CLKBUFTYPE1_BUFG");
        // The old application buffers go before buffer 1 is marked, so the new mark is not removed
        // with them.
        ClearApplicationRecords(pin);
        // storeDcm1 has already set flipFlop_, so an ODDR page with the register unchecked is
        // "None" here and gets an OBUF; any flip-flop gets a BUFG.
        MarkBuffer(pin, 1, isNone() ? "OBUF" : "BUFG", Tsy_BufState::DISABLED);
    }
    if (!oddr_ && phase_ == PhasePartner)
        if (Tsy_Pin* partner = dcm1->GetNamedPin(GetPartnerName())) {
            ClearApplicationRecords(partner);
            MarkBuffer(partner, 1, "BUFG", Tsy_BufState::DISABLED);
        }
    // The second DCM's feedback output starts clean: General Setup gives
    // it its feedback buffer.
    const StringBase loop = dcm2->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK).EqualsNoCase("2X") ? "CLK2X" : "CLK0";
    // The loop output comes from the attribute storeDcm2 just wrote; it loses all application
    // records, while the other of CLK0 and CLK2X loses only feedback buffers. For example, with 1X
    // feedback CLK0 is fully cleared and CLK2X keeps its disabled buffers.
    for (const char* name : {"CLK0", "CLK2X"})
        if (Tsy_Pin* pin = dcm2->GetNamedPin(name)) {
            if (loop.EqualsNoCase(name))
                ClearApplicationRecords(pin);
            else
                ClearFeedbackRecords(pin);
        }
}

StringBase Tsy_BoardDeskewDlg::GetPartnerName() const
{
    return clock_ == ClockCLK2X ? "CLK2X180" : "CLK180";
}

StringBase Tsy_BoardDeskewDlg::GetGroupTitle(int inst) const
{
    return GroupTitle(GetDCMWiz() ? GetDCMWiz()->GetDCMPrimName() : StringBase(), inst);
}

StringBase Tsy_BoardDeskewDlg::GetInst2Note() const
{
    // The note shows exactly where Is2XAllowed is false.
    return IsTaldor2Pro(family_) || oddr_ ? "Internal feedback will be set to 1X." : "";
}

StringBase Tsy_BoardDeskewDlg::Dcm1Picture() const
{
    if (oddr_)
        return "tal4bdDcm1Clk0";
    const bool inverted = phase_ == PhaseInversion;
    if (clock_ == ClockCLK2X)
        return inverted ? "bddskDcm1Clk2xInv" : "bddskDcm1Clk2xNoInv";
    return inverted ? "bddskDcm1Clk0Inv" : "bddskDcm1Clk0NoInv";
}

StringBase Tsy_BoardDeskewDlg::Dcm2Picture()
{
    if (feedback_ == Feedback1X)
        return "bddskDcm2Clk0";
    // Any feedback other than 1X shows the 2X picture; a value outside the enum also raises the
    // bitmap message.
    if (feedback_ != Feedback2X)
        IssueMessage("Unable to load requested bitmap.  Loading default.", false, false, false);
    return "bddskDcm2Clk2x";
}

StringBase Tsy_BoardDeskewDlg::FlipFlopPicture() const
{
    if (oddr_)
        return oddrOptions_.use ? "oddr" : "ofddrNone";
    if (isNone())
        return "ofddrNone";
    const StringBase name = FlipFlopPictureName(flipFlop_, phase_ == PhaseInversion);
    // A kind without a picture falls back to the inverted OFDDRCPE picture.
    return name.IsEmpty() ? StringBase("ofddrcpeInvert") : name;
}

bool Tsy_BoardDeskewDlg::ApplySilently()
{
    // Batch mode is set on the wizard before loading and is not reset here.
    if (GetDCMWiz())
        GetDCMWiz()->SetBatch(true);
    // The store runs only when the load found both DCMs.
    return LoadFromBlock() && StoreToBlock();
}
