/*
 * Loads, checks and stores the output clock settings of the active PLL block. LoadFromBlock reads
 * the two inputs, M, D, the twelve rows, the divide range, the high/low limit and the jitter
 * constants, then runs Recompute, which builds each used row's phase and duty lists and jitter
 * text. Validate runs CheckOutputRanges and then CheckRowSettings; each issues a message and stops
 * at the first refusal. StoreToBlock writes one set of counter attributes per pair. ApplySilently
 * runs the whole sequence without widgets, and the controller calls the same methods around its
 * form.
 */
#include "pages/pll/Tsy_PLLOCS.h"

#include "port/UtStr.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_SpeedKeys.h"
#include "wizard/Tsy_Vocabulary.h"

#include <cmath>

namespace Math = Tsy_PllOutputMath;

namespace {

// Rows 0..5 are the CLKOUT outputs and 6..11 the CLKOUTDCM outputs. readRows and storePair rely on
// row n and row n + kPairs naming the same counter.
const char* const kRowNames[Tsy_PLLOCS::kRows] = {"CLKOUT0",    "CLKOUT1",    "CLKOUT2",    "CLKOUT3",
                                                  "CLKOUT4",    "CLKOUT5",    "CLKOUTDCM0", "CLKOUTDCM1",
                                                  "CLKOUTDCM2", "CLKOUTDCM3", "CLKOUTDCM4", "CLKOUTDCM5"};

// The %s takes rangeText's phrase, and the comma-separated row names follow the indent.
const char* const kRangeHead1 = "The following clock outputs' calculated Output Frequency 1 fall outside the valid %s:\n  ";
const char* const kRangeHead2 = "The following clock outputs' calculated Output Frequency 2 fall outside the valid %s:\n  ";
// Appended once after one or both range paragraphs.
const char* const kRangeTail = "\nAdjust the input frequency, the M and D values, or the CLKOUT_DIVIDE value to correct this.\n";
// Arguments in order: divide, row name, lowest and highest duty cycle, row name again, as
// CheckRowSettings passes them.
const char* const kNoDutyCycle =
    "The CLKOUT_DIVIDE value %d of %s leaves no valid duty cycle: the duty cycle would have to be at least %3.3f "
    "and at most %3.3f.  Please choose a smaller CLKOUT_DIVIDE value for %s.";
const char* const kPhaseNotOnList =
    "The phase %s of %s is not one of its allowed values for CLKOUT_DIVIDE %d: %s degrees.  Please choose one of them.";
const char* const kDutyNotOnList =
    "The duty cycle %s of %s is not one of its allowed values for CLKOUT_DIVIDE %d: %s.  Please choose one of them.";
// Filled with the row name and JitterReason's text by reportMissingJitter.
const char* const kNoJitterFigure = "The jitter of %s is not estimated: %s.";


// Trimmed so that stray spaces do not defeat comparisons such as select != "0" or
// EqualsNoCase("MHZ").
StringBase value(const Tsy_Block* block, const StringBase& name)
{
    StringBase v = block->GetAttributeValue(name);
    v.Trim();
    return v;
}

// v starts at 0, and ParseInt's success is not checked, so the result is whatever ParseInt leaves
// in v.
int intValue(const Tsy_Block* block, const char* name)
{
    int v = 0;
    UT_STR::ParseInt(value(block, name), v);
    return v;
}

// Text that does not parse gives 0. Parsed values are clamped to plus or minus 1e30 before the
// float cast, so "1e40" becomes 1e30 rather than an infinity.
float floatOf(const StringBase& text)
{
    double v = 0;
    if (!UT_STR::ParseDouble(text, v))
        return 0.0f;
    const double limit = 1e30;
    return static_cast<float>(v > limit ? limit : v < -limit ? -limit : v);
}

// Fills the counter number n into an attribute-name pattern that takes one %d.
StringBase pairName(const char* pattern, int n)
{
    return StringBase::Printf(pattern, n);
}

// Two texts of the same list value: "0" and "0.000", ".5" and "0.500".
bool sameValue(const StringBase& a, const StringBase& b)
{
    double x = 0, y = 0;
    if (!UT_STR::ParseDouble(a, x) || !UT_STR::ParseDouble(b, y))
        return a.EqualsNoCase(b);
    // Numbers compare after rounding to three decimals: ".5" and "0.500" both print as "0.500" and
    // match. Text that does not parse falls back to a case-insensitive comparison.
    return StringBase::Printf("%3.3f", x) == StringBase::Printf("%3.3f", y);
}

// Returns a pointer to the list's own entry, so callers adopt the list's spelling of a value. Null
// when nothing matches. The pointer stays valid only while the list is not refilled.
const StringBase* findOnList(const std::vector<StringBase>& list, const StringBase& v)
{
    for (const auto& item : list)
        if (sameValue(item, v))
            return &item;
    return nullptr;
}

// "a to b in steps of s", or the one value of a list of one.
StringBase allowedText(const std::vector<StringBase>& list, double step)
{
    if (list.empty())
        return "none";
    if (list.size() == 1)
        return list.front();
    // For phases the step is 360 / (8 * divide); for example, divide 4 gives 11.25, printed by
    // %.6g as "11.25".
    return StringBase::Printf("%s to %s in steps of %.6g", list.front().c_str(), list.back().c_str(), step);
}

} // namespace

