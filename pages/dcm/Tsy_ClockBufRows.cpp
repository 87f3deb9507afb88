/*
 * Builds the rows of the Clock Buffers page from the active DCM, PLL or PMCD blocks and keeps the
 * buffer choices as numbered records on each output pin. A refresh reads the PMCD mode, lists the
 * active source outputs, reloads the feedback settings, turns buffers that older designs kept in
 * the netlist into records, and then fills the rows: one BUFG per output in global mode, or one
 * row per recorded buffer in customize mode, writing a default BUFG record where an output has
 * none. Additions and edits go through the shared editor, run by whatever edit runner is
 * installed, and after each edit all rows are rebuilt from the pins. StoreToBlock writes USE_BUFG,
 * drops the extra buffers in global mode and runs the feedback and buffer-count checks that Next
 * needs.
 */
#include "pages/dcm/Tsy_ClockBufRows.h"

#include "db/Tsy_WizData.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_DCMwizPage.h"
#include "wizard/Tsy_Vocabulary.h"


namespace Rec = Tsy_BufferRecords;

namespace {

// DCM output pins, in the order their rows are listed.
const char* const kDcmOutputs[] = {"CLK0",  "CLK90",    "CLK180", "CLK270",  "CLKDV",
                                   "CLK2X", "CLK2X180", "CLKFX",  "CLKFX180"};
// PMCD output pins; the seven entries line up index for index with both rows of kParallelShown.
const char* const kPmcdOutputs[] = {"CLKA1", "CLKA1D2", "CLKA1D4", "CLKA1D8", "CLKB1", "CLKC1", "CLKD1"};
// Parallel PMCDs: the rows name the instance with the output.
const char* const kParallelShown[2][7] = {
    {"U1 CLKA1", "U1 CLKA1D2", "U1 CLKA1D4", "U1 CLKA1D8", "U1 CLKB1", "U1 CLKC1", "U1 CLKD1"},
    {"U2 CLKA1", "U2 CLKA1D2", "U2 CLKA1D4", "U2 CLKA1D8", "U2 CLKB1", "U2 CLKC1", "U2 CLKD1"},
};

// Pin names are compared without regard to case.
bool isClkin(const StringBase& pin)
{
    return pin.EqualsNoCase("CLKIN");
}

bool isBufferBlockType(const StringBase& type)
{
    return Rec::IsGlobalType(type);
}

// The row of a clock multiplexer names the output on its I1.
StringBase muxSecondInput(const Tsy_Pin* pin, int n, const StringBase& type)
{
    // Only a mux has a second input; every other type gives an empty I1.
    if (!Rec::IsMuxType(type))
        return StringBase();
    // The record of buffer n comes first; the output-wide TSY_CLKMUX_I1 record is the fallback.
    StringBase i1 = pin->GetAttributeValue(Rec::PinRecord(n, "I1"));
    if (i1.IsEmpty())
        i1 = pin->GetAttributeValue(Tsy_Attr::TSY_CLKMUX_I1);
    return i1;
}

} // namespace

// A null page leaves data_ and wiz_ null and the type TypeNone; any instance number other than 2
// is taken as 1.
Tsy_ClockBufRows::Tsy_ClockBufRows(Tsy_DCMwizPage* page, int instNum)
    : page_(page), data_(page ? page->GetWizData() : nullptr), wiz_(page ? page->GetDCMWiz() : nullptr),
      wizType_(wiz_ ? wiz_->GetWizTypeInt() : Tsy_DCMwiz::TypeNone), instNum_(instNum == 2 ? 2 : 1),
      batch_(page && page->IsBatch()), editor_(page)
{
    // Uses wizType_ and instNum_ from the initialiser list; the PMCD mode decides which block
    // later lookups go to.
    readPmcdMode();
    // A PLL whose DCM-side outputs are in use only offers customized rows.
    if (wizType_ != Tsy_DCMwiz::TypePllToDcm) {
        // PLL designs look at their own PLL; other types (PLL to DCM aside) look for any active
        // PLL_ADV block in the design data.
        Tsy_Block* pll = IsPllDesign() ? pllBlock() : (data_ ? data_->GetActiveBlock("PLL_ADV") : nullptr);
        if (pll && pll->GetAttributeValue(Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM).EqualsNoCase("TRUE")) {
            clkoutDcm_ = true;
            mode_ = ModeCustomize;
        }
    }
    SetNamePrefix();
}

Tsy_ClockBufRows::~Tsy_ClockBufRows() = default;

const Tsy_ClockBufRows::Row& Tsy_ClockBufRows::GetRow(int r) const
{
    // Rows are numbered 1 to kRows; any other number gets slot 0.
    return rows_[r >= 1 && r <= kRows ? r : 0];
}

void Tsy_ClockBufRows::SetNamePrefix()
{
    // Board deskew, clock switching and cascading put U1_ or U2_ before names by instance; every
    // other type gets an empty prefix.
    switch (wizType_) {
    case Tsy_DCMwiz::TypeBoardDeskew:
    case Tsy_DCMwiz::TypeClockSwitching:
    case Tsy_DCMwiz::TypeCascading:
        prefix_ = instNum_ == 2 ? "U2_" : "U1_";
        break;
    default:
        prefix_ = StringBase();
        break;
    }
}

// ---------------------------------------------------------------- blocks

