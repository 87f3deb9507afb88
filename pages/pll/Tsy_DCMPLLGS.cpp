#include "pages/pll/Tsy_DCMPLLGS.h"

#include "port/UtStr.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_ConversionClock.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

using Page = Tsy_DCMPLLGS;

const char* const kPinNames[Page::PinCount] = {
    "RST",        "CLKOUT0",    "CLKOUT1",    "CLKOUT2",    "CLKOUT3",    "CLKOUT4",    "CLKOUT5",    "LOCKED",
    "DO",         "CLKOUTDCM0", "CLKOUTDCM1", "CLKOUTDCM2", "CLKOUTDCM3", "CLKOUTDCM4", "CLKOUTDCM5",
};

// Feedback through one of the outputs, offered by earlier versions of the
// wizard; the first six close the loop through CLKOUTn, the others through
// CLKOUTDCMn.
const char* const kRetiredSources[2 * Page::kOutputsPerSet] = {
    "CLKOUT0 with BUFG",    "CLKOUT1 with BUFG",    "CLKOUT2 with BUFG",    "CLKOUT3 with BUFG",
    "CLKOUT4 with BUFG",    "CLKOUT5 with BUFG",    "CLKOUTDCM0 with BUFG", "CLKOUTDCM1 with BUFG",
    "CLKOUTDCM2 with BUFG", "CLKOUTDCM3 with BUFG", "CLKOUTDCM4 with BUFG", "CLKOUTDCM5 with BUFG",
};

const char* const kClkoutLabels[Page::kOutputsPerSet] = {"CLKOUT0 ", "CLKOUT1 ", "CLKOUT2 ",
                                                         "CLKOUT3 ", "CLKOUT4 ", "CLKOUT5 "};
const char* const kClkoutDcmLabels[Page::kOutputsPerSet] = {"CLKOUTDCM0 ", "CLKOUTDCM1 ", "CLKOUTDCM2 ",
                                                            "CLKOUTDCM3 ", "CLKOUTDCM4 ", "CLKOUTDCM5 "};

// The spellings earlier versions of the wizard wrote, with the lists' own.
const struct {
    const char* written;
    const char* listed;
} kEarlierSpellings[] = {
    {"CLKFBOUT WITH BUFG", Tsy_PllFeedback::CLKFBOUT_WITH_BUFG},
    {"CLKFBOUT WITHOUT BUFG", Tsy_PllFeedback::CLKFBOUT_WITHOUT_BUFG},
    {"CLKFBDCM WITHOUT BUFG", Tsy_PllFeedback::CLKFBDCM_WITHOUT_BUFG},
};

StringBase respelled(const StringBase& stored)
{
    for (const auto& s : kEarlierSpellings)
        if (stored == s.written)
            return s.listed;
    return stored;
}

bool isRetiredSource(const StringBase& feedback)
{
    for (const char* retired : kRetiredSources)
        if (feedback.EqualsNoCase(retired))
            return true;
    return false;
}

// The list's own spelling of a value, empty when the list does not hold it.
StringBase listed(const StringBase& value, const Tsy_StrArray& list)
{
    for (const auto& item : list.Items())
        if (item.EqualsNoCase(value))
            return item;
    return StringBase();
}

} // namespace

Tsy_DCMPLLGS::Tsy_DCMPLLGS(Tsy_DCMwiz* wizard, int instNum) : Tsy_DCMwizPage(wizard, instNum)
{
    ResetDefaults();
}

Tsy_DCMPLLGS::~Tsy_DCMPLLGS()
{
    DestroyController();
}

const char* Tsy_DCMPLLGS::PinName(int pin)
{
    return pin >= 0 && pin < PinCount ? kPinNames[pin] : "";
}

bool Tsy_DCMPLLGS::IsClkfboutSource(const StringBase& feedback)
{
    return feedback.EqualsNoCase(Tsy_PllFeedback::CLKFBOUT_WITH_BUFG) ||
           feedback.EqualsNoCase(Tsy_PllFeedback::CLKFBOUT_WITHOUT_BUFG);
}

bool Tsy_DCMPLLGS::IsClkfbdcmSource(const StringBase& feedback)
{
    return feedback.EqualsNoCase(Tsy_PllFeedback::CLKFBDCM_WITH_BUFG) ||
           feedback.EqualsNoCase(Tsy_PllFeedback::CLKFBDCM_WITHOUT_BUFG);
}

