/*
 * Model of the Clock Forwarding page, with two modes chosen by the wizard's performance-mode keys.
 * The DDR mode stores a flip-flop with clocks C0 and C1; the ODDR mode stores one forwarded clock
 * and ODDR options. LoadFromBlock reads the flip-flop first, then the settings of the current
 * mode, and replaces values the family rejects, each with a message. StoreToBlock deactivates
 * everything, releases the pins of the previous store recorded in the last* fields, writes the
 * attributes and locks the buffers. The last* fields start as -1 or empty, so the first store
 * releases nothing.
 */
#include "pages/apps/Tsy_ClockFwdDlg.h"

#include "pages/apps/Tsy_AppPage.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Vocabulary.h"

using namespace Tsy_AppPage;

namespace {

// True only for a non-empty value other than the unset one, ignoring case. Example: INIT "1" gives
// true; "0" or "" gives false.
bool setAndNot(const StringBase& value, const char* unset)
{
    return !value.IsEmpty() && !value.EqualsNoCase(unset);
}

} // namespace

// The mode is taken from the wizard here, and again on every LoadFromBlock.
Tsy_ClockFwdDlg::Tsy_ClockFwdDlg(Tsy_DCMwiz* wizard, int instNum)
    : Tsy_DCMwizPage(wizard, instNum), family_(wizard ? wizard->GetFamilyName() : StringBase()),
      oddr_(wizard && wizard->IsPerformanceModeKeys())
{
}

Tsy_ClockFwdDlg::~Tsy_ClockFwdDlg()
{
    DestroyController();
}

bool Tsy_ClockFwdDlg::IsC0Allowed(C0 c0) const
{
    // Only CLK2X on Taldor2Pro is rejected; CLK0 and CLKFX are allowed everywhere.
    return c0 != C0CLK2X || !IsTaldor2Pro(family_);
}

StringBase Tsy_ClockFwdDlg::C0Name(C0 c0)
{
    // Any value other than CLK2X or CLKFX gives "CLK0".
    return c0 == C0CLK2X ? "CLK2X" : c0 == C0CLKFX ? "CLKFX" : "CLK0";
}

void Tsy_ClockFwdDlg::SetFlipFlop(const StringBase& kind)
{
    flipFlop_ = kind;
    // This keeps the flip-flop and the ODDR flag in step in ODDR mode. In DDR mode, "None" leaves
    // inversion as the only C1.
    if (oddr_)
        oddrOptions_.use = kind.EqualsNoCase("ODDR");
    else if (IsNone())
        c1_ = C1Inversion;
}

void Tsy_ClockFwdDlg::SetOddr(const OddrOptions& o)
{
    oddrOptions_ = o;
    // This is the reverse of SetFlipFlop: the flag decides the flip-flop name.
    if (oddr_)
        flipFlop_ = o.use ? "ODDR" : "None";
}

Tsy_StrArray Tsy_ClockFwdDlg::GetFlipFlopList()
{
    // A list that the family gives takes priority; otherwise the fixed list of the current mode is
    // used.
    Tsy_StrArray list = DcmAttributeValues(*this, Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP);
    if (!list.IsEmpty())
        return list;
    // The arrays outlive the loop; a conditional between two braced lists
    // would leave the loop reading a temporary that is already gone.
    static const char* const oddrKinds[] = {"ODDR", "None"};
    static const char* const ofddrKinds[] = {"OFDDRCPE", "OFDDRRSE", "OFDDRTCPE", "OFDDRTRSE", "None"};
    if (oddr_)
        for (const char* kind : oddrKinds)
            list.Add(kind);
    else
        for (const char* kind : ofddrKinds)
            list.Add(kind);
    return list;
}

Tsy_StrArray Tsy_ClockFwdDlg::GetClockList()
{
    Tsy_StrArray list = DcmAttributeValues(*this, Tsy_Attr::TESY_ONLY_DDR_CLK);
    // With no family list, every output in kDcmOutputs can be forwarded.
    if (list.IsEmpty())
        for (const char* clock : kDcmOutputs)
            list.Add(clock);
    return list;
}