// One DCM or one PLL: the page's names carry no instance.
bool Tsy_ClockBufRows::IsSingleBlockType() const
{
    // Depends on enum order: every type from TypePll onwards counts as single-block.
    return wizType_ == Tsy_DCMwiz::TypeDcm || wizType_ == Tsy_DCMwiz::TypeClockForwarding ||
           wizType_ >= Tsy_DCMwiz::TypePll;
}

bool Tsy_ClockBufRows::IsPllDesign() const
{
    return wizType_ == Tsy_DCMwiz::TypePll || wizType_ == Tsy_DCMwiz::TypeDcmToPll;
}

bool Tsy_ClockBufRows::isPmcdDesign() const
{
    // PLL designs never count as PMCD designs, whatever pmcdMode_ holds.
    return !IsPllDesign() && (pmcdMode_ == "SINGLE" || pmcdMode_ == "PARALLEL");
}

Tsy_Block* Tsy_ClockBufRows::dcmBlock()
{
    if (!page_ || IsPllDesign())
        return nullptr;
    return page_->GetActiveDCMBlk(instNum_, messagesEnabled_);
}

Tsy_Block* Tsy_ClockBufRows::pllBlock()
{
    return page_ ? page_->GetActivePLLBlk(false) : nullptr;
}

Tsy_Block* Tsy_ClockBufRows::blockOf(const Output& output)
{
    if (!page_)
        return nullptr;
    if (IsPllDesign())
        return pllBlock();
    // A single PMCD is looked up as instance 0; parallel PMCDs use the output's own instance, 1 or
    // 2.
    if (pmcdMode_ == "SINGLE")
        return page_->GetActivePMCDBlk(0);
    if (pmcdMode_ == "PARALLEL")
        return page_->GetActivePMCDBlk(output.pmcdInst);
    return dcmBlock();
}

Tsy_Pin* Tsy_ClockBufRows::pinOf(const Output& output)
{
    Tsy_Block* block = blockOf(output);
    return block ? block->GetNamedPin(output.pin) : nullptr;
}

void Tsy_ClockBufRows::readPmcdMode()
{
    // The attribute is matched without case but stored in upper case, so the plain == comparisons
    // elsewhere match it.
    pmcdMode_ = "NONE";
    if (wizType_ == Tsy_DCMwiz::TypePll || wizType_ == Tsy_DCMwiz::TypeDcmToPll || wizType_ == Tsy_DCMwiz::TypePllToDcm)
        return;
    Tsy_Block* dcm = dcmBlock();
    StringBase v = dcm ? dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD) : StringBase();
    if (v.EqualsNoCase("SINGLE"))
        pmcdMode_ = "SINGLE";
    else if (v.EqualsNoCase("PARALLEL"))
        pmcdMode_ = "PARALLEL";
}

// Only active pins are listed, each as shown name, pin name and PMCD instance; a missing block
// leaves the list empty.
void Tsy_ClockBufRows::buildOutputList()
{
    outputs_.clear();
    auto addIfActive = [this](Tsy_Block* block, const char* pin, const char* shown, int inst) {
        const Tsy_Pin* p = block ? block->GetNamedPin(pin) : nullptr;
        if (p && p->IsActive())
            outputs_.push_back({shown, pin, inst});
    };
    if (IsPllDesign()) {
        Tsy_Block* pll = pllBlock();
        if (!pll)
            return;
        // A PLL with its DCM-side outputs on lists CLKOUTDCM0 to 5 instead of CLKOUT0 to 5, and
        // that also forces customize mode.
        bool dcmSide = pll->GetAttributeValue(Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM).EqualsNoCase("TRUE");
        if (dcmSide) {
            clkoutDcm_ = true;
            mode_ = ModeCustomize;
        }
        for (int n = 0; n <= 5; ++n) {
            StringBase name = StringBase::Printf(dcmSide ? "CLKOUTDCM%d" : "CLKOUT%d", n);
            addIfActive(pll, name.c_str(), name.c_str(), 1);
        }
        return;
    }
    if (pmcdMode_ == "SINGLE") {
        Tsy_Block* pmcd = page_ ? page_->GetActivePMCDBlk(0) : nullptr;
        for (const char* pin : kPmcdOutputs)
            addIfActive(pmcd, pin, pin, 1);
        return;
    }
    if (pmcdMode_ == "PARALLEL") {
        for (int inst = 1; inst <= 2; ++inst) {
            Tsy_Block* pmcd = page_ ? page_->GetActivePMCDBlk(inst) : nullptr;
            // Parallel mode lists up to fourteen outputs, instance 1 first, shown as "U1 CLKA1"
            // and so on.
            for (int i = 0; i < 7; ++i)
                addIfActive(pmcd, kPmcdOutputs[i], kParallelShown[inst - 1][i], inst);
        }
        return;
    }
    Tsy_Block* dcm = dcmBlock();
    if (!dcm)
        return;
    for (const char* pin : kDcmOutputs)
        addIfActive(dcm, pin, pin, 1);
    // CLKIN is added whenever the input is external, with no check that its pin is active.
    if (dcm->GetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE).EqualsNoCase("EXTERNAL"))
        outputs_.push_back({"CLKIN", "CLKIN", 1});
}

// ---------------------------------------------------------------- entry

void Tsy_ClockBufRows::Enter()
{
    // Messages are turned on before loading, so block lookups and checks may report from here on.
    messagesEnabled_ = true;
    LoadFromBlock();
    RefreshRows(true);
}