bool Tsy_DCMPLLGS::IsExternalSource(const StringBase& feedback)
{
    return feedback.EqualsNoCase(Tsy_PllFeedback::EXTERNAL);
}

bool Tsy_DCMPLLGS::IsDcmToPll() const
{
    return GetWizType() == Tsy_DCMwiz::TypeDcmToPll;
}

bool Tsy_DCMPLLGS::IsPllToDcm() const
{
    return GetWizType() == Tsy_DCMwiz::TypePllToDcm;
}

void Tsy_DCMPLLGS::ResetDefaults()
{
    s_ = Settings();
    d_ = Derived();
    s_.feedback = s_.clkoutDcmEnabled ? Tsy_PllFeedback::CLKFBDCM_WITHOUT_BUFG : "CLKOUT0 with BUFG";
    s_.pins[PinRST] = true;
    s_.pins[PinCLKOUT0] = true;
    s_.pins[PinLOCKED] = true;
    loaded_ = false;
}

bool Tsy_DCMPLLGS::ApplySilently()
{
    return Activate() && StoreToBlock();
}

// A batch run goes through the same rules as a page that is shown, so that
// both leave the same design.
bool Tsy_DCMPLLGS::Activate()
{
    if (!LoadFromBlock())
        return false;
    UpdateInputVisibility();
    UpdateFeedbackPins();
    UpdateDcmOutputOptions();
    return true;
}

// --------------------------------------------------------------------- load

bool Tsy_DCMPLLGS::LoadFromBlock()
{
    if (!GetWizData())
        return false;
    Tsy_Block* block = GetActivePLLBlk(true);
    if (!block)
        return false;
    tidyBlock(block);
    readInputs(block);
    DeriveClkin1();
    readJitter(block);
    readOptions(block);
    readPins(block);
    readFeedback(block);
    unlistedFlags_.clear();
    if (IsBatch())
        noteUnlistedFlags(block);
    loaded_ = true;
    return true;
}

// The loss-of-lock reset is not offered, and buffer locks left by an earlier
// CLKOUTDCM configuration are stale until the page stores them again.
void Tsy_DCMPLLGS::tidyBlock(Tsy_Block* block)
{
    block->RemoveAttribute(Tsy_Attr::RESET_ON_LOSS_OF_LOCK);
    for (int p = PinCLKOUT0; p < PinCount; ++p) {
        if (!IsClkoutPin(p) && !IsClkoutDcmPin(p))
            continue;
        Tsy_Pin* pin = block->GetNamedPin(PinName(p));
        if (!pin)
            continue;
        for (int k = 0; k < 20; ++k)
            if (Tsy_BufferRecords::HasState(pin, k, Tsy_BufState::DISABLED))
                pin->RemoveAttribute(Tsy_BufferRecords::StateRecord(k));
    }
}

void Tsy_DCMPLLGS::readInputs(const Tsy_Block* block)
{
    const char* units[2] = {Tsy_Attr::TESY_ONLY_FIN1_UNITS, Tsy_Attr::TESY_ONLY_FIN2_UNITS};
    const char* values[2] = {Tsy_Attr::TESY_ONLY_CLKIN1_VALUE, Tsy_Attr::TESY_ONLY_CLKIN2_VALUE};
    const char* ibufg[2] = {Tsy_Attr::TSY_CLKIN1_SRC_IBUFG, Tsy_Attr::TSY_CLKIN2_SRC_IBUFG};
    const char* kind[2] = {Tsy_Attr::TSY_CLKIN1_INPUT_BUFFER, Tsy_Attr::TSY_CLKIN2_INPUT_BUFFER};
    s_.inputSelection = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL);
    for (int i = 0; i < 2; ++i) {
        // A design without units keeps what the page shows.
        StringBase unit = block->GetAttributeValue(units[i]);
        if (!unit.IsEmpty())
            s_.periodEntry[i] = !unit.EqualsNoCase("MHZ");
        s_.clkinText[i] = block->GetAttributeValue(values[i]);
        StringBase buffer = block->GetAttributeValue(ibufg[i]);
        if (!buffer.IsEmpty())
            s_.inputBuffer[i] = !buffer.EqualsNoCase("FALSE");
        StringBase single = block->GetAttributeValue(kind[i]);
        if (!single.IsEmpty())
            s_.singleEnded[i] = !single.EqualsNoCase(Tsy_PllInputBuffer::DIFFERENTIAL);
    }
}