Tsy_PLLOCS::Tsy_PLLOCS(Tsy_DCMwiz* wizard, int instNum) : Tsy_DCMwizPage(wizard, instNum) {}

Tsy_PLLOCS::~Tsy_PLLOCS()
{
    DestroyController();
}

const char* Tsy_PLLOCS::RowName(int row)
{
    // An index outside 0..kRows-1 gives an empty name instead of reading past the table.
    return row >= 0 && row < kRows ? kRowNames[row] : "";
}

// The batch path: load, report each used row that has no jitter estimate, then store only if every
// check passes. KeepSelectionsOnLists is not called here, so loaded selections are checked as they
// stand.
bool Tsy_PLLOCS::ApplySilently()
{
    if (!LoadFromBlock())
        return false;
    reportMissingJitter();
    return Validate() && StoreToBlock();
}

// ------------------------------------------------------------------ load

bool Tsy_PLLOCS::LoadFromBlock()
{
    // The block is asked for only when wizard data exists. With no block this returns false before
    // any member is touched, so the previous load's values remain.
    Tsy_Block* block = GetWizData() ? GetActivePLLBlk(true) : nullptr;
    if (!block)
        return false;
    readInputs(block);
    // M and D must be read before readJitterConstants and Recompute, which derive the VCO from
    // them.
    m_ = intValue(block, Tsy_Attr::CLKFBOUT_MULT);
    d_ = intValue(block, Tsy_Attr::DIVCLK_DIVIDE);
    readRows(block);
    readDivideRange(block);
    Tsy_SpeedData* speed = GetSpeedData();
    // Without speed data the limit is 0, and that 0 is what DutyList and DutyCycleLimits receive.
    maxHighLow_ = speed ? speed->GetSpeedValue(Tsy_SpeedKey::PLL_O_MAX_HT_LT) : 0.0f;
    // Needs the inputs, M and D already read, because it tests the VCO of jitterInput().
    readJitterConstants(block);
    Recompute();
    return true;
}

void Tsy_PLLOCS::readInputs(Tsy_Block* block)
{
    // "0" leaves only CLKIN1 in use and "1" only CLKIN2. Any other value, empty included, marks
    // both inputs used.
    StringBase select = value(block, Tsy_Attr::TESY_ONLY_CLKSEL);
    inputs_[0].used = select != "0";
    inputs_[1].used = select != "1";
    readInput(block, 0, Tsy_Attr::CLKIN1_PERIOD, Tsy_Attr::TESY_ONLY_CLKIN1_VALUE, Tsy_Attr::TESY_ONLY_FIN1_UNITS);
    readInput(block, 1, Tsy_Attr::CLKIN2_PERIOD, Tsy_Attr::TESY_ONLY_CLKIN2_VALUE, Tsy_Attr::TESY_ONLY_FIN2_UNITS);
}

void Tsy_PLLOCS::readInput(Tsy_Block* block, int input, const char* period, const char* text, const char* units)
{
    Input& in = inputs_[input];
    // The frequency is first derived from the period. Any units other than MHZ, empty included,
    // mean the input was typed as a period.
    in.period = floatOf(value(block, period));
    in.freq = Tsy_SpeedData::PeriodToFreq(in.period);
    in.text = value(block, text);
    in.ns = !value(block, units).EqualsNoCase("MHZ");
    // When typed in MHz, the typed text replaces the frequency derived from the period.
    if (!in.ns)
        in.freq = floatOf(in.text);
    // A negative or non-finite frequency becomes 0, so every figure derived from it sees no input
    // frequency.
    if (!std::isfinite(in.freq) || in.freq < 0.0f)
        in.freq = 0.0f;
}

