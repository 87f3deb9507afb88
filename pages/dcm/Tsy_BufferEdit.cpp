/*
 * Edits one buffer in the chain of buffers recorded on a source pin of a DCM, PLL or PMCD. Prepare
 * sets the source (I0, I1, PMCD mode and instance, prefix, type, buffer number) and loads the
 * recorded names of an existing buffer. GetSignalName returns a chosen name or a default built
 * from the prefix and the pin names. Ok checks the selections, the name legality and the name
 * clashes, and then StoreToPin writes the type, the block name, the pin choices and the signal
 * names as attributes under the buffer's number. Delete goes through Ok with deleted_ set, and the
 * state is restored if the store fails. names_ and given_ track the names per slot.
 */
#include "pages/dcm/Tsy_BufferEdit.h"

#include "db/Tsy_WizData.h"
#include "hdl/Tsy_HdlNames.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_DCMwizPage.h"
#include "wizard/Tsy_Vocabulary.h"

namespace Rec = Tsy_BufferRecords;

Tsy_BufferEdit::Tsy_BufferEdit(Tsy_DCMwizPage* page) : page_(page)
{
    Reset();
}

void Tsy_BufferEdit::Reset()
{
    // Without a page, the type is TypeNone and batch_ stays false.
    wizType_ = page_ ? page_->GetWizType() : Tsy_DCMwiz::TypeNone;
    instNum_ = 1;
    pmcdMode_ = "NONE";
    pmcdInst_ = 1;
    prefix_ = StringBase();
    outputs_.clear();
    i0_ = i1_ = type_ = origType_ = StringBase();
    bufNum_ = 0;
    for (int s = 0; s < SlotCount; ++s) {
        names_[s] = StringBase();
        given_[s] = false;
    }
    // Both IGNORE ports start out taking a signal rather than a tie.
    ignore_[0] = ignore_[1] = kIgnoreSignal;
    batch_ = page_ && page_->IsBatch();
    isNew_ = deleted_ = silent_ = false;
}

void Tsy_BufferEdit::Prepare(int wizType, int instNum, const StringBase& pmcdMode, int pmcdInst,
                             const StringBase& prefix, const std::vector<StringBase>& outputs, const StringBase& i0,
                             const StringBase& i1, const StringBase& type, int bufNum, bool isNew)
{
    Reset();
    wizType_ = wizType;
    instNum_ = instNum;
    // An empty mode is stored as "NONE", and any instance other than 2 becomes 1.
    pmcdMode_ = pmcdMode.IsEmpty() ? StringBase("NONE") : pmcdMode;
    pmcdInst_ = pmcdInst == 2 ? 2 : 1;
    prefix_ = prefix;
    outputs_ = outputs;
    i0_ = i0;
    i1_ = i1;
    type_ = type;
    origType_ = type;
    // A negative number is clamped to 0, which means not yet numbered; StoreToPin assigns the real
    // number.
    bufNum_ = bufNum < 0 ? 0 : bufNum;
    isNew_ = isNew;
    // loadRecordedNames needs I0 and the type set, so it runs only after every field is in place.
    if (!isNew_)
        loadRecordedNames();
}

std::vector<Tsy_BufferEdit::PortDef> Tsy_BufferEdit::PortsOf(const StringBase& type)
{
    // The slots are shared across types: BUFGCTRL's I0, S0 and CE0 use the same slots as I, S and
    // CE, so a name typed for one follows a change of type.
    if (type.EqualsNoCase("BUFG") || type.EqualsNoCase("OBUF"))
        return {{"I", SlotIn}, {"O", SlotO}};
    if (type.EqualsNoCase("BUFGCE"))
        return {{"I", SlotIn}, {"CE", SlotCE}, {"O", SlotO}};
    if (type.EqualsNoCase("BUFGCTRL"))
        return {{"I0", SlotIn},           {"I1", SlotI1},           {"S0", SlotS},
                {"S1", SlotS1},           {"CE0", SlotCE},          {"CE1", SlotCE1},
                {"IGNORE0", SlotIgnore0}, {"IGNORE1", SlotIgnore1}, {"O", SlotO}};
    if (Rec::IsMuxType(type))
        return {{"I0", SlotIn}, {"I1", SlotI1}, {"S", SlotS}, {"O", SlotO}};
    if (type.EqualsNoCase("LOCALROUTING") || type.EqualsNoCase("LOWSKEWLINE"))
        return {{"O", SlotO}};
    // An unknown type has no ports, so nothing is loaded, checked or stored for it.
    return {};
}