bool Tsy_ClockFwdDlg::LoadFromBlock()
{
    // Re-reading the mode here lets the wizard's current setting decide which half of the page
    // gets loaded.
    oddr_ = GetDCMWiz() && GetDCMWiz()->IsPerformanceModeKeys();
    const Tsy_Block* dcm = GetWizData() ? GetActiveDCMBlk(1, true) : nullptr;
    if (!dcm)
        return false;
    // The flip-flop must come first: loadOddr derives the use flag from it, and loadDdrClocks
    // checks IsNone.
    loadFlipFlop(dcm);
    if (oddr_)
        loadOddr(dcm);
    else
        loadDdrClocks(dcm);
    return true;
}

// The choice comes from the design, or stays the page's default: never from
// an empty list.
void Tsy_ClockFwdDlg::loadFlipFlop(const Tsy_Block* dcm)
{
    StringBase stored = dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP);
    stored.Trim();
    // An empty attribute keeps the page's default of OFDDRCPE.
    if (!stored.IsEmpty())
        flipFlop_ = stored;
    const Tsy_StrArray list = GetFlipFlopList();
    for (const StringBase& kind : list.Items())
        if (kind.EqualsNoCase(flipFlop_)) {
            // The list's spelling replaces the stored one, so "oddr" becomes "ODDR".
            flipFlop_ = kind;
            return;
        }
    IssueMessage(StringBase::Printf("The DDR flip-flop %s is not available for this family.  The wizard will use %s.",
                                    flipFlop_.c_str(), list.GetAt(0).c_str()),
                 false, false, false);
    // A flip-flop that is not in the list falls back to the list's first entry.
    flipFlop_ = list.GetAt(0);
}

void Tsy_ClockFwdDlg::loadDdrClocks(const Tsy_Block* dcm)
{
    const StringBase c0 = dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C0);
    // Empty or "CLK0" gives CLK0, and "CLK2X" gives CLK2X; any other text, even unknown text,
    // gives CLKFX.
    c0_ = c0.EqualsNoCase("CLK0") || c0.IsEmpty() ? C0CLK0 : c0.EqualsNoCase("CLK2X") ? C0CLK2X : C0CLKFX;
    if (!IsC0Allowed(c0_)) {
        IssueMessage("CLK2X is not available as C0 for Taldor2P.  The wizard will change C0 to CLK0.", false, false,
                     false);
        c0_ = C0CLK0;
    }
    const StringBase c1 = dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C1);
    // An empty C1 keeps the current choice. Any value other than INVERSION, such as a partner
    // name, means partner.
    if (!c1.IsEmpty())
        c1_ = c1.EqualsNoCase("INVERSION") ? C1Inversion : C1Partner;
    // "None" overrides whatever C1 was stored.
    if (IsNone())
        c1_ = C1Inversion;
}

void Tsy_ClockFwdDlg::loadOddr(const Tsy_Block* dcm)
{
    StringBase clock = dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_CLK);
    clock.Trim();
    // Example: " clk90 " becomes "CLK90"; an empty attribute becomes CLK0.
    forwarded_ = clock.IsEmpty() ? StringBase("CLK0") : clock.Upper();
    const Tsy_StrArray clocks = GetClockList();
    if (!ListHas(clocks, forwarded_)) {
        IssueMessage(StringBase::Printf("%s cannot be forwarded.  The wizard will forward CLK0.", forwarded_.c_str()),
                     false, false, false);
        forwarded_ = "CLK0";
    }
    oddrOptions_.use = flipFlop_.EqualsNoCase("ODDR");
    // The stored strings decide all three options; an empty attribute gives false.
    oddrOptions_.init1 = setAndNot(dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_INIT), "0");
    oddrOptions_.sameEdge = setAndNot(dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_EDGEMODE), "OPPOSITE");
    oddrOptions_.syncReset = setAndNot(dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_RESETTYPE), "ASYNCHRONOUS");
}

