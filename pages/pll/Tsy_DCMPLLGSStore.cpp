// The Next half of PLL General Setup: the checks in their fixed order, each
// with its message, and everything the page writes into the PLL block and
// its pins. Failing checks keep the user on the page; nothing written before
// a failing check is taken back.

#include "pages/pll/Tsy_DCMPLLGS.h"

#include "port/UtStr.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_SpeedKeys.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

const char* boolText(bool on)
{
    return on ? "TRUE" : "FALSE";
}

StringBase joined(const Tsy_StrArray& list)
{
    StringBase out;
    for (const auto& item : list.Items())
        out += (out.IsEmpty() ? StringBase() : StringBase(", ")) + item;
    return out;
}

// The list's own spelling of the value, empty when the list does not hold it.
StringBase listed(const StringBase& value, const Tsy_StrArray& list)
{
    for (const auto& item : list.Items())
        if (item.EqualsNoCase(value))
            return item;
    return StringBase();
}

void setPinActive(Tsy_Block* block, const char* name, bool on)
{
    if (Tsy_Pin* pin = block->GetNamedPin(name))
        pin->SetIsActive(on);
}

} // namespace

bool Tsy_DCMPLLGS::StoreToBlock()
{
    Tsy_WizData* data = GetWizData();
    Tsy_Block* block = data ? GetActivePLLBlk(true) : nullptr;
    if (!block)
        return false;
    if (!checkListedValues() || !CheckOutputSelection())
        return false;
    const bool conversion = IsDcmToPll() || IsPllToDcm();
    // Only what this page enables is generated; the conversion wizards keep
    // the DCM their first pages set up.
    if (!conversion) {
        data->SetAllBlksIsActive(false);
        data->SetAllSigsIsActive(false);
    }
    storeNotices();
    storePins(block);
    // The unit may have changed since the page was shown.
    DeriveClkin1();
    if (!ValidateClockInputs(block))
        return false;
    if (!conversion)
        storeFeedback(block);
    storeLoop(block);
    if (!conversion && s_.clkoutDcmEnabled)
        storeClockOutputBuffers(block);
    storeInputBuffers(block);
    return true;
}

// The lists of the form hold only legal values; a design file or a batch
// setting can hold anything, and is refused before anything is written.
bool Tsy_DCMPLLGS::checkListedValues()
{
    struct Choice {
        const char* attribute;
        StringBase& value;
        Tsy_StrArray allowed;
    } choices[] = {
        {Tsy_Attr::TESY_ONLY_CLKSEL, s_.inputSelection, InputSelections()},
        {Tsy_Attr::BANDWIDTH, s_.bandwidth, Bandwidths()},
        {Tsy_Attr::COMPENSATION, s_.compensation, CompensationModes()},
    };
    for (auto& c : choices) {
        if (c.allowed.IsEmpty())
            continue;
        const StringBase spelled = listed(c.value, c.allowed);
        if (!spelled.IsEmpty()) {
            c.value = spelled;
            continue;
        }
        IssueMessage(StringBase::Printf("'%s' is not a valid value of %s.  The allowed values are: %s.",
                                        c.value.c_str(), c.attribute, joined(c.allowed).c_str()),
                     true, false, false);
        return false;
    }
    if (!IsDcmToPll() && !IsPllToDcm() && listed(s_.feedback, FeedbackSources()).IsEmpty()) {
        IssueMessage(StringBase::Printf("The Feedback Source '%s' is unknown.  The allowed values are: %s.",
                                        s_.feedback.c_str(), joined(FeedbackSources()).c_str()),
                     true, false, false);
        return false;
    }
    for (const auto& flag : unlistedFlags_) {
        IssueMessage(StringBase::Printf("'%s' is not a valid value of %s.  The allowed values are: %s.",
                                        flag.second.c_str(), flag.first.c_str(), joined(valuesOf(flag.first.c_str())).c_str()),
                     true, false, false);
        return false;
    }
    // M and D of 0 or below are the VCO check's to refuse, with the range
    // the designer has to reach.
    if (!checkRange(Tsy_Attr::CLKFBOUT_MULT, s_.multiply, &Tsy_DCMPLLGS::MultiplyRange) ||
        !checkRange(Tsy_Attr::DIVCLK_DIVIDE, s_.divide, &Tsy_DCMPLLGS::DivideRange))
        return false;
    double jitter = 0.0;
    if (!UT_STR::ParseDouble(s_.jitterText, jitter) || jitter < 0.0) {
        IssueMessage("Please enter a value for the Reference Clock Jitter.", true, false, false);
        return false;
    }
    return true;
}