void Tsy_ClockBufRows::LoadFromBlock()
{
    if (IsPllDesign()) {
        Tsy_Block* pll = pllBlock();
        // clkoutDcm_ is read again on every entry; when set, only customize mode is offered.
        clkoutDcm_ = pll && pll->GetAttributeValue(Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM).EqualsNoCase("TRUE");
        if (clkoutDcm_) {
            mode_ = ModeCustomize;
            globalModeOffered_ = false;
            customModeOffered_ = true;
        }
    }
    Tsy_Block* source = IsPllDesign() ? pllBlock() : dcmBlock();
    auto modeOf = [](const Tsy_Block* b) {
        return b && b->GetAttributeValue(Tsy_Attr::USE_BUFG).EqualsNoCase("USE_BUFGS") ? ModeGlobal : ModeCustomize;
    };
    // USE_BUFGS selects global mode; any other value, or no block, selects customize.
    mode_ = modeOf(source);
    if (source) {
        if (!IsPllDesign())
            LoadFeedbackSettings(source);
        // Read again because LoadFeedbackSettings may just have rewritten USE_BUFG to USE_GRID.
        mode_ = modeOf(source);
        if (clkoutDcm_)
            mode_ = ModeCustomize;
    }
}

void Tsy_ClockBufRows::LoadFeedbackSettings(Tsy_Block* block)
{
    if (!block)
        return;
    fbSource_ = block->GetAttributeValue(Tsy_Attr::FB_SOURCE);
    clkFeedback_ = block->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK);
    // 1X is tested first, so FB_SOURCE INTERNAL with CLK_FEEDBACK 1X gives CLK0, while INTERNAL
    // with any other value gives CLK2X.
    if (clkFeedback_.EqualsNoCase("1X"))
        fbOutput_ = "CLK0";
    else if (clkFeedback_.EqualsNoCase("2X") || fbSource_.EqualsNoCase("INTERNAL"))
        fbOutput_ = "CLK2X";
    else
        fbOutput_ = StringBase();

    bool bufgsEnabled = true;
    bool gridEnabled = true;
    if (fbSource_.EqualsNoCase("EXTERNAL")) {
        // Board deskew and clock forwarding without a DDR flip-flop send the
        // clock off the chip themselves: their buffers are set row by row.
        if ((wizType_ == Tsy_DCMwiz::TypeBoardDeskew || wizType_ == Tsy_DCMwiz::TypeClockForwarding) &&
            block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP).EqualsNoCase("None")) {
            mode_ = ModeCustomize;
            // This writes to the design itself, not only to the page's state.
            block->SetAttributeValue(Tsy_Attr::USE_BUFG, "USE_GRID");
            bufgsEnabled = false;
        }
    } else if (fbSource_.EqualsNoCase("INTERNAL") || fbSource_.EqualsNoCase("NONE")) {
        if (wizType_ == Tsy_DCMwiz::TypeClockSwitching) {
            mode_ = ModeCustomize;
            // Both radios are disabled and customize mode is fixed.
            bufgsEnabled = gridEnabled = false;
        }
    }
    // With DCM-side PLL outputs the flags set by LoadFromBlock are kept.
    if (!clkoutDcm_) {
        globalModeOffered_ = bufgsEnabled;
        customModeOffered_ = gridEnabled;
    }
}

bool Tsy_ClockBufRows::internalFeedback() const
{
    return fbSource_.EqualsNoCase("INTERNAL");
}

void Tsy_ClockBufRows::RefreshRows(bool reload)
{
    // The PMCD mode comes first since the output list and every block lookup depend on it; the
    // feedback settings come before the row fill, which reads fbOutput_ and mode_.
    readPmcdMode();
    buildOutputList();
    if (!IsPllDesign())
        if (Tsy_Block* dcm = dcmBlock())
            LoadFeedbackSettings(dcm);
    ConvertLegacyBuffers(reload);
    AssignDefaultBuffers();
}

// ---------------------------------------------------------------- rows

void Tsy_ClockBufRows::SetRow(int r, const StringBase& type, int n, const StringBase& i0, const StringBase& i1,
                                int state)
{
    // Numbers outside 1 to kRows are ignored; pmcdInst and edited are left as they were.
    if (r < 1 || r > kRows)
        return;
    Row& row = rows_[r];
    row.type = type;
    row.bufIndex = n;
    row.i0 = i0;
    row.i1 = i1;
    row.state = state;
}

StringBase Tsy_ClockBufRows::NormalizeBufferType(Tsy_Pin* pin, int n, const StringBase& output, int& state)
{
    StringBase type = Rec::TypeOf(pin, n);
    // Obsolete types are rewritten in the pin's record as well as returned: BUFGMUX_TALDOR4
    // becomes BUFGMUX_CTRL on families the wizard marks for it, and LOWSKEWLINE becomes
    // LOCALROUTING with a notice.
    if (pin && type.EqualsNoCase("BUFGMUX_TALDOR4") && wiz_ && wiz_->IsBufgmuxCtrlFamily()) {
        type = "BUFGMUX_CTRL";
        pin->AddAttribute(Rec::TypeRecord(n), type);
    } else if (pin && type.EqualsNoCase("LOWSKEWLINE")) {
        type = "LOCALROUTING";
        pin->AddAttribute(Rec::TypeRecord(n), type);
        if (page_)
            page_->IssueMessage(StringBase::Printf("The output '%s' was previously configured to use Lowskewlines, but "
                                                   "this option is no longer allowed.  The Lowskewlines selection has "
                                                   "been changed to Local Routing.",
                                                   output.c_str()),
                                false, false, false);
    }
    // The returned type is empty when buffer n has no record, which ends the caller's scan.
    state = Rec::ReadRowState(n, pin);
    return type;
}