void Tsy_PLLOCS::readRows(Tsy_Block* block)
{
    for (int r = 0; r < kRows; ++r) {
        Row& row = rows_[r];
        const Tsy_Pin* pin = block->GetNamedPin(kRowNames[r]);
        // A row counts as used only when its pin exists and is active.
        row.used = pin && pin->IsActive();
        const int n = r % kPairs;
        // An older design keeps a CLKOUTDCM counter's own values; the
        // counter is shared, so the CLKOUT values stand in for them.
        auto read = [&](const char* outPattern, const char* dcmPattern) {
            // A CLKOUTDCM row first reads its own attribute and falls back to the CLKOUT attribute
            // of the same counter. A CLKOUT row reads its own directly.
            StringBase v = r >= kPairs ? value(block, pairName(dcmPattern, n)) : StringBase();
            return v.IsEmpty() ? value(block, pairName(outPattern, n)) : v;
        };
        StringBase divide = read(Tsy_Attr::CLKOUT_N_DIVIDE, Tsy_Attr::CLKOUTDCM_N_DIVIDE);
        int parsed = 0;
        // rows_ persists across loads, so an empty attribute keeps the value from the last load,
        // or 8 on the first. Unparsable text sets 0, which CheckRowSettings passes over.
        if (!divide.IsEmpty())
            row.divide = UT_STR::ParseInt(divide, parsed) ? parsed : 0;
        StringBase phase = read(Tsy_Attr::CLKOUT_N_PHASE, Tsy_Attr::CLKOUTDCM_N_PHASE);
        if (!phase.IsEmpty())
            row.phase = phase;
        StringBase duty = read(Tsy_Attr::CLKOUT_N_DUTY_CYCLE, Tsy_Attr::CLKOUTDCM_N_DUTY_CYCLE);
        if (!duty.IsEmpty())
            row.duty = duty;
        // A used row with divide 1 always gets duty "0.500", whatever was stored.
        if (row.used && row.divide == 1)
            row.duty = "0.500";
    }
}

void Tsy_PLLOCS::readDivideRange(Tsy_Block* block)
{
    // Defaults of 1..128 hold unless an entry parses. Entries look like "low:high"; a later valid
    // entry overrides an earlier one. Entries with nothing before the colon, or with low > high,
    // are skipped.
    divideLow_ = 1;
    divideHigh_ = 128;
    const Tsy_StrArray ranges = ValueListOf(block, Tsy_Attr::TSY_CLKOUT_DIVIDE_DEFAULT);
    for (const auto& entry : ranges.Items()) {
        int colon = entry.GetIndexOfString(":");
        int low = 0, high = 0;
        if (colon > 0 && UT_STR::ParseInt(entry.Left(static_cast<size_t>(colon)), low) &&
            UT_STR::ParseInt(entry.Mid(static_cast<size_t>(colon) + 1), high) && low <= high) {
            divideLow_ = low;
            divideHigh_ = high;
        }
    }
}

void Tsy_PLLOCS::GetDivideRange(int& low, int& high) const
{
    low = divideLow_;
    high = divideHigh_;
}

// The constants are read once a load: the speed data names a missing one
// each time it is asked, and the estimate is redone on every keystroke.
void Tsy_PLLOCS::readJitterConstants(Tsy_Block* block)
{
    // Reset first, so an early return leaves no constants from an earlier load.
    constants_ = Math::JitterConstants();
    refJitter_ = floatOf(value(block, Tsy_Attr::REF_JITTER));
    Tsy_SpeedData* speed = GetSpeedData();
    // Without a VCO there is no estimate, and nothing to ask the speed data.
    if (!speed || !(Math::VcoFrequency(jitterInput(), m_, d_) > 0.0f))
        return;
    StringBase bandwidth = value(block, Tsy_Attr::BANDWIDTH);
    // An empty bandwidth reads as LOW and OPTIMIZED as HIGH; anything else is used in upper case,
    // so "high" becomes "HIGH".
    const char* key = bandwidth.IsEmpty() ? "LOW" : bandwidth.EqualsNoCase("OPTIMIZED") ? "HIGH" : nullptr;
    StringBase bw = key ? StringBase(key) : bandwidth.Upper();
    // Slot i receives the i-th key of kPllJitterConstants, so the two orders must match.
    float* const constantSlots[] = {&constants_.k1, &constants_.k2, &constants_.k3, &constants_.k4,
                            &constants_.k5, &constants_.k6, &constants_.k7, &constants_.k12};
    // complete stays true only if every factor read is finite.
    constants_.complete = true;
    int i = 0;
    for (int k : Tsy_SpeedKey::kPllJitterConstants) {
        float v = speed->GetFactor(StringBase::Printf(Tsy_SpeedKey::PLL_JITTER_KN, m_, bw.c_str(), k));
        *constantSlots[i++] = v;
        constants_.complete = constants_.complete && std::isfinite(v);
    }
}