StringBase Tsy_ClockFwdDlg::GetForwardedPin() const
{
    // In DDR mode the forwarded pin is C0's output.
    return oddr_ ? forwarded_ : C0Name(c0_);
}

bool Tsy_ClockFwdDlg::StoreToBlock()
{
    Tsy_Block* dcm = GetWizData() ? GetActiveDCMBlk(1, true) : nullptr;
    // Deactivation happens before the null check, so a failed store still leaves the blocks
    // deactivated.
    DeactivateAll(GetWizData());
    if (!dcm)
        return false;
    // The rules are applied again because the form's setters can bring in values the load would
    // have corrected.
    if (!IsC0Allowed(c0_))
        c0_ = C0CLK0;
    if (!oddr_ && IsNone())
        c1_ = C1Inversion;
    // Stale pins are released before storeBufferSettings activates the current ones. A pin that is
    // both released and still in use therefore ends up active.
    clearStaleSignalNames(dcm);
    deactivateStalePins(dcm);
    storeChoices(dcm);
    storeBufferSettings(dcm);
    // These record this store, so the next store can tell what changed.
    lastC0_ = c0_;
    lastC1_ = c1_;
    lastForwarded_ = forwarded_;
    return true;
}

// Generation names the newly forwarded output afresh.
void Tsy_ClockFwdDlg::clearStaleSignalNames(Tsy_Block* dcm)
{
    StringBase previous;
    // A lastC0_ of -1 means no earlier store, so there is nothing to clear.
    if (!oddr_ && lastC0_ >= 0 && lastC0_ != c0_)
        previous = C0Name(static_cast<C0>(lastC0_));
    else if (oddr_ && !lastForwarded_.IsEmpty() && !lastForwarded_.EqualsNoCase(forwarded_))
        previous = lastForwarded_;
    // The pin is looked up only when there is a previous name.
    if (Tsy_Pin* pin = previous.IsEmpty() ? nullptr : dcm->GetNamedPin(previous))
        pin->SetSigName(StringBase());
}

void Tsy_ClockFwdDlg::forget(Tsy_Block* dcm, const StringBase& pin)
{
    SetPinActive(dcm, pin, false);
    ClearApplicationRecords(dcm->GetNamedPin(pin));
}

void Tsy_ClockFwdDlg::deactivateStalePins(Tsy_Block* dcm)
{
    if (oddr_) {
        if (!lastForwarded_.IsEmpty() && !lastForwarded_.EqualsNoCase(forwarded_))
            forget(dcm, lastForwarded_);
        return;
    }
    // When C0 changes, both the old output and its partner are released, whichever C1 was used.
    if (lastC0_ >= 0 && lastC0_ != c0_) {
        const StringBase previous = C0Name(static_cast<C0>(lastC0_));
        forget(dcm, previous);
        forget(dcm, PartnerOf(previous));
    }
    // When C1 moves from partner to inversion, the partner of the previous C0 is released.
    if (lastC1_ == C1Partner && lastC1_ != c1_ && lastC0_ >= 0)
        forget(dcm, PartnerOf(C0Name(static_cast<C0>(lastC0_))));
}

void Tsy_ClockFwdDlg::storeChoices(Tsy_Block* dcm)
{
    dcm->active = true;
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP, flipFlop_);
    dcm->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, "EXTERNAL");
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL, "SINGLE");
    dcm->SetAttributeValue(Tsy_Attr::USE_BUFG, "USE_GRID");
    if (!oddr_) {
        dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C0, C0Name(c0_));
        // C1 is stored as the partner's name or "INVERSION", the two forms that loadDdrClocks
        // reads.
        dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C1, c1_ == C1Partner ? PartnerOf(C0Name(c0_)) : "INVERSION");
        return;
    }
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_CLK, forwarded_);
    // In ODDR mode the use flag decides the stored flip-flop, replacing the value written above.
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP, oddrOptions_.use ? "ODDR" : "None");
    // The register's options go where generation reads them.
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_INIT, oddrOptions_.init1 ? "1" : "0");
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_EDGEMODE, oddrOptions_.sameEdge ? "SAME" : "OPPOSITE");
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_RESETTYPE, oddrOptions_.syncReset ? "SYNCHRONOUS" : "ASYNCHRONOUS");
}