bool Tsy_DCMPLLGS::checkRange(const char* attribute, int value, bool (Tsy_DCMPLLGS::*range)(int&, int&))
{
    int low = 0, high = 0;
    if (!(this->*range)(low, high) || value <= high)
        return true;
    IssueMessage(StringBase::Printf("'%d' is not a valid value of %s.  The allowed values are %d to %d.", value,
                                    attribute, low, high),
                 true, false, false);
    return false;
}

bool Tsy_DCMPLLGS::CheckOutputSelection()
{
    const int clkouts = countSelected(PinCLKOUT0);
    const int dcmOutputs = countSelected(PinCLKOUTDCM0);
    if (clkouts == 0 && dcmOutputs == 0) {
        IssueMessage("At least one clock output is required from the set CLKOUT[5:0].  Please review your "
                     "selections before continuing.",
                     true, false, false);
        return false;
    }
    if (IsPllToDcm() && dcmOutputs > 1) {
        IssueMessage("Only one CLKOUTDCM[0-5] output is allowed (to drive the DCM_ADV).  Please deselect any extra "
                     "clock outputs so that only one is selected.",
                     true, false, false);
        return false;
    }
    if (s_.clkoutDcmEnabled && dcmOutputs > 2) {
        IssueMessage("A maximum of two CLKOUTDCM outputs can be used from the set CLKOUTDCM[5:0].  Please update "
                     "your selections before continuing.",
                     true, false, false);
        return false;
    }
    return true;
}

void Tsy_DCMPLLGS::storeNotices()
{
    if (!s_.pins[PinRST] && !IsDcmToPll())
        IssueMessage("RST is not selected.  With RST deselected, the PLL_ADV can only be reset upon configuration.",
                     false, false, false);
    if (GetWizType() == Tsy_DCMwiz::TypePll && countSelected(PinCLKOUTDCM0) > 0)
        IssueMessage("Note that the CLKOUTDCM[0-5] outputs must drive DCM inputs.", false, false, false);
}

void Tsy_DCMPLLGS::storePins(Tsy_Block* block)
{
    block->active = true;
    setPinActive(block, "RST", s_.pins[PinRST]);
    if (Tsy_Pin* rel = block->GetNamedPin("REL"))
        rel->SetIsGrounded(true);
    for (const char* name : {"DADDR", "DI", "DWE", "DEN", "DCLK", "DRDY"})
        setPinActive(block, name, s_.reconfigPins);
    for (int p = PinCLKOUT0; p < PinCount; ++p)
        if (IsClkoutPin(p) || IsClkoutDcmPin(p))
            setPinActive(block, PinName(p), s_.pins[p]);
    // The DCM after the PLL holds its reset until the PLL locks.
    if (!(IsPllToDcm() && s_.pins[PinRST])) {
        setPinActive(block, "LOCKED", s_.pins[PinLOCKED]);
        if (!s_.pins[PinLOCKED])
            IssueMessage("LOCKED has been deselected.  It is essential that system flip-flops not be enabled until "
                         "after the PLL that drives their clock input has locked.",
                         false, false, false);
    }
    setPinActive(block, "DO", s_.pins[PinDO]);
    activateOutputCounters(block);
}

// An output used again after a time unused brings its counter settings back
// into the netlist. CLKOUTn and CLKOUTDCMn share the counter of CLKOUTn.
void Tsy_DCMPLLGS::activateOutputCounters(Tsy_Block* block)
{
    for (int n = 0; n < kOutputsPerSet; ++n) {
        if (!s_.pins[PinCLKOUT0 + n] && !s_.pins[PinCLKOUTDCM0 + n])
            continue;
        for (const char* pattern : {Tsy_Attr::CLKOUT_N_DIVIDE, Tsy_Attr::CLKOUT_N_PHASE, Tsy_Attr::CLKOUT_N_DUTY_CYCLE})
            block->SetAttributeIsActive(StringBase::Printf(pattern, n), true);
    }
}

// ------------------------------------------------------------ clock inputs

bool Tsy_DCMPLLGS::inputInRange(double mhz) const
{
    return mhz > 0.0 && mhz >= clkinMin_ && mhz <= clkinMax_;
}

bool Tsy_DCMPLLGS::vcoInRange(double mhz) const
{
    return mhz > 0.0 && mhz >= vcoMin_ && mhz <= vcoMax_;
}