// ------------------------------------------------------------------ figures

float Tsy_PLLOCS::Vco(int input) const
{
    // An index outside 0..1, or an unused input, gives 0.
    if (input < 0 || input > 1 || !inputs_[input].used)
        return 0.0f;
    return Math::VcoFrequency(inputs_[input].freq, m_, d_);
}

StringBase Tsy_PLLOCS::OutputText(int row, int input) const
{
    // The input's ns flag decides whether the output is shown as a period or as a frequency.
    return Math::OutputText(Vco(input), rows_[row].divide, inputs_[input].ns);
}

StringBase Tsy_PLLOCS::InputLabel(int input) const
{
    static const char* const kLabels[2][2] = {
        {"CLKIN1 Input Frequency: %s MHz", "CLKIN1 Input Frequency: %s ns"},
        {"CLKIN2 Input Frequency: %s MHz", "CLKIN2 Input Frequency: %s ns"}};
    // Any index other than 1 gives the CLKIN1 label. The typed text is shown as typed, with the
    // unit it was typed in.
    const int k = input == 1 ? 1 : 0;
    return StringBase::Printf(kLabels[k][inputs_[k].ns ? 1 : 0], inputs_[k].text.c_str());
}

void Tsy_PLLOCS::Recompute()
{
    // Neither step touches a row's phase or duty selection; KeepSelectionsOnLists does that
    // separately.
    computeLists();
    computeJitter();
}

void Tsy_PLLOCS::computeLists()
{
    for (Row& row : rows_) {
        // Lists are cleared before the used test, so an unused row never keeps stale lists.
        row.phases.clear();
        row.duties.clear();
        if (!row.used)
            continue;
        row.phases = Math::PhaseList(row.divide);
        row.duties = Math::DutyList(row.divide, maxHighLow_);
    }
}

// The larger input clock when both are in use: the worse case of the two.
float Tsy_PLLOCS::jitterInput() const
{
    // For example, inputs of 100 and 200 MHz give 200. With neither input used, CLKIN1's frequency
    // is returned.
    if (inputs_[0].used && inputs_[1].used)
        return std::max(inputs_[0].freq, inputs_[1].freq);
    return inputs_[1].used && !inputs_[0].used ? inputs_[1].freq : inputs_[0].freq;
}

void Tsy_PLLOCS::computeJitter()
{
    for (Row& row : rows_) {
        // Unused rows keep the jitter text and failure from their last computation.
        if (!row.used)
            continue;
        float jitter = 0;
        Math::JitterFailure failure =
            Math::EstimateJitter(constants_, jitterInput(), m_, d_, refJitter_, row.divide, jitter);
        // The failure is kept beside the text so that HasJitter, reportMissingJitter and storePair
        // can tell an estimate from a reason.
        row.jitterFailure = failure;
        row.jitter = Math::JitterText(failure, jitter);
    }
}

void Tsy_PLLOCS::reportMissingJitter()
{
    for (int r = 0; r < kRows; ++r)
        if (rows_[r].used && !rows_[r].HasJitter()) {
            StringBase reason = Math::JitterReason(rows_[r].jitterFailure);
            IssueMessage(StringBase::Printf(kNoJitterFigure, kRowNames[r], reason.c_str()), false, false, false);
        }
}