bool Tsy_BufferEdit::HasSlot(const StringBase& type, Slot slot)
{
    for (const PortDef& p : PortsOf(type))
        if (p.slot == slot)
            return true;
    return false;
}

bool Tsy_BufferEdit::IsParallelPmcd() const
{
    return pmcdMode_.EqualsNoCase("PARALLEL");
}

bool Tsy_BufferEdit::IsPmcdDesign() const
{
    // A PLL design is never treated as a PMCD design, whatever the PMCD mode says.
    return !IsPllDesign() && (pmcdMode_.EqualsNoCase("SINGLE") || IsParallelPmcd());
}

bool Tsy_BufferEdit::IsPllDesign() const
{
    return wizType_ == Tsy_DCMwiz::TypePll || wizType_ == Tsy_DCMwiz::TypeDcmToPll;
}

bool Tsy_BufferEdit::isNone(const StringBase& s)
{
    StringBase t = s;
    t.Trim();
    return t.IsEmpty() || t.EqualsNoCase("NONE");
}

StringBase Tsy_BufferEdit::PinNameOf(const StringBase& shown, int fallbackInst, int* inst)
{
    StringBase s = shown;
    s.Trim();
    int which = fallbackInst;
    // Example: "u2 CLKA" gives instance 2 and pin "CLKA", while "CLKA" keeps the fallback
    // instance. The prefix test ignores case.
    if (s.StartsWith("U1 ", Port::CompareNoCase) || s.StartsWith("U2 ", Port::CompareNoCase)) {
        which = s[1] == '2' ? 2 : 1;
        s = s.Mid(3);
        s.Trim();
    }
    if (inst)
        *inst = which;
    return s;
}

StringBase Tsy_BufferEdit::i0Pin() const
{
    return PinNameOf(i0_, pmcdInst_);
}

StringBase Tsy_BufferEdit::i1Pin() const
{
    return isNone(i1_) ? StringBase() : PinNameOf(i1_, pmcdInst_);
}

Tsy_Block* Tsy_BufferEdit::DcmBlock() const
{
    if (!page_ || IsPllDesign())
        return nullptr;
    return page_->GetActiveDCMBlk(instNum_, false);
}

Tsy_Block* Tsy_BufferEdit::SourceBlock() const
{
    if (!page_)
        return nullptr;
    if (IsPllDesign())
        return page_->GetActivePLLBlk(false);
    // A single PMCD is always block 0. In parallel mode, I0's U1/U2 prefix selects the block.
    if (pmcdMode_.EqualsNoCase("SINGLE"))
        return page_->GetActivePMCDBlk(0);
    if (IsParallelPmcd()) {
        int inst = pmcdInst_;
        PinNameOf(i0_, pmcdInst_, &inst);
        return page_->GetActivePMCDBlk(inst);
    }
    return DcmBlock();
}

Tsy_Pin* Tsy_BufferEdit::I0Pin() const
{
    if (isNone(i0_))
        return nullptr;
    Tsy_Block* block = SourceBlock();
    return block ? block->GetNamedPin(i0Pin()) : nullptr;
}

// In PMCD designs the name the PMCD page gave the output stands for prefix
// and output together.
StringBase Tsy_BufferEdit::base() const
{
    // Example: prefix "u_" with I0 "CLK0" gives "u_CLK0" outside PMCD designs.
    return IsPmcdDesign() ? pmcdBaseOf(i0_) : prefix_ + i0Pin();
}

StringBase Tsy_BufferEdit::pmcdBaseOf(const StringBase& shown) const
{
    int inst = pmcdInst_;
    const StringBase pinName = PinNameOf(shown, pmcdInst_, &inst);
    Tsy_Block* block = nullptr;
    if (page_)
        block = IsParallelPmcd() ? page_->GetActivePMCDBlk(inst) : page_->GetActivePMCDBlk(0);
    if (const Tsy_Pin* pin = block ? block->GetNamedPin(pinName) : nullptr) {
        StringBase given = pin->GetAttributeValue(Tsy_Attr::TSY_PMCD_SIGNAME);
        // A name recorded by the PMCD page is used only when it is present and a legal HDL name;
        // otherwise the prefix plus the pin is used.
        if (!given.IsEmpty() && Tsy_IsLegalHdlName(given.str()))
            return given;
    }
    return prefix_ + pinName;
}