void Tsy_ClockBufRows::reportOverflow(const StringBase& output)
{
    // An empty output name reports nothing.
    if (output.IsEmpty() || !page_)
        return;
    page_->IssueMessage(StringBase::Printf("The maximum of %d supported buffers has been reached.  %s will not be "
                                           "processed.",
                                           kRows, output.c_str()),
                        false, false, false);
}

void Tsy_ClockBufRows::AssignDefaultBuffers()
{
    // Unfilled rows show the state of the output at their position.
    for (int r = 1; r <= kRows; ++r) {
        size_t i = static_cast<size_t>(r - 1);
        const Tsy_Pin* pin = i < outputs_.size() ? pinOf(outputs_[i]) : nullptr;
        // Row r first takes the state of buffer 1 on output r - 1; defaultPass then overwrites
        // every row it fills and clears the rest.
        rows_[r].state = pin ? Rec::ReadRowState(1, pin) : Rec::StateEnabled;
        // "TSY_CLKBUFTYPE1_NOEDIT" decides; the helper reads exactly that.
    }
    // Feedback rules apply only to plain DCM designs, not to PLL or PMCD ones.
    defaultPass(!IsPllDesign() && !isPmcdDesign());
}

void Tsy_ClockBufRows::defaultPass(bool dcmRules)
{
    if (dcmRules)
        if (Tsy_Block* dcm = dcmBlock())
            LoadFeedbackSettings(dcm);
    const bool internal = dcmRules && internalFeedback();
    // Reset so that takeRow counts it afresh: afterwards it holds the last filled row, or 0 when
    // none, which AddBuffer builds on.
    lastUsedRow_ = 0;
    int r = mode_ == ModeGlobal ? globalBufferRows(internal) : recordedBufferRows(internal);
    // Rows past the last buffer would otherwise keep what they showed
    // before a buffer was deleted, and be counted by the checks on Next.
    for (; r <= kRows; ++r)
        SetRow(r, StringBase(), 0, StringBase(), StringBase(), Rec::StateDefault);
}

// PLL outputs carry no CLKIN entry; DCM and PMCD lists end with it.
bool Tsy_ClockBufRows::takesNoDefaultRow(const Output& o) const
{
    // CLKIN gets no row of its own in DCM and PMCD designs.
    return !IsPllDesign() && isClkin(o.pin);
}

bool Tsy_ClockBufRows::closesFeedbackLoop(const Output& o, bool internal) const
{
    // Example: internal feedback with CLK_FEEDBACK 1X makes fbOutput_ CLK0, so only the CLK0
    // output closes the loop.
    return internal && o.pin.EqualsNoCase(fbOutput_);
}

int Tsy_ClockBufRows::takeRow(int r, const StringBase& type, int n, const StringBase& i0, const StringBase& i1,
                                int state, const Output& o)
{
    // Returns the next free row number and remembers which PMCD the row belongs to.
    SetRow(r, type, n, i0, i1, state);
    rows_[r].pmcdInst = o.pmcdInst;
    lastUsedRow_ = r;
    return r + 1;
}

int Tsy_ClockBufRows::globalBufferRows(bool internal)
{
    int r = 1;
    for (const Output& o : outputs_) {
        if (takesNoDefaultRow(o))
            continue;
        // Every output past row 16 is reported and skipped; the loop goes on so that each one is
        // reported.
        if (r > kRows) {
            reportOverflow(o.shown);
            continue;
        }
        Tsy_Pin* pin = pinOf(o);
        int state = Rec::ReadRowState(1, pin);
        // The row shows BUFG whatever is recorded, with the state of buffer 1.
        r = takeRow(r, "BUFG", 1, o.shown, StringBase(), state, o);
        // The feedback buffer is the feedback path's own; buffers another
        // page fixed keep their type.
        if (pin && !closesFeedbackLoop(o, internal) && (state == Rec::StateEnabled || Rec::TypeOf(pin, 1).IsEmpty()))
            pin->AddAttribute(Rec::TypeRecord(1), "BUFG");
    }
    return r;
}

int Tsy_ClockBufRows::recordedBufferRows(bool internal)
{
    // Outputs whose pin cannot be found get no row.
    int r = 1;
    for (const Output& o : outputs_)
        if (Tsy_Pin* pin = pinOf(o))
            r = recordedRowsOf(o, pin, internal, r);
    return r;
}

int Tsy_ClockBufRows::recordedRowsOf(const Output& o, Tsy_Pin* pin, bool internal, int r)
{
    // A pin holds far fewer buffers than this; the bound only guards
    // against a malformed design.
    for (int n = 1; n <= 999; ++n) {
        int state = Rec::StateEnabled;
        // Example: a pin with BUFG at 1 and BUFGCE at 2 gives two rows, both showing that output;
        // the empty lookup at 3 ends the scan.
        StringBase type = NormalizeBufferType(pin, n, o.shown, state);
        if (type.IsEmpty())
            return n == 1 && !takesNoDefaultRow(o) ? defaultRowOf(o, pin, internal, r) : r;
        // Once row 16 is passed, r stays above kRows, so each later output is reported as well.
        if (r > kRows) {
            reportOverflow(o.shown);
            return r;
        }
        StringBase i1 = muxSecondInput(pin, n, type);
        StringBase i0 = shownFirstInput(o, pin, type, state);
        r = takeRow(r, type, n, i0, i1, state, o);
    }
    return r;
}