void Tsy_PLLOCS::KeepSelectionsOnLists(int r)
{
    Row& row = rows_[r];
    // The phase takes the list's spelling of itself. If it is no longer listed, it becomes "0"
    // when "0" is listed; otherwise it is left unchanged, and CheckRowSettings will refuse it.
    if (const StringBase* p = findOnList(row.phases, row.phase))
        row.phase = *p;
    else if (const StringBase* zero = findOnList(row.phases, "0"))
        row.phase = *zero;
    if (const StringBase* d = findOnList(row.duties, row.duty)) {
        row.duty = *d;
        return;
    }
    // best starts at 2.0, above any distance from 0.5, so the first item always becomes the
    // choice. Strict < keeps the earlier of two ties: with 0.4375 and 0.5625, 0.4375 wins. An
    // empty list leaves the duty as it was.
    double best = 2.0;
    for (const auto& item : row.duties) {
        double v = floatOf(item);
        if (std::fabs(v - 0.5) < best) {
            best = std::fabs(v - 0.5);
            row.duty = item;
        }
    }
}

// ------------------------------------------------------------------ checks

bool Tsy_PLLOCS::Validate()
{
    // Short-circuits, so row settings are checked only when the ranges pass, and at most one
    // refusal message is issued.
    return CheckOutputRanges() && CheckRowSettings();
}

bool Tsy_PLLOCS::rangeLimits(float& maxFreq, StringBase& minPeriod) const
{
    Tsy_DCMwiz* wizard = GetDCMWiz();
    // Without a wizard, empty grade and device are passed on.
    StringBase grade = wizard ? wizard->GetSpeedGrade() : StringBase();
    StringBase device = wizard ? wizard->GetDeviceNoPrefix() : StringBase();
    return Math::OutputLimits(grade, device, maxFreq, minPeriod);
}

StringBase Tsy_PLLOCS::rangeText(int input, float maxFreq, const StringBase& minPeriod) const
{
    // The upper bound of the period range and the lower bound of the frequency range are fixed in
    // these texts; maxFreq is printed with %g, so 450 shows as "450".
    if (inputs_[input].ns)
        return StringBase::Printf("period range of %s to 320 ns", minPeriod.c_str());
    return StringBase::Printf("frequency range of 3.125 to %s MHz", StringBase::Printf("%g", maxFreq).c_str());
}

// The used rows whose output frequency of the input lies outside the range.
// With definedOnly only rows without a frequency at all are named: a
// counter that cannot divide, or an input or M or D that gives no VCO.
StringBase Tsy_PLLOCS::failingRows(int input, float maxFreq, bool definedOnly) const
{
    StringBase names;
    if (!inputs_[input].used)
        return names;
    for (int r = 0; r < kRows; ++r) {
        if (!rows_[r].used)
            continue;
        // The frequency is read back from the same text the form shows, so the check judges the
        // displayed figure. Anything not above 0, NaN included, counts as undefined.
        const float f = Math::FrequencyOfText(OutputText(r, input));
        const bool undefined = !(f > 0.0f);
        const bool outside = undefined || f < Math::kLowestOutputMhz || f > maxFreq;
        // With definedOnly, every row that has a frequency is skipped whatever its value.
        if (definedOnly ? !undefined : !outside)
            continue;
        if (!names.IsEmpty())
            names += ", ";
        names += kRowNames[r];
    }
    return names;
}

bool Tsy_PLLOCS::CheckOutputRanges()
{
    float maxFreq = 0;
    StringBase minPeriod;
    // Without a speed grade the range is not known and not checked; an
    // output with no frequency at all is refused all the same.
    const bool graded = rangeLimits(maxFreq, minPeriod);
    const StringBase names1 = failingRows(0, maxFreq, !graded);
    const StringBase names2 = failingRows(1, maxFreq, !graded);
    if (names1.IsEmpty() && names2.IsEmpty())
        return true;
    StringBase text;
    // Both inputs' failures go into one message, separated by a blank line.
    if (!names1.IsEmpty())
        text = StringBase::Printf(kRangeHead1, rangeText(0, maxFreq, minPeriod).c_str()) + names1;
    if (!names2.IsEmpty()) {
        if (!text.IsEmpty())
            text += "\n\n";
        text += StringBase::Printf(kRangeHead2, rangeText(1, maxFreq, minPeriod).c_str()) + names2;
    }
    text += kRangeTail;
    // Issued with all three flags set, unlike the row messages of CheckRowSettings.
    IssueMessage(text, true, true, true);
    return false;
}