// The forwarded output, and C1's output when it has one, are in use and
// carry the buffers generation builds for them; Clock Buffers cannot change
// them.
void Tsy_ClockFwdDlg::storeBufferSettings(Tsy_Block* dcm)
{
    const StringBase forwarded = GetForwardedPin();
    if (Tsy_Pin* pin = dcm->GetNamedPin(forwarded)) {
        pin->SetIsActive(true);
        ClearApplicationRecords(pin);
        // Without a flip-flop the output drives an OBUF; otherwise it gets a BUFG.
        MarkBuffer(pin, 1, IsNone() ? "OBUF" : "BUFG", Tsy_BufState::DISABLED);
    }
    // A partner buffer is marked only in DDR mode with a partner C1.
    if (oddr_ || c1_ != C1Partner)
        return;
    if (Tsy_Pin* partner = dcm->GetNamedPin(PartnerOf(forwarded))) {
        partner->SetIsActive(true);
        ClearApplicationRecords(partner);
        MarkBuffer(partner, 1, "BUFG", Tsy_BufState::DISABLED);
    }
}

bool Tsy_ClockFwdDlg::ApplySilently()
{
    // Batch mode is set first; the short-circuit skips the store when the load fails.
    if (GetDCMWiz())
        GetDCMWiz()->SetBatch(true);
    return LoadFromBlock() && StoreToBlock();
}

StringBase Tsy_ClockFwdDlg::GetC0GroupTitle() const
{
    return !oddr_ && IsNone() ? "Select feedback clock output" : "Select C0";
}

StringBase Tsy_ClockFwdDlg::DcmPicture() const
{
    if (!oddr_) {
        const char* clock = c0_ == C0CLK2X ? "Clk2x" : c0_ == C0CLKFX ? "ClkFx" : "Clk0";
        // Example: CLKFX with a partner C1 gives "clkfwdDcmClkFxNoInv".
        return StringBase::Printf("clkfwdDcm%s%s", clock, c1_ == C1Partner ? "NoInv" : "Inv");
    }
    // ODDR mode always uses the Inv pictures. "clk90" gives "clkfwdDcmClk90Inv", and an unknown
    // clock gives the CLK0 picture.
    static const char* const kClocks[][2] = {
        {"CLK0", "Clk0"},   {"CLK90", "Clk90"},       {"CLK180", "Clk180"}, {"CLK270", "Clk270"},
        {"CLKDV", "ClkDv"}, {"CLK2X", "Clk2x"},       {"CLK2X180", "Clk2x180"}, {"CLKFX", "ClkFx"},
        {"CLKFX180", "ClkFx180"},
    };
    for (const auto& c : kClocks)
        if (forwarded_.EqualsNoCase(c[0]))
            return StringBase::Printf("clkfwdDcm%sInv", c[1]);
    return "clkfwdDcmClk0Inv";
}

StringBase Tsy_ClockFwdDlg::RegisterPicture() const
{
    // "None" is checked first, so it wins in either mode.
    if (IsNone())
        return "ofddrNone";
    if (oddr_)
        return "oddr";
    const StringBase name = FlipFlopPictureName(flipFlop_, c1_ == C1Inversion);
    // An empty name from FlipFlopPictureName falls back to the CPE inversion picture.
    return name.IsEmpty() ? StringBase("ofddrcpeInvert") : name;
}