// An output without buffer records gets a Global Buffer, unless it closes
// the feedback loop, whose buffer is the feedback path's own.
int Tsy_ClockBufRows::defaultRowOf(const Output& o, Tsy_Pin* pin, bool internal, int r)
{
    if (r > kRows) {
        reportOverflow(o.shown);
        return r;
    }
    const bool feedback = closesFeedbackLoop(o, internal);
    // A feedback row is shown but writes no record; any other row gets BUFG and ENABLED written to
    // buffer 1, so the next rebuild finds them as recorded.
    r = takeRow(r, "BUFG", 1, o.shown, StringBase(), feedback ? Rec::StateFeedback : Rec::StateEnabled, o);
    if (!feedback) {
        pin->AddAttribute(Rec::TypeRecord(1), "BUFG");
        pin->AddAttribute(Rec::StateRecord(1), Tsy_BufState::ENABLED);
    }
    return r;
}

// The output a row shows on I0: its own, except on a multiplexer of the
// second DCM of clock switching that another page set, which shows the I0
// recorded on the pin.
StringBase Tsy_ClockBufRows::shownFirstInput(const Output& o, const Tsy_Pin* pin, const StringBase& type,
                                               int state) const
{
    // Only a BUFGMUX or BUFGCTRL of clock switching instance 2 that is disabled or default shows
    // the I0 recorded on the pin.
    const bool sharedMux = wizType_ == Tsy_DCMwiz::TypeClockSwitching && instNum_ == 2 &&
                           (type.EqualsNoCase("BUFGMUX") || type.EqualsNoCase("BUFGCTRL")) &&
                           (state == Rec::StateDisabled || state == Rec::StateDefault);
    if (!sharedMux)
        return o.shown;
    StringBase other = pin->GetAttributeValue(Tsy_Attr::TSY_CLKMUX_I0);
    // Without that record the row shows its own output.
    return other.IsEmpty() ? o.shown : other;
}

// ---------------------------------------------------------------- legacy designs

void Tsy_ClockBufRows::ConvertLegacyBuffers(bool reload)
{
    // isLegacyConversionDue returns true only when data_ is set, so the lookups below may use it.
    if (!isLegacyConversionDue(reload))
        return;
    for (const Output& o : outputs_)
        convertLegacyOutput(o);
    if (pmcdMode_ == "PARALLEL")
        for (const Output& o : outputs_)
            if (const Tsy_Pin* pin = pinOf(o); pin && !pin->GetSigName().IsEmpty())
                if (Tsy_Signal* sig = data_->GetNamedSignal(pin->GetSigName()))
                    sig->RemoveAttribute(Tsy_Attr::ASSOC_WITH);
}

// Older versions kept the buffers in the netlist itself, not as records on
// the output pins.
bool Tsy_ClockBufRows::isLegacyConversionDue(bool reload) const
{
    // Not after leaving by Back, not in global mode, and only for designs loaded from file.
    if (leftByBack_ || mode_ != ModeCustomize || !wiz_ || !wiz_->IsLoadedDesign() || !data_)
        return false;
    if (wizType_ == Tsy_DCMwiz::TypePll || wizType_ == Tsy_DCMwiz::TypeDcmToPll || wizType_ == Tsy_DCMwiz::TypePllToDcm)
        return false;
    const StringBase& version = wiz_->GetDesignVersion();
    // Example: a version starting "6.2" converts clock switching designs even when reload is
    // false; "6.1" or an empty version never converts them, and for other types those versions
    // convert only on reload.
    StringBase v = version.Left(3);
    if (v == "6.3" && wizType_ == Tsy_DCMwiz::TypeBoardDeskew)
        return true;
    if (version.IsEmpty() || v == "6.1" || v == "6.2")
        return wizType_ == Tsy_DCMwiz::TypeClockSwitching ? v == "6.2" : reload;
    return false;
}

void Tsy_ClockBufRows::convertLegacyOutput(const Output& o)
{
    Tsy_Pin* pin = pinOf(o);
    // A pin with any record is skipped, so running the conversion again changes nothing.
    if (!pin || Rec::HasAnyBufferRecord(pin))
        return;
    const StringBase net = pin->GetSigName();
    if (net.IsEmpty()) {
        // An unconnected output other than CLKIN gets a BUFG at its next free number.
        if (!isClkin(o.pin))
            pin->AddAttribute(Rec::TypeRecord(Rec::NextFreeBuffer(pin)), "BUFG");
        return;
    }
    Tsy_Signal* sig = data_->GetNamedSignal(net);
    // Both routing records can be added for one net; the low-skew one becomes LOCALROUTING when
    // the rows are next read.
    if (sig && sig->GetNamedAttribute(Tsy_Attr::USELOWSKEWLINES))
        recordRouting(pin, sig, net, "LOWSKEWLINE");
    if (sig && sig->GetNamedAttribute(Tsy_Attr::USELOCALROUTING))
        recordRouting(pin, sig, net, "LOCALROUTING");
    // The source block itself is left out, since its own output pin carries the net.
    Tsy_Block* source = blockOf(o);
    // General Setup may already have stepped every block back; the older
    // netlist is read whether its blocks are active or not.
    for (const auto& b : data_->Blocks())
        if (b.get() != source && isLegacyBufferOn(*b, net))
            recordLegacyBuffer(o, pin, *b);
}