StringBase Tsy_BufferEdit::GetDefaultName(Slot slot) const
{
    const char* p = prefix_.c_str();
    StringBase s = i0Pin();
    // Without I0, every default name is empty.
    if (s.IsEmpty())
        return StringBase();
    const bool ctrl = type_.EqualsNoCase("BUFGCTRL");
    StringBase i1 = i1Pin();
    switch (slot) {
    case SlotIn:
        // A DCM's CLKIN gets an input-buffer name instead, for example "u_CLKIN_IBUFGDS" when its
        // external input is differential and "u_CLKIN_IBUFG" otherwise.
        if (s.EqualsNoCase("CLKIN") && !IsPmcdDesign() && !IsPllDesign()) {
            Tsy_Block* dcm = DcmBlock();
            bool differential =
                dcm && dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL).EqualsNoCase("DIFFERENTIAL");
            return differential ? StringBase::Printf("%s%s_IBUFGDS", p, s.c_str())
                                : StringBase::Printf("%s%s_IBUFG", p, s.c_str());
        }
        if (IsPmcdDesign())
            return StringBase::Printf("%s_BUF", base().c_str());
        return StringBase::Printf("%s%s_BUF", p, s.c_str());
    case SlotI1:
        if (i1.IsEmpty())
            return StringBase();
        // The same output of the two PMCDs must not share its net.
        if (IsPmcdDesign())
            return StringBase::Printf("%s_BUF", pmcdBaseOf(i1_).c_str());
        return StringBase::Printf("%s%s_BUF", p, i1.c_str());
    // The select net is "…_S0_IN" on BUFGCTRL and "…_SELECT_IN" on other types; the enable net
    // follows the same pattern below.
    case SlotS:
        return ctrl ? StringBase::Printf("%s%s_S0_IN", p, s.c_str())
                    : StringBase::Printf("%s%s_SELECT_IN", p, s.c_str());
    case SlotS1:
        return StringBase::Printf("%s%s_S1_IN", p, s.c_str());
    case SlotCE:
        return ctrl ? StringBase::Printf("%s%s_CE0_IN", p, s.c_str())
                    : StringBase::Printf("%s%s_ENABLE_IN", p, s.c_str());
    case SlotCE1:
        return StringBase::Printf("%s%s_CE1_IN", p, s.c_str());
    case SlotIgnore0:
        return StringBase::Printf("%s%s_IGNORE0_IN", p, s.c_str());
    case SlotIgnore1:
        return StringBase::Printf("%s%s_IGNORE1_IN", p, s.c_str());
    case SlotO:
        if (IsPmcdDesign()) {
            StringBase b = base();
            return Rec::IsMuxType(type_) && !i1.IsEmpty() ? StringBase::Printf("%s_%s_OUT", b.c_str(), i1.c_str())
                                                          : StringBase::Printf("%s_OUT", b.c_str());
        }
        // Example: a multiplexer with prefix "u_", I0 CLK0 and I1 CLK90 outputs
        // "u_CLK0_CLK90_OUT"; other types give "u_CLK0_OUT".
        return Rec::IsMuxType(type_) && !i1.IsEmpty() ? StringBase::Printf("%s%s_%s_OUT", p, s.c_str(), i1.c_str())
                                                      : StringBase::Printf("%s%s_OUT", p, s.c_str());
    default:
        return StringBase();
    }
}

StringBase Tsy_BufferEdit::GetSignalName(Slot slot) const
{
    // Out-of-range slots return an empty name.
    if (slot < 0 || slot >= SlotCount)
        return StringBase();
    return given_[slot] ? names_[slot] : GetDefaultName(slot);
}

void Tsy_BufferEdit::SetSignalName(Slot slot, const StringBase& name)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    // Trimming first means a name made only of spaces counts as none.
    StringBase s = name;
    s.Trim();
    // A name equal to the default stays a default: it follows I0 and I1.
    given_[slot] = !s.IsEmpty() && s != GetDefaultName(slot);
    names_[slot] = given_[slot] ? s : StringBase();
}