void Tsy_DCMPLLGS::DeriveClkin1()
{
    if (!IsClkin1Derived())
        return;
    const Tsy_Block* dcm = GetActiveDCMBlk(1, false);
    const double mhz = dcm ? Tsy_ConversionClock::PllInputMhz(*dcm) : 0.0;
    s_.clkinText[0] = Tsy_ConversionClock::EntryText(mhz, s_.periodEntry[0]);
}

// REF_JITTER is held in UI; the page shows it in the unit the designer chose.
void Tsy_DCMPLLGS::readJitter(const Tsy_Block* block)
{
    StringBase unit = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_REF_JITTER_UNITS);
    if (!unit.IsEmpty())
        s_.jitterInPs = !unit.EqualsNoCase("UI");
    const StringBase stored = block->GetAttributeValue(Tsy_Attr::REF_JITTER);
    double ui = 0.0;
    if (s_.jitterInPs && UT_STR::ParseDouble(stored, ui))
        s_.jitterText = StringBase::Printf("%5.3f", ui * 10000.0);
    else
        s_.jitterText = stored;
}

void Tsy_DCMPLLGS::readOptions(const Tsy_Block* block)
{
    s_.multiply = UT_STR::AToI(block->GetAttributeValue(Tsy_Attr::CLKFBOUT_MULT));
    if (s_.multiply > kMaxMultiply)
        s_.multiply = kMaxMultiply;
    s_.divide = UT_STR::AToI(block->GetAttributeValue(Tsy_Attr::DIVCLK_DIVIDE));
    s_.bandwidth = block->GetAttributeValue(Tsy_Attr::BANDWIDTH);
    StringBase reconfig = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_RECONFIG_PINS);
    if (!reconfig.IsEmpty())
        s_.reconfigPins = reconfig.EqualsNoCase("TRUE");
    StringBase dcmOutputs = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM);
    if (!dcmOutputs.IsEmpty())
        s_.clkoutDcmEnabled = dcmOutputs.EqualsNoCase("TRUE");
    s_.compensation = block->GetAttributeValue(Tsy_Attr::COMPENSATION);
    if (IsDcmToPll())
        s_.compensation = "DCM2PLL";
    else if (IsPllToDcm())
        s_.compensation = "PLL2DCM";
}

void Tsy_DCMPLLGS::readPins(const Tsy_Block* block)
{
    for (int p = 0; p < PinCount; ++p) {
        const Tsy_Pin* pin = block->GetNamedPin(PinName(p));
        s_.pins[p] = pin && pin->IsActive();
    }
    // The DCM before the PLL needs the reset; the DCM after it needs LOCKED.
    if (IsDcmToPll())
        s_.pins[PinRST] = true;
    if (IsPllToDcm())
        s_.pins[PinLOCKED] = true;
}

// The feedback source is read from the attribute of the output set in use.
// A source of the list is taken in the list's spelling, whatever its case; one that earlier
// versions offered, or one of the other set's list, is replaced by the
// default with a note; anything else is kept as it is, shown as no choice,
// and refused when the page is left.
void Tsy_DCMPLLGS::readFeedback(const Tsy_Block* block)
{
    const bool dcmSet = s_.clkoutDcmEnabled;
    const StringBase stored = respelled(block->GetAttributeValue(dcmSet ? Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUTDCM
                                                                        : Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUT));
    const StringBase known = listed(stored, FeedbackSources());
    const bool otherSet = !listed(stored, valuesOf(dcmSet ? Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUT
                                                          : Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUTDCM))
                               .IsEmpty();
    if (!known.IsEmpty()) {
        s_.feedback = known;
        return;
    }
    s_.feedback = stored;
    if (!stored.IsEmpty() && !isRetiredSource(stored) && !otherSet)
        return;
    if (!stored.IsEmpty())
        IssueMessage(StringBase::Printf(dcmSet ? "The current selection of %s for the Feedback Source is no longer "
                                                 "supported.  The wizard will use the default CLKFBDCM without BUFG "
                                                 "instead."
                                               : "The current selection of %s for the Feedback Source is no longer "
                                                 "supported.  The wizard will use the default CLKFBOUT with BUFG "
                                                 "instead.",
                                        stored.c_str()),
                     false, false, false);
    s_.feedback = dcmSet ? Tsy_PllFeedback::CLKFBDCM_WITHOUT_BUFG : Tsy_PllFeedback::CLKFBOUT_WITH_BUFG;
}