void Tsy_ClockBufRows::recordRouting(Tsy_Pin* pin, const Tsy_Signal* sig, const StringBase& net, const char* type)
{
    // Taken from the next free number, so records already on the pin stay.
    int n = Rec::NextFreeBuffer(pin);
    pin->AddAttribute(Rec::TypeRecord(n), type);
    // A routed output that was a port keeps its port name.
    if (sig->IsExternal())
        pin->AddAttribute(Rec::SignalRecord(n, "O"), net);
}

// A buffer block of the older netlist that the net feeds. A mux belongs to
// the output on its I0; the one on I1 is named there.
bool Tsy_ClockBufRows::isLegacyBufferOn(const Tsy_Block& b, const StringBase& net) const
{
    // Templates, generated blocks and non-global types are skipped; a mux is matched on I0, so its
    // row lands on the output that drives I0.
    if (b.IsTemplate() || b.IsGenerated() || !isBufferBlockType(b.GetType()))
        return false;
    const Tsy_Pin* in = b.GetNamedPin(Rec::IsMuxType(b.GetType()) ? "I0" : "I");
    return in && in->GetSigName() == net;
}

void Tsy_ClockBufRows::recordLegacyBuffer(const Output& o, Tsy_Pin* pin, Tsy_Block& b)
{
    int n = Rec::NextFreeBuffer(pin);
    pin->AddAttribute(Rec::TypeRecord(n), b.GetType());
    // The nets the user named on the buffer's output, select and enable
    // pins stay those names.
    for (const auto& bp : b.Pins()) {
        const StringBase& name = bp->GetName();
        // Input pins and unconnected pins are skipped; each other pin is recorded under its own
        // name, such as O, S or CE.
        if (bp->GetSigName().IsEmpty() || name == "I" || name == "I0" || name == "I1")
            continue;
        pin->AddAttribute(Rec::SignalRecord(n, name.c_str()), bp->GetSigName());
    }
    // For the second instance of clock switching no I1 is recorded for a mux.
    const bool recordI1 = !(wizType_ == Tsy_DCMwiz::TypeClockSwitching && instNum_ == 2);
    if (Rec::IsMuxType(b.GetType()) && recordI1)
        recordLegacyMuxI1(o, pin, n, b);
    // Its place in the netlist is now recorded on the pin; Finish
    // builds it anew from there.
    b.active = false;
}

void Tsy_ClockBufRows::recordLegacyMuxI1(const Output& o, Tsy_Pin* pin, int n, const Tsy_Block& mux)
{
    const Tsy_Pin* i1 = mux.GetNamedPin("I1");
    if (!i1 || i1->GetSigName().IsEmpty())
        return;
    // The first other output whose pin carries the mux's I1 net is recorded by its shown name;
    // with no match nothing is written.
    for (const Output& other : outputs_) {
        const Tsy_Pin* op = pinOf(other);
        if (op && &other != &o && op->GetSigName() == i1->GetSigName()) {
            pin->AddAttribute(Rec::PinRecord(n, "I1"), other.shown);
            return;
        }
    }
}

// ---------------------------------------------------------------- store and checks

void Tsy_ClockBufRows::dropExtraBuffers(Tsy_Pin* pin)
{
    if (!pin)
        return;
    // From the top down, so that the numbers still to visit do not move.
    for (int n = Rec::NextFreeBuffer(pin) - 1; n >= 2; --n) {
        if (Rec::ReadRowState(n, pin) != Rec::StateEnabled)
            continue;
        // The removal is reported only in batch runs.
        if (batch_ && page_)
            page_->IssueMessage(StringBase::Printf("Every output uses one Global Buffer (USE_BUFG is USE_BUFGS), so "
                                                   "buffer %d (%s) of %s was removed.",
                                                   n, Rec::TypeOf(pin, n).c_str(), pin->GetName().c_str()),
                                false, false, false);
        Rec::RemoveBuffer(pin, n);
    }
}

bool Tsy_ClockBufRows::StoreToBlock(bool validate)
{
    // With no block nothing is written and the result is false, which keeps Next from leaving the
    // page.
    Tsy_Block* block = IsPllDesign() ? (page_ ? pllBlock() : nullptr) : dcmBlock();
    if (!block)
        return false;
    block->SetAttributeValue(Tsy_Attr::USE_BUFG, mode_ == ModeGlobal ? "USE_BUFGS" : "USE_GRID");
    // One Global Buffer per output is what the page shows in this mode, so
    // the buffers added in customize mode do not reach the netlist.
    if (mode_ == ModeGlobal)
        for (const Output& o : outputs_)
            if (!isClkin(o.pin) || IsPllDesign())
                dropExtraBuffers(pinOf(o));
    // PMCD designs run only the PMCD feedback check; the DCM feedback and count checks are
    // skipped.
    if (isPmcdDesign()) {
        CompletePmcdRecords();
        return !validate || CheckPmcdFeedbackBuffer();
    }
    if (validate)
        return CheckFeedbackBuffer() && CheckGlobalBufferCount();
    return true;
}

void Tsy_ClockBufRows::CompletePmcdRecords()
{
    for (int r = 1; r <= kRows; ++r) {
        const Row row = rows_[r];
        // Rows already edited are skipped, since the dialog's OK handled them; so are empty rows
        // and rows in neither enabled nor feedback state.
        if (row.edited || row.type.IsEmpty() || row.i0.IsEmpty() ||
            (row.state != Rec::StateEnabled && row.state != Rec::StateFeedback))
            continue;
        editor_.Prepare(wizType_, instNum_, pmcdMode_, row.pmcdInst, prefix_, shownOutputs(), row.i0, row.i1,
                        row.type, row.bufIndex, false);
        // Silent only around the store, so interactive edits behave as before.
        editor_.SetSilent(true);
        editor_.StoreToPin();
        editor_.SetSilent(false);
    }
}