// Names recorded earlier count as chosen unless they are what the defaults
// would give anyway; those keep following I0, I1 and the type.
void Tsy_BufferEdit::loadRecordedNames()
{
    const Tsy_Pin* pin = I0Pin();
    if (!pin)
        return;
    // A buffer that is not yet numbered reads the records of buffer 1.
    int n = bufNum_ < 1 ? 1 : bufNum_;
    for (const PortDef& port : PortsOf(type_))
        SetSignalName(port.slot, pin->GetAttributeValue(Rec::SignalRecord(n, port.name)));
    if (type_.EqualsNoCase("BUFGCTRL"))
        for (int k = 0; k < 2; ++k) {
            StringBase choice = pin->GetAttributeValue(Rec::PinRecord(n, k ? "IGNORE1" : "IGNORE0"));
            // Only GND or VCC replaces the default signal choice for an IGNORE port; any other
            // recorded value is ignored.
            if (choice.EqualsNoCase("GND") || choice.EqualsNoCase("VCC"))
                ignore_[k] = choice.Upper();
        }
}

StringBase Tsy_BufferEdit::GroupTitle() const
{
    StringBase what;
    StringBase pin = i0Pin();
    if (IsPllDesign())
        what.Format("PLL pin %s", pin.c_str());
    else if (IsParallelPmcd())
        what.Format(pmcdInst_ == 2 ? "PMCD pin U2 %s" : "PMCD pin U1 %s", pin.c_str());
    else if (IsPmcdDesign())
        what.Format("PMCD pin %s", pin.c_str());
    else
        what.Format("DCM pin %s", pin.c_str());
    return StringBase("Select buffer for ") + what;
}

bool Tsy_BufferEdit::IsTypeOffered(const StringBase& type) const
{
    const Tsy_DCMwiz* wiz = page_ ? page_->GetDCMWiz() : nullptr;
    // The three control-multiplexer types need a family that has BUFGCTRL. LOCALROUTING is offered
    // only where the multiplexer is not global, LOWSKEWLINE is never offered, and every other type
    // always is.
    if (type.EqualsNoCase("BUFGCTRL") || type.EqualsNoCase("BUFGMUX_CTRL") || type.EqualsNoCase("BUFGMUX_TALDOR4"))
        return wiz && wiz->IsBufgctrlFamily();
    if (type.EqualsNoCase("LOCALROUTING"))
        return !IsMuxGlobal();
    return !type.EqualsNoCase("LOWSKEWLINE");
}

bool Tsy_BufferEdit::IsMuxGlobal() const
{
    const Tsy_DCMwiz* wiz = page_ ? page_->GetDCMWiz() : nullptr;
    return wiz && wiz->GetFamilyName().EqualsNoCase("taldor5");
}

StringBase Tsy_BufferEdit::SecondMuxType() const
{
    const Tsy_DCMwiz* wiz = page_ ? page_->GetDCMWiz() : nullptr;
    return wiz && wiz->IsBufgmuxCtrlFamily() ? "BUFGMUX_CTRL" : "BUFGMUX_TALDOR4";
}

bool Tsy_BufferEdit::CanDelete() const
{
    // CLKIN buffers can always be deleted; other pins must keep at least one buffer.
    if (i0Pin().EqualsNoCase("CLKIN"))
        return true;
    // A buffer not yet written holds no number of its own.
    return Rec::HasOtherBuffer(I0Pin(), isNew_ ? 0 : (bufNum_ < 1 ? 1 : bufNum_));
}

bool Tsy_BufferEdit::Delete()
{
    // A buffer being added was never written: Delete just drops it.
    if (isNew_) {
        type_ = StringBase();
        deleted_ = true;
        return true;
    }
    // A delete is written through Ok. If that fails, the type and the deleted flag are restored.
    if (CanDelete()) {
        type_ = StringBase();
        deleted_ = true;
        if (Ok())
            return true;
        deleted_ = false;
        type_ = origType_;
        return false;
    }
    // The last buffer of a pin cannot be removed here; the message names the dialog where the pin
    // can be deselected, and it is skipped in batch mode.
    if (!batch_ && page_) {
        StringBase pin;
        const char* dialog = "General Setup";
        if (IsParallelPmcd()) {
            int inst = pmcdInst_;
            StringBase name = PinNameOf(i0_, pmcdInst_, &inst);
            pin.Format("%s %s", inst == 2 ? "U2" : "U1", name.c_str());
            dialog = "PMCD";
        } else if (IsPmcdDesign()) {
            pin = i0Pin();
            dialog = "PMCD";
        } else {
            pin = i0Pin();
        }
        StringBase text;
        text.Format("To remove all buffers from pin %s, please return to the %s dialog and deselect this pin.",
                    pin.c_str(), dialog);
        page_->IssueMessage(text, false, false, false);
    }
    type_ = origType_;
    return false;
}