// Flags and units whose text is on no list: the page reads them as one of
// its two states, which a batch run cannot show, so it refuses them.
void Tsy_DCMPLLGS::noteUnlistedFlags(const Tsy_Block* block)
{
    for (const char* attribute :
         {Tsy_Attr::TESY_ONLY_FIN1_UNITS, Tsy_Attr::TESY_ONLY_FIN2_UNITS, Tsy_Attr::TESY_ONLY_REF_JITTER_UNITS,
          Tsy_Attr::TESY_ONLY_RECONFIG_PINS, Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM, Tsy_Attr::TSY_CLKIN1_SRC_IBUFG,
          Tsy_Attr::TSY_CLKIN2_SRC_IBUFG, Tsy_Attr::TSY_CLKIN1_INPUT_BUFFER, Tsy_Attr::TSY_CLKIN2_INPUT_BUFFER}) {
        const StringBase value = block->GetAttributeValue(attribute);
        const Tsy_StrArray allowed = valuesOf(attribute);
        if (!value.IsEmpty() && !allowed.IsEmpty() && listed(value, allowed).IsEmpty())
            unlistedFlags_.emplace_back(attribute, value);
    }
}

// ---------------------------------------------------------------- the rules

void Tsy_DCMPLLGS::UpdateInputVisibility()
{
    d_.clkinUsed[0] = !s_.inputSelection.EqualsNoCase(Tsy_PllInputSelect::CLKIN2);
    d_.clkinUsed[1] = !s_.inputSelection.EqualsNoCase(Tsy_PllInputSelect::CLKIN1);
}

void Tsy_DCMPLLGS::UpdateFeedbackPins()
{
    if (IsDcmToPll()) {
        d_.clkfbOutUsed = true;
        d_.feedbackInputUsed = false;
        return;
    }
    if (IsPllToDcm()) {
        d_.clkfbOutUsed = false;
        d_.feedbackInputUsed = true;
        return;
    }
    d_.clkfbOutUsed = IsClkfboutSource(s_.feedback);
    if (!d_.clkfbOutUsed) {
        // The loop through an output needs that output.
        for (int n = 0; n < 2 * kOutputsPerSet; ++n) {
            if (s_.feedback.EqualsNoCase(kRetiredSources[n])) {
                s_.pins[n < kOutputsPerSet ? PinCLKOUT0 + n : PinCLKOUTDCM0 + n - kOutputsPerSet] = true;
                break;
            }
        }
    }
    if (s_.clkoutDcmEnabled)
        d_.feedbackInputUsed = !IsExternalSource(s_.feedback);
}

int Tsy_DCMPLLGS::countSelected(int firstPin) const
{
    int n = 0;
    for (int p = firstPin; p < firstPin + kOutputsPerSet; ++p)
        n += s_.pins[p] ? 1 : 0;
    return n;
}

// The first output of the set in use is selected only when none of that set
// is: a designer's choice survives every visit. A batch run that names no
// output at all is told so when it stores; one that switched sets gets the
// first output of the new set, as the form gives it.
void Tsy_DCMPLLGS::selectDefaultOutput(int firstPin)
{
    const int otherFirst = firstPin == PinCLKOUT0 ? PinCLKOUTDCM0 : PinCLKOUT0;
    if (countSelected(firstPin) > 0)
        return;
    if (IsBatch() && countSelected(otherFirst) == 0)
        return;
    s_.pins[firstPin] = true;
}

void Tsy_DCMPLLGS::UpdateDcmOutputOptions()
{
    d_.doSelectable = s_.reconfigPins;
    if (!s_.reconfigPins)
        s_.pins[PinDO] = false;
    if (s_.clkoutDcmEnabled) {
        const bool selectable = !IsPllToDcm();
        if (selectable)
            selectDefaultOutput(PinCLKOUTDCM0);
        d_.feedbackInputUsed = selectable ? !IsExternalSource(s_.feedback) : true;
        d_.clkfbOutUsed = false;
        for (int n = 0; n < kOutputsPerSet; ++n) {
            d_.clkoutDcmSelectable[n] = selectable;
            d_.clkoutSelectable[n] = false;
            s_.pins[PinCLKOUT0 + n] = false;
        }
        return;
    }
    selectDefaultOutput(PinCLKOUT0);
    d_.clkfbOutUsed = IsClkfboutSource(s_.feedback);
    d_.feedbackInputUsed = false;
    for (int n = 0; n < kOutputsPerSet; ++n) {
        d_.clkoutSelectable[n] = true;
        d_.clkoutDcmSelectable[n] = false;
        s_.pins[PinCLKOUTDCM0 + n] = false;
    }
}