bool Tsy_ClockBufRows::CheckPmcdFeedbackBuffer()
{
    Tsy_Block* dcm = dcmBlock();
    // The check applies only to internal 1X feedback; in any other case it passes.
    if (!dcm || !dcm->GetAttributeValue(Tsy_Attr::FB_SOURCE).EqualsNoCase("INTERNAL") ||
        !dcm->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK).EqualsNoCase("1X"))
        return true;
    const bool parallel = pmcdMode_ == "PARALLEL";
    const Tsy_Block* first = page_->GetActivePMCDBlk(parallel ? 1 : 0);
    const StringBase output = first ? first->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD_FB) : StringBase();
    // Example: in parallel mode a PMCD_FB of CLKA1 is looked for as "U1 CLKA1", which must be a
    // BUFG row, enabled or feedback.
    const StringBase shown = parallel ? "U1 " + output : output;
    for (int r = 1; r <= kRows && !output.IsEmpty(); ++r)
        if (rows_[r].i0.EqualsNoCase(shown) && rows_[r].type.EqualsNoCase("BUFG") &&
            (rows_[r].state == Rec::StateEnabled || rows_[r].state == Rec::StateFeedback))
            return true;
    // The message depends on messagesEnabled_; the check fails either way.
    if (messagesEnabled_ && page_)
        page_->IssueMessage(
            output.IsEmpty()
                ? StringBase("The 'Feedback Source' is Internal 1X, which requires that a PMCD input be on CLK0 so "
                             "that its output carries the feedback clock.  Please review the Phase-Matched Clock "
                             "Divider page.")
                : StringBase::Printf("The 'Feedback Source' is Internal 1X through the PMCD: %s carries the feedback "
                                     "clock to the DCM, which requires that %s be connected to a BUFG.  Please select "
                                     "%s on the Phase-Matched Clock Divider page and use BUFG for it.",
                                     shown.c_str(), shown.c_str(), shown.c_str()),
            true, false, false);
    return false;
}

bool Tsy_ClockBufRows::CheckFeedbackBuffer()
{
    // With no feedback output there is nothing to check.
    if (fbOutput_.IsEmpty())
        return true;
    const char* fb = fbOutput_.c_str();
    if (internalFeedback()) {
        // Internal feedback needs some BUFG row on the feedback output, whatever its state.
        for (int r = 1; r <= kRows; ++r)
            if (rows_[r].i0.EqualsNoCase(fbOutput_) && rows_[r].type.EqualsNoCase("BUFG"))
                return true;
        if (messagesEnabled_ && page_)
            page_->IssueMessage(StringBase::Printf("The 'Feedback Source' is Internal %s, which requires that %s be "
                                                   "connected to a BUFG.  Please use BUFG for %s.",
                                                   fb, fb, fb),
                                true, false, false);
        return false;
    }
    // Only an external feedback path leaves the chip through this output.
    if (!fbSource_.EqualsNoCase("EXTERNAL"))
        return true;
    for (int r = 1; r <= kRows; ++r) {
        const StringBase& t = rows_[r].type;
        if (!rows_[r].i0.EqualsNoCase(fbOutput_))
            continue;
        // Example: external feedback through CLK0 fails if any row on CLK0 uses a clock mux or an
        // enabled buffer.
        if (t.EqualsNoCase("BUFGMUX") || t.EqualsNoCase("BUFGCE") || t.EqualsNoCase("BUFGMUX_TALDOR4") ||
            t.EqualsNoCase("BUFGMUX_CTRL") || t.EqualsNoCase("BUFGCTRL")) {
            if (messagesEnabled_ && page_)
                page_->IssueMessage(StringBase::Printf("The 'Feedback Source' is External %s.  %s is connected to a "
                                                       "%s, which is not allowed.  Please change the selection for %s "
                                                       "to use something other than Clock Mux or Enabled Buffer.",
                                                       fb, fb, t.c_str(), fb),
                                    true, false, false);
            return false;
        }
    }
    return true;
}

bool Tsy_ClockBufRows::CheckGlobalBufferCount()
{
    // BUFGCTRL families skip the count.
    if (wiz_ && wiz_->IsBufgctrlFamily())
        return true;
    int count = 0;
    // Rows are counted, not outputs, so two global buffers on one output count twice.
    for (int r = 1; r <= kRows; ++r)
        if (Rec::IsGlobalType(rows_[r].type))
            ++count;
    if (count <= 4 || !page_)
        return true;
    // A batch run warns and goes on, while an interactive run asks, and any non-zero answer
    // continues; example: five BUFG rows raise the question, four do not.
    if (batch_) {
        page_->IssueMessage(
            "More than four DCM outputs are driving global buffers.  Only a maximum of four DCM outputs "
            "can use dedicated routing to global buffers on the same half of the FPGA.  The remaining "
            "outputs will use local routing to the global buffer.",
            false, false, false);
        return true;
    }
    return page_->IssueYesNoQuestion("More than four DCM outputs are driving global buffers.  Only a maximum of four "
                                     "DCM outputs can use dedicated routing to global buffers on the same half of the "
                                     "FPGA.  The remaining outputs will use local routing to the global buffer.  Do "
                                     "you want to continue?",
                                     "") != 0;
}