bool Tsy_BufferEdit::checkGivenNames()
{
    for (const PortDef& port : PortsOf(type_)) {
        if (!given_[port.slot])
            continue;
        // An IGNORE port tied to GND or VCC has no net, so its name is not checked.
        if ((port.slot == SlotIgnore0 && !ignore_[0].EqualsNoCase(kIgnoreSignal)) ||
            (port.slot == SlotIgnore1 && !ignore_[1].EqualsNoCase(kIgnoreSignal)))
            continue;
        // An empty problem text means the name is legal; otherwise the text completes the sentence
        // after "it".
        std::string problem = Tsy_HdlNameProblem(names_[port.slot].str());
        if (problem.empty())
            continue;
        if (page_) {
            StringBase text;
            text.Format("The signal name '%s' of pin %s cannot be used: it %s.  Please enter a name that is legal in "
                        "both Verilog and VHDL.",
                        names_[port.slot].c_str(), port.name, problem.c_str());
            page_->IssueMessage(text, true, false, false);
        }
        return false;
    }
    return true;
}

namespace {

bool isSignalRecordName(const StringBase& name)
{
    // A record name counts when it starts with TSY_CLKBUF and ends with _SIGNAME, ignoring case,
    // and is longer than the suffix alone.
    const std::string upper = name.Upper().str();
    const std::string tail = "_SIGNAME";
    return upper.rfind("TSY_CLKBUF", 0) == 0 && upper.size() > tail.size() &&
           upper.compare(upper.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// VHDL names ignore case, so names that differ only in case clash too.
StringBase Tsy_BufferEdit::OutputNameClash() const
{
    // Default names are the generator's to keep apart; a name the designer
    // gives is checked here.
    const StringBase out = GetSignalName(SlotO);
    // Only an output name that the designer typed is checked; a default name passes.
    if (out.IsEmpty() || !given_[SlotO])
        return StringBase();
    for (const PortDef& port : PortsOf(type_)) {
        if (port.slot == SlotO || (port.slot == SlotIgnore0 && !ignore_[0].EqualsNoCase(kIgnoreSignal)) ||
            (port.slot == SlotIgnore1 && !ignore_[1].EqualsNoCase(kIgnoreSignal)))
            continue;
        // The output is compared with this buffer's other nets, leaving out IGNORE ports that are
        // tied.
        if (GetSignalName(port.slot).EqualsNoCase(out))
            return StringBase::Printf("The output name '%s' is already the name of this buffer's %s net.  Please "
                                      "enter another name for pin O.",
                                      out.c_str(), port.name);
    }
    return otherBufferClash(out);
}

// The names the other buffers of the block give their ports: recorded, or
// for an output left unnamed, the default name it will get.
StringBase Tsy_BufferEdit::otherBufferClash(const StringBase& out) const
{
    const Tsy_Block* block = SourceBlock();
    const Tsy_Pin* own = I0Pin();
    if (!block)
        return StringBase();
    for (const auto& pin : block->Pins())
        for (int n = 1; n <= Rec::HighestBuffer(pin.get()); ++n) {
            // This buffer's own records hold the names being replaced.
            if ((pin.get() == own && !isNew_ && n == bufNum_) || Rec::TypeOf(pin.get(), n).IsEmpty())
                continue;
            if (bufferUsesName(*pin, n, out))
                return StringBase::Printf("The output name '%s' is already used by buffer %d of pin %s.  Please "
                                          "enter another name for pin O.",
                                          out.c_str(), n, pin->GetName().c_str());
        }
    return StringBase();
}

bool Tsy_BufferEdit::bufferUsesName(const Tsy_Pin& pin, int n, const StringBase& name) const
{
    for (const auto& a : pin.Attributes())
        if (isSignalRecordName(a->GetName()) && Rec::BufferNumberOf(a->GetName()) == n &&
            a->GetValue().EqualsNoCase(name))
            return true;
    // An unnamed output of a non-multiplexer, outside PMCD designs, will get the prefix plus the
    // pin plus "_OUT". For example "u_CLK90_OUT" is therefore counted as taken.
    const bool outputNamed = !pin.GetAttributeValue(Rec::SignalRecord(n, "O")).IsEmpty();
    const bool mux = Rec::IsMuxType(Rec::TypeOf(&pin, n));
    return !outputNamed && !mux && !IsPmcdDesign() &&
           StringBase::Printf("%s%s_OUT", prefix_.c_str(), pin.GetName().c_str()).EqualsNoCase(name);
}

bool Tsy_BufferEdit::checkNameClashes()
{
    StringBase clash = OutputNameClash();
    if (clash.IsEmpty())
        return true;
    if (page_)
        page_->IssueMessage(clash, true, false, false);
    return false;
}

bool Tsy_BufferEdit::Ok()
{
    // If the delete cannot be stored (no I0 pin), the edit falls back to an ordinary store with
    // the original type.
    if (deleted_) {
        if (StoreToPin())
            return true;
        deleted_ = false;
        type_ = origType_;
    }
    if (isNew_ && isNone(i0_)) {
        if (!batch_ && page_)
            page_->IssueMessage("Please make a selection for the I0 pin.", false, false, false);
        return false;
    }
    // A multiplexer needs I1. Any other type drops I1 so that no I1 source is recorded for it.
    if (Rec::IsMuxType(type_)) {
        if (isNone(i1_)) {
            if (!batch_ && page_)
                page_->IssueMessage("Please make a selection for the I1 pin.", false, false, false);
            return false;
        }
    } else {
        i1_ = StringBase();
    }
    // Legality is checked before clashes, so a clash message is only ever about a legal name.
    if (!checkGivenNames() || !checkNameClashes())
        return false;
    return StoreToPin();
}

bool Tsy_BufferEdit::StoreToPin()
{
    Tsy_Pin* pin = I0Pin();
    if (!pin)
        return false;
    if (isNew_) {
        // A buffer added to an output goes after the buffers it already
        // carries; stale records under that number (a list cut short by
        // hand) do not belong to it.
        if (bufNum_ < 1 || !Rec::TypeOf(pin, bufNum_).IsEmpty())
            bufNum_ = Rec::NextFreeBuffer(pin);
        if (!deleted_)
            Rec::ClearBuffer(pin, bufNum_);
    }
    // An existing buffer with no number is written as buffer 1.
    if (bufNum_ < 1)
        bufNum_ = 1;
    const int n = bufNum_;
    if (deleted_) {
        // A new buffer was never written; an existing one goes, and the
        // buffers after it move down so that the list keeps no gap.
        if (!isNew_)
            Rec::RemoveBuffer(pin, n);
        return true;
    }
    // A silent store (a row never opened) cannot have changed its type.
    if (!silent_ && !type_.EqualsNoCase(origType_))
        for (const PortDef& port : PortsOf(origType_)) {
            pin->RemoveAttribute(Rec::SignalRecord(n, port.name));
            pin->RemoveAttribute(Rec::PinRecord(n, port.name));
        }
    pin->AddAttribute(Rec::TypeRecord(n), type_);
    pin->AddAttribute(Rec::BlockNameRecord(n),
                      StringBase::Printf("%s%s_%s_INST", prefix_.c_str(), i0Pin().c_str(), type_.c_str()));
    for (const PortDef& port : PortsOf(type_)) {
        const int k = port.slot == SlotIgnore1 ? 1 : 0;
        const bool ignorePort = port.slot == SlotIgnore0 || port.slot == SlotIgnore1;
        if (ignorePort) {
            // A tied IGNORE port keeps only its GND or VCC record and loses its signal name.
            pin->AddAttribute(Rec::PinRecord(n, port.name), ignore_[k]);
            if (!ignore_[k].EqualsNoCase(kIgnoreSignal)) {
                pin->RemoveAttribute(Rec::SignalRecord(n, port.name));
                continue;
            }
        }
        // The input's net is named after its source, never typed.
        if (port.slot == SlotIn) {
            StringBase computed = GetDefaultName(SlotIn);
            pin->AddAttribute(Rec::SignalRecord(n, Rec::IsMuxType(type_) ? "I0" : "I"), computed);
            continue;
        }
        StringBase name = GetSignalName(port.slot);
        // An empty name removes the record rather than storing an empty value.
        if (name.IsEmpty())
            pin->RemoveAttribute(Rec::SignalRecord(n, port.name));
        else
            pin->AddAttribute(Rec::SignalRecord(n, port.name), name);
        // The I1 source keeps its earlier record when none is chosen now.
        if (port.slot == SlotI1 && !isNone(i1_))
            pin->AddAttribute(Rec::PinRecord(n, port.name), i1_);
    }
    return true;
}