// The input messages name the unit the designer typed in; in ns the range
// runs from the period of the highest frequency to that of the lowest. An
// empty CLKIN1 in ns names the input "CLKIN"; an empty CLKIN2 gets a message
// of its own.
StringBase Tsy_DCMPLLGS::inputRangeMessage(int input, bool empty) const
{
    const bool ns = s_.periodEntry[input];
    const double low = ns ? Tsy_SpeedData::FreqToPeriod(clkinMax_) : clkinMin_;
    const double high = ns ? Tsy_SpeedData::FreqToPeriod(clkinMin_) : clkinMax_;
    if (input == 1) {
        if (empty)
            return "Please enter a value for CLKIN2.";
        return StringBase::Printf(ns ? "Please enter a value for CLKIN2 that is within the valid range of %3.3f and "
                                       "%3.3f ns"
                                     : "Please enter a value for CLKIN2 that is within the valid range of %3.3f and "
                                       "%3.3f MHz",
                                  low, high);
    }
    if (empty && ns)
        return StringBase::Printf("Please enter a value for CLKIN that is within the valid range of %3.3f and %3.3f ns",
                                  low, high);
    return StringBase::Printf(ns ? "Please enter a value for CLKIN1 that is within the valid range of %3.3f and %3.3f "
                                   "ns"
                                 : "Please enter a value for CLKIN1 that is within the valid range of %3.3f and %3.3f "
                                   "MHz",
                              low, high);
}

StringBase Tsy_DCMPLLGS::vcoRangeMessage(int input) const
{
    const bool ns = s_.periodEntry[input];
    const double low = ns ? Tsy_SpeedData::FreqToPeriod(vcoMax_) : vcoMin_;
    const double high = ns ? Tsy_SpeedData::FreqToPeriod(vcoMin_) : vcoMax_;
    if (input == 1)
        return StringBase::Printf(ns ? "Please make appropriate adjustments so that CLKIN2*(M/D) is within the valid "
                                       "range of %3.3f and %3.3f ns"
                                     : "Please make appropriate adjustments so that CLKIN2*(M/D) is within the valid "
                                       "range of %3.3f and %3.3f MHz",
                                  low, high);
    return StringBase::Printf(ns ? "Please make appropriate adjustments so that CLKIN1*(M/D) is within the valid range "
                                   "of %3.3f and %3.3f ns"
                                 : "Please make appropriate adjustments so that CLKIN1*(M/D) is within the valid range "
                                   "of %3.3f and %3.3f MHz",
                              low, high);
}

// One input: present, in the input range, and (when asked) giving a VCO in
// its range; then its period is stored. A multiplier or divider of 0 or
// below gives no VCO at all, which no range holds.
bool Tsy_DCMPLLGS::checkInput(Tsy_Block* block, int input, bool checkVco)
{
    StringBase text = s_.clkinText[input];
    text.Trim();
    if (text.IsEmpty()) {
        IssueMessage(inputRangeMessage(input, true), true, false, false);
        return false;
    }
    double entry = 0.0;
    const bool number = UT_STR::ParseDouble(text, entry);
    const double mhz = !number ? 0.0 : !s_.periodEntry[input] ? entry : entry > 0.0 ? 1000.0 / entry : 0.0;
    if (!inputInRange(mhz)) {
        IssueMessage(inputRangeMessage(input, false), true, false, false);
        return false;
    }
    const bool loopValid = s_.multiply > 0 && s_.divide > 0;
    const double vco = loopValid ? mhz * s_.multiply / s_.divide : 0.0;
    if (checkVco && !vcoInRange(vco)) {
        IssueMessage(vcoRangeMessage(input), true, false, false);
        return false;
    }
    block->SetAttributeValue(input == 0 ? Tsy_Attr::CLKIN1_PERIOD : Tsy_Attr::CLKIN2_PERIOD,
                             s_.periodEntry[input] ? text : StringBase::Printf("%3.3f", 1000.0 / mhz));
    if (!IsBatch())
        block->SetAttributeValue(input == 0 ? Tsy_Attr::TESY_ONLY_CLKIN1_VALUE : Tsy_Attr::TESY_ONLY_CLKIN2_VALUE,
                                 s_.clkinText[input]);
    return true;
}

bool Tsy_DCMPLLGS::ValidateClockInputs(Tsy_Block* block)
{
    Tsy_SpeedData* speed = GetSpeedData();
    clkinMin_ = speed ? speed->GetSpeedValue(Tsy_SpeedKey::PLL_CLKIN_MIN) : 0.0f;
    clkinMax_ = speed ? speed->GetSpeedValue(Tsy_SpeedKey::PLL_CLKIN_MAX) : 0.0f;
    vcoMin_ = speed ? speed->GetSpeedValue(Tsy_SpeedKey::PLL_VCO_MIN) : 0.0f;
    vcoMax_ = speed ? speed->GetSpeedValue(Tsy_SpeedKey::PLL_VCO_MAX) : 0.0f;
    const StringBase& selection = s_.inputSelection;
    const bool both = selection.EqualsNoCase(Tsy_PllInputSelect::BOTH);
    bool ok = true;
    if (both || selection.EqualsNoCase(Tsy_PllInputSelect::CLKIN1))
        ok = checkInput(block, 0, true);
    // CLKIN2 is checked even after CLKIN1 failed, so both messages come.
    if (both || selection.EqualsNoCase(Tsy_PllInputSelect::CLKIN2))
        ok = checkInput(block, 1, ok) && ok;
    if (!ok)
        return false;
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL, selection);
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_FIN1_UNITS, s_.periodEntry[0] ? "NS" : "MHZ");
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_FIN2_UNITS, s_.periodEntry[1] ? "NS" : "MHZ");
    return true;
}