bool Tsy_PLLOCS::CheckRowSettings()
{
    for (int r = 0; r < kRows; ++r) {
        const Row& row = rows_[r];
        // Rows with divide below 1, such as an unparsable stored divide, are not checked here.
        if (!row.used || row.divide < 1)
            continue;
        const char* name = kRowNames[r];
        Math::DutyLimits limits;
        Math::DutyCycleLimits(row.divide, maxHighLow_, limits);
        // The empty duty list is tested first, so a divide that allows no duty cycle is reported
        // as such rather than as an unlisted duty.
        if (row.duties.empty()) {
            IssueMessage(StringBase::Printf(kNoDutyCycle, row.divide, name, static_cast<double>(limits.lowest),
                                            static_cast<double>(limits.highest), name),
                         true, false, false);
            return false;
        }
        if (!findOnList(row.phases, row.phase)) {
            // For example, divide 8 gives a step of 360 / 64 = 5.625 degrees.
            StringBase allowed = allowedText(row.phases, 360.0 / (8.0 * row.divide));
            IssueMessage(StringBase::Printf(kPhaseNotOnList, row.phase.c_str(), name, row.divide, allowed.c_str()),
                         true, false, false);
            return false;
        }
        if (!findOnList(row.duties, row.duty)) {
            StringBase allowed = allowedText(row.duties, static_cast<double>(limits.step));
            IssueMessage(StringBase::Printf(kDutyNotOnList, row.duty.c_str(), name, row.divide, allowed.c_str()),
                         true, false, false);
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------------ store

bool Tsy_PLLOCS::StoreToBlock()
{
    // The same block lookup as LoadFromBlock. With no block, nothing is written and the result is
    // false.
    Tsy_Block* block = GetWizData() ? GetActivePLLBlk(true) : nullptr;
    if (!block)
        return false;
    for (int n = 0; n < kPairs; ++n)
        storePair(block, n);
    return true;
}

// The pair shares one counter: only the CLKOUT attributes carry it, from the
// CLKOUT row when that output is used and from the CLKOUTDCM row otherwise.
void Tsy_PLLOCS::storePair(Tsy_Block* block, int n)
{
    const StringBase divide = pairName(Tsy_Attr::CLKOUT_N_DIVIDE, n);
    const StringBase phase = pairName(Tsy_Attr::CLKOUT_N_PHASE, n);
    const StringBase duty = pairName(Tsy_Attr::CLKOUT_N_DUTY_CYCLE, n);
    const StringBase jitterOut = StringBase::Printf(Tsy_Attr::TSY_PLL_EST_JITTER_OUTPUT, kRowNames[n]);
    const StringBase jitterDcm = StringBase::Printf(Tsy_Attr::TSY_PLL_EST_JITTER_OUTPUT, kRowNames[n + kPairs]);
    const Row& out = rows_[n];
    const Row& dcm = rows_[n + kPairs];
    if (!out.used && !dcm.used) {
        block->SetAttributeIsActive(divide, false);
        block->SetAttributeIsActive(phase, false);
        block->SetAttributeIsActive(duty, false);
        block->RemoveAttribute(jitterOut);
    } else {
        // When both rows of a pair are used, the CLKOUT row's settings win.
        const Row& row = out.used ? out : dcm;
        // An output used again after a time unused takes its counter back
        // into the netlist: AddAttribute makes the values active.
        if (row.HasJitter())
            block->AddAttribute(out.used ? jitterOut : jitterDcm, row.jitter);
        else
            block->RemoveAttribute(out.used ? jitterOut : jitterDcm);
        // onBack stores without Validate, so an unlisted phase or duty can reach this point and is
        // then written as the row holds it.
        const StringBase* listedPhase = findOnList(row.phases, row.phase);
        const StringBase* listedDuty = findOnList(row.duties, row.duty);
        block->AddAttribute(phase, listedPhase ? *listedPhase : row.phase);
        block->AddAttribute(duty, listedDuty ? *listedDuty : row.duty);
        // Only the jitter attribute of the row that supplied the values is kept; the other row's
        // is removed.
        block->RemoveAttribute(out.used ? jitterDcm : jitterOut);
        block->AddAttribute(divide, StringBase::Printf("%d", row.divide));
    }
    // The CLKOUTDCM copies are removed on every path, so the next readRows falls back to the
    // CLKOUT attributes of the counter.
    block->RemoveAttribute(pairName(Tsy_Attr::CLKOUTDCM_N_DIVIDE, n));
    block->RemoveAttribute(pairName(Tsy_Attr::CLKOUTDCM_N_PHASE, n));
    block->RemoveAttribute(pairName(Tsy_Attr::CLKOUTDCM_N_DUTY_CYCLE, n));
}