void Tsy_ClockBufRows::LeaveBack()
{
    // Messages off first, so the store and lookups stay quiet; leftByBack_ then stops any later
    // legacy conversion.
    messagesEnabled_ = false;
    StoreToBlock(false);
    leftByBack_ = true;
}

// ---------------------------------------------------------------- editing

void Tsy_ClockBufRows::ChooseGlobalBuffers()
{
    mode_ = ModeGlobal;
    RefreshRows(false);
}

void Tsy_ClockBufRows::ChooseCustomBuffers()
{
    // Coming from global-buffer mode the editable rows start over from a
    // default Global Buffer; the rows other pages fixed keep their records.
    if (mode_ != ModeCustomize)
        for (int r = 1; r <= kRows; ++r) {
            const Row& row = rows_[r];
            if (row.state != Rec::StateEnabled || row.i0.IsEmpty())
                continue;
            for (const Output& o : outputs_)
                if (o.shown == row.i0) {
                    if (Tsy_Pin* pin = pinOf(o))
                        pin->RemoveAttribute(Rec::TypeRecord(row.bufIndex < 1 ? 1 : row.bufIndex));
                    break;
                }
        }
    mode_ = ModeCustomize;
    RefreshRows(false);
}

bool Tsy_ClockBufRows::CanAddBuffer() const
{
    // Customize mode, row 16 still free, and DCM-side PLL outputs only in DCM to PLL designs.
    return mode_ == ModeCustomize && rows_[kRows].i0.IsEmpty() &&
           (!clkoutDcm_ || wizType_ == Tsy_DCMwiz::TypeDcmToPll);
}

bool Tsy_ClockBufRows::IsRowEditable(int r) const
{
    // Rows other pages fixed, and every row in global-buffer mode, are shown
    // but not edited.
    const Row& row = GetRow(r);
    // r is checked as well, since GetRow hands back slot 0 for numbers out of range.
    return r >= 1 && r <= kRows && !row.i0.IsEmpty() && row.state == Rec::StateEnabled && mode_ == ModeCustomize;
}

std::vector<StringBase> Tsy_ClockBufRows::shownOutputs() const
{
    std::vector<StringBase> shown;
    for (const Output& o : outputs_)
        shown.push_back(o.shown);
    return shown;
}

void Tsy_ClockBufRows::AddBuffer()
{
    // One Global Buffer per output leaves nothing to add.
    if (mode_ != ModeCustomize)
        return;
    if (lastUsedRow_ >= kRows) {
        if (page_)
            page_->IssueMessage("Maximum number of rows reached for this dialog. No additional rows can be displayed.",
                                false, false, false);
        return;
    }
    // The new buffer takes the row after the last used one.
    const int r = ++lastUsedRow_;
    // A new buffer starts as BUFG with no I0, buffer number 0 and PMCD instance 1.
    editor_.Prepare(wizType_, instNum_, pmcdMode_, 1, prefix_, shownOutputs(), StringBase(), StringBase(), "BUFG", 0,
                    true);
    // Without a runner runEditor gives 0, so nothing is added and the counter goes back.
    if (runEditor() != 1) {
        // Nothing was added: the next buffer takes this row again.
        --lastUsedRow_;
        return;
    }
    applyEdit(r, true);
}

void Tsy_ClockBufRows::EditRow(int r)
{
    if (!IsRowEditable(r))
        return;
    const Row row = rows_[r];
    editor_.Prepare(wizType_, instNum_, pmcdMode_, row.pmcdInst, prefix_, shownOutputs(), row.i0, row.i1, row.type,
                    row.bufIndex, false);
    if (runEditor() != 1)
        return;
    applyEdit(r, false);
}

int Tsy_ClockBufRows::runEditor()
{
    // 0 stands for a cancelled edit; 1 for an accepted one.
    return editRunner_ ? editRunner_(editor_) : 0;
}

void Tsy_ClockBufRows::applyEdit(int r, bool isNew)
{
    // SetRow and the rebuild leave this flag alone, so the row stays marked for
    // CompletePmcdRecords.
    rows_[r].edited = true;
    const StringBase type = editor_.GetType();
    if (Tsy_Pin* pin = editor_.I0Pin()) {
        // Only for an existing buffer that was kept as a mux with a second input is the
        // output-wide I1 record written.
        if (!isNew && !editor_.IsDeleted() && Rec::IsMuxType(type) && !editor_.GetI1().IsEmpty())
            pin->AddAttribute(Tsy_Attr::TSY_CLKMUX_I1, editor_.GetI1());
        // The output-wide I1 record only ever served a mux of this output.
        bool anyMux = false;
        // Example: a mux changed to BUFG leaves no mux on the pin, so the output-wide I1 record is
        // removed.
        for (int n = 1; n < Rec::NextFreeBuffer(pin); ++n)
            anyMux = anyMux || Rec::IsMuxType(Rec::TypeOf(pin, n));
        if (!anyMux)
            pin->RemoveAttribute(Tsy_Attr::TSY_CLKMUX_I1);
    }
    // A new buffer with no type clears the row.
    if (!isNew || !type.IsEmpty())
        SetRow(r, type, editor_.GetBufferNumber(), editor_.GetI0(), editor_.GetI1(), Rec::StateEnabled);
    else
        SetRow(r, StringBase(), 0, StringBase(), StringBase(), Rec::StateDefault);
    // All rows are rebuilt from the pin records, so they show what the dialog stored, a deleted
    // buffer included.
    AssignDefaultBuffers();
}