// ------------------------------------------------------------------- store

void Tsy_DCMPLLGS::storeFeedback(Tsy_Block* block)
{
    block->SetAttributeValue(s_.clkoutDcmEnabled ? Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUTDCM
                                                 : Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUT,
                             s_.feedback);
    setPinActive(block, "CLKFBOUT", IsClkfboutSource(s_.feedback));
    setPinActive(block, "CLKFBDCM", IsClkfbdcmSource(s_.feedback));
}

// M and D, the jitter (held in UI), the bandwidth, the compensation and the
// options of the Advanced dialog.
void Tsy_DCMPLLGS::storeLoop(Tsy_Block* block)
{
    block->SetAttributeValue(Tsy_Attr::CLKFBOUT_MULT, StringBase::Printf("%d", s_.multiply));
    block->SetAttributeValue(Tsy_Attr::DIVCLK_DIVIDE, StringBase::Printf("%d", s_.divide));
    if (s_.jitterInPs) {
        double ps = 0.0;
        UT_STR::ParseDouble(s_.jitterText, ps);
        block->SetAttributeValue(Tsy_Attr::TESY_ONLY_REF_JITTER_UNITS, "PS");
        block->SetAttributeValue(Tsy_Attr::REF_JITTER, StringBase::Printf("%f", ps / 10000.0));
    } else {
        block->SetAttributeValue(Tsy_Attr::REF_JITTER, s_.jitterText);
        block->SetAttributeValue(Tsy_Attr::TESY_ONLY_REF_JITTER_UNITS, "UI");
    }
    block->SetAttributeValue(Tsy_Attr::BANDWIDTH, s_.bandwidth);
    if (IsExternalSource(s_.feedback)) {
        block->SetAttributeValue(Tsy_Attr::COMPENSATION, "EXTERNAL");
    } else {
        if (s_.compensation.EqualsNoCase("EXTERNAL"))
            s_.compensation = "INTERNAL";
        block->SetAttributeValue(Tsy_Attr::COMPENSATION, s_.compensation);
    }
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_RECONFIG_PINS, boolText(s_.reconfigPins));
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM, boolText(s_.clkoutDcmEnabled));
    if (s_.clkoutDcmEnabled)
        block->SetAttributeValue(Tsy_Attr::USE_BUFG, "USE_GRID");
}

// The CLKOUTDCM outputs drive DCMs over local routing; the Clock Buffers page
// may not change that.
void Tsy_DCMPLLGS::storeClockOutputBuffers(Tsy_Block* block)
{
    for (int p = PinCLKOUTDCM0; p <= PinCLKOUTDCM5; ++p) {
        Tsy_Pin* pin = block->GetNamedPin(PinName(p));
        if (!pin || !pin->IsActive())
            continue;
        pin->SetAttributeValue(Tsy_BufferRecords::StateRecord(1), Tsy_BufState::DISABLED);
        pin->SetAttributeValue(Tsy_BufferRecords::TypeRecord(1), "LOCALROUTING");
    }
}

void Tsy_DCMPLLGS::storeInputBuffers(Tsy_Block* block)
{
    block->SetAttributeValue(Tsy_Attr::TSY_CLKIN1_SRC_IBUFG, boolText(s_.inputBuffer[0]));
    block->SetAttributeValue(Tsy_Attr::TSY_CLKIN2_SRC_IBUFG, boolText(s_.inputBuffer[1]));
    block->SetAttributeValue(Tsy_Attr::TSY_CLKIN1_INPUT_BUFFER,
                             s_.singleEnded[0] ? Tsy_PllInputBuffer::SINGLE : Tsy_PllInputBuffer::DIFFERENTIAL);
    block->SetAttributeValue(Tsy_Attr::TSY_CLKIN2_INPUT_BUFFER,
                             s_.singleEnded[1] ? Tsy_PllInputBuffer::SINGLE : Tsy_PllInputBuffer::DIFFERENTIAL);
}