void Tsy_DCMPLLGS::AdvancedChanged(bool clkoutDcmWasEnabled)
{
    if (s_.clkoutDcmEnabled && !clkoutDcmWasEnabled)
        s_.feedback = Tsy_PllFeedback::CLKFBDCM_WITHOUT_BUFG;
    else if (!s_.clkoutDcmEnabled && clkoutDcmWasEnabled && listed(s_.feedback, FeedbackSources()).IsEmpty())
        s_.feedback = Tsy_PllFeedback::CLKFBOUT_WITH_BUFG;
    UpdateDcmOutputOptions();
}

// -------------------------------------------------------------------- lists

const Tsy_Block* Tsy_DCMPLLGS::definitionBlock()
{
    return GetActivePLLBlk(false);
}

Tsy_StrArray Tsy_DCMPLLGS::valuesOf(const char* attribute)
{
    return ValueListOf(definitionBlock(), attribute);
}

Tsy_StrArray Tsy_DCMPLLGS::InputSelections()
{
    return valuesOf(Tsy_Attr::TESY_ONLY_CLKSEL);
}

Tsy_StrArray Tsy_DCMPLLGS::Bandwidths()
{
    return valuesOf(Tsy_Attr::BANDWIDTH);
}

Tsy_StrArray Tsy_DCMPLLGS::FeedbackSources()
{
    return valuesOf(s_.clkoutDcmEnabled ? Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUTDCM : Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUT);
}

Tsy_StrArray Tsy_DCMPLLGS::CompensationModes()
{
    return valuesOf(Tsy_Attr::COMPENSATION);
}

// Each entry of the definition is read as a "min:max" pair; the last one
// read wins.
bool Tsy_DCMPLLGS::rangeOf(const char* attribute, int& low, int& high)
{
    const Tsy_Attribute probe(attribute, StringBase(), nullptr);
    bool found = false;
    const Tsy_StrArray entries = valuesOf(attribute);
    for (const auto& entry : entries.Items())
        found = probe.GetRangeValues(entry, low, high) || found;
    return found;
}

bool Tsy_DCMPLLGS::MultiplyRange(int& low, int& high)
{
    return rangeOf(Tsy_Attr::CLKFBOUT_MULT, low, high);
}

bool Tsy_DCMPLLGS::DivideRange(int& low, int& high)
{
    return rangeOf(Tsy_Attr::DIVCLK_DIVIDE, low, high);
}

// ------------------------------------------------------------------- symbol

std::vector<Tsy_DCMPLLGS::SymbolPin> Tsy_DCMPLLGS::SymbolInputs() const
{
    const bool reconfig = s_.reconfigPins;
    // The loop always closes into CLKFBIN; REL is grounded.
    return {{" CLKIN1", d_.clkinUsed[0]},
            {" CLKIN2", d_.clkinUsed[1]},
            {" CLKFBIN", true},
            {" CLKINSEL", s_.inputSelection.EqualsNoCase(Tsy_PllInputSelect::BOTH)},
            {" RST", s_.pins[PinRST]},
            {" DADDR[4:0]", reconfig},
            {" DI[15:0]", reconfig},
            {" DWE", reconfig},
            {" DEN", reconfig},
            {" DCLK", reconfig},
            {" REL", false}};
}

std::vector<Tsy_DCMPLLGS::SymbolPin> Tsy_DCMPLLGS::SymbolOutputs() const
{
    std::vector<SymbolPin> out;
    for (int n = 0; n < kOutputsPerSet; ++n)
        out.push_back({kClkoutLabels[n], s_.pins[PinCLKOUT0 + n]});
    out.push_back({"CLKFBOUT ", d_.clkfbOutUsed});
    out.push_back({"LOCKED ", s_.pins[PinLOCKED]});
    out.push_back({"DO[15:0] ", s_.pins[PinDO]});
    out.push_back({"DRDY ", s_.reconfigPins});
    for (int n = 0; n < kOutputsPerSet; ++n)
        out.push_back({kClkoutDcmLabels[n], s_.pins[PinCLKOUTDCM0 + n]});
    out.push_back({"CLKFBDCM ", d_.feedbackInputUsed});
    return out;
}
