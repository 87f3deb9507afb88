#include "pages/dcm/Tsy_JitterDlg.h"

#include "jitter/Tsy_JitCalcHF.h"
#include "jitter/Tsy_JitCalcLF.h"
#include "port/UtStr.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Family.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_SpeedKeys.h"
#include "wizard/Tsy_Vocabulary.h"

#include <climits>
#include <cmath>

namespace {

const char* const kNoSpeedData = "Unable to access speedsfile. (Bad speedsfile pointer)";
const char* const kEnterOutput = "Please enter an output frequency to continue.";
const char* const kOutputNotInRange =
    "The output frequency is not within the valid range.  Please enter a new value for the output frequency.";
const char* const kDerivedMOutOfRange =
    "The specified output frequency generates the value M = %d.  This value is not within the valid range 2 - 32.  "
    "Please enter a new output frequency or specify M and D values.";
const char* const kDerivedDOutOfRange =
    "The specified output frequency generates the value D = %d.  This value is not within the valid range 1 - 32.  "
    "Please enter a new output frequency or specify M and D values.";
const char* const kTypedMOutOfRange =
    "The Multiply (M) value must be within the range %d - %d.  Please choose a new value.";
const char* const kTypedDOutOfRange =
    "The Divide (D) value must be within the range %d - %d.  Please choose a new value.";
const char* const kMAndDOutputNotInRange =
    "The specified M and D values generate the output frequency %3.3f %s which is not within the valid output "
    "frequency range.  Please enter new M and D values or specify a new output frequency.";
const char* const kInvalidOutput =
    "Invalid output frequency.  Please check your output frequency or your M and D values before continuing.";
const char* const kLowFoutMisfit =
    "The specified input clock frequency is in Low Frequency mode. So your output frequency must also be in the Low "
    "Frequency range.  Either change your input or output clock frequency to correct this.";
const char* const kLowMAndDMisfit =
    "The specified input clock frequency, which is in Low Frequency mode, restricts your output frequency to LOW "
    "frequency range.  Either change your input clock frequency or your M/D value to correct this.";
const char* const kHighFoutMisfit =
    "The specified input clock frequency is in High Frequency mode. So your output frequency must also be in the High "
    "Frequency range.  Either change your input or output clock frequency to correct this.";
const char* const kHighMAndDMisfit =
    "The specified input clock frequency, which is in High Frequency mode, restricts your output frequency to HIGH "
    "frequency range.  Either change your input clock frequency or your M/D value to correct this.";
const char* const kMembra3eSteppingNote =
    "The Output Clock Frequency correctly falls within the Membra3E Stepping 1 valid range.  However, the Output "
    "Clock Frequency does not fall within the valid Membra3E Stepping 0 range.";
const char* const kCascadingLimit =
    "For cascading in series, only low frequency mode is allowed.  Additionally, when DCM_INST1 input clock "
    "frequency is greater than 50 MHz, and both DCM are used to multiply the frequency (CLK2X or CLKFX), the "
    "DCM_INST2 output frequency is limited to 1/2 of the maximum frequency range.\n\n.  The valid CLKIN frequency "
    "for DCM_INST2 in this configuration is %s - %s %s.";
const char* const kStoredMOutOfRange =
    "M value must be within the allowable range %d - %d.  Please set this value accordingly before continuing.";
const char* const kStoredDOutOfRange =
    "D value must be within the allowable range %d - %d.  Please set this value accordingly before continuing.";

// A frequency as a whole number: the fraction dropped, and a value no int can
// hold (a hand-written design may give anything) pinned to the int range.
int truncated(double v)
{
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// D doubled without overflowing; such a D fails the range check anyway.
int doubled(int v)
{
    if (v > INT_MAX / 2)
        return INT_MAX;
    if (v < INT_MIN / 2)
        return INT_MIN;
    return v * 2;
}

// The float the calculators take, finite whatever the double was.
float toFloat(double v)
{
    const double limit = 1e30;
    return static_cast<float>(v > limit ? limit : v < -limit ? -limit : v);
}

double periodOf(double mhz)
{
    return mhz > 0.0 ? 1000.0 / mhz : 0.0;
}

bool isTrue(const StringBase& v)
{
    return v.EqualsNoCase("TRUE");
}

StringBase trimmed(StringBase s)
{
    s.Trim();
    return s;
}

} // namespace

Tsy_JitterDlg::Tsy_JitterDlg(Tsy_DCMwiz* wizard, int instNum)
    : Tsy_DCMwizPage(wizard, instNum), calcLF_(std::make_unique<Tsy_JitCalcLF>(wizard)),
      calcHF_(std::make_unique<Tsy_JitCalcHF>(wizard))
{
}

Tsy_JitterDlg::~Tsy_JitterDlg()
{
    DestroyController();
}

bool Tsy_JitterDlg::runningSilently() const
{
    return silentRun_ || IsBatch();
}

void Tsy_JitterDlg::message(const StringBase& text, bool show)
{
    if (show)
        IssueMessage(text, true, false, false);
}

bool Tsy_JitterDlg::ApplySilently()
{
    Tsy_SpeedData* speed = GetSpeedData();
    bool wasQuiet = speed && speed->IsQuiet();
    if (speed)
        speed->SetQuiet(true);
    silentRun_ = true;
    // Loading calculates without messages; the store calculates again and
    // reports what stops it, so a refused configuration is never written as
    // if it were sound.
    bool ok = LoadFromBlock();
    // Loading stays quiet, but a run that cannot compute must say so.
    if (!ok && !GetSpeedData())
        IssueMessage(kNoSpeedData, true, false, false);
    ok = ok && StoreToBlock(true);
    silentRun_ = false;
    if (speed)
        speed->SetQuiet(wasQuiet);
    return ok;
}

double Tsy_JitterDlg::EffectiveInputMhz(const Tsy_Block* block)
{
    if (!block)
        return 0.0;
    StringBase text = trimmed(block->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE));
    if (text.IsEmpty())
        return periodOf(UT_STR::AToF(block->GetAttributeValue(Tsy_Attr::CLKIN_PERIOD)));
    double v = UT_STR::AToF(text);
    bool ns = !block->GetAttributeValue(Tsy_Attr::FIN_UNITS).EqualsNoCase("MHZ");
    double f = ns ? periodOf(v) : v;
    if (isTrue(block->GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2)))
        f /= 2.0;
    return f;
}

bool Tsy_JitterDlg::LoadFromBlock()
{
    hasResult_ = false;
    const bool show = !runningSilently();
    Tsy_Block* block = GetActiveDCMBlk(GetInstNum(), show);
    if (!block)
        return false;

    // The input clock as General Setup left it.
    finUnits_ = block->GetAttributeValue(Tsy_Attr::FIN_UNITS).EqualsNoCase("MHZ") ? UnitsMHz : UnitsNs;
    divideBy2_ = isTrue(block->GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2));
    clkinPeriod_ = block->GetAttributeValue(Tsy_Attr::CLKIN_PERIOD);
    finText_ = trimmed(block->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE));
    if (finText_.IsEmpty()) {
        // Only the period at the DCM is known: show the input as entered.
        double period = UT_STR::AToF(clkinPeriod_);
        double shown = finUnits_ == UnitsMHz ? periodOf(period) * (divideBy2_ ? 2.0 : 1.0)
                                             : period / (divideBy2_ ? 2.0 : 1.0);
        finText_ = StringBase::Printf("%3.3f", shown);
    }
    finMhz_ = EffectiveInputMhz(block);
    performanceMode_ = block->GetAttributeValue(Tsy_Attr::DCM_PERFORMANCE_MODE);
    StringBase outputs = block->GetAttributeValue(Tsy_Attr::TSY_CLK_OUTPUT_TYPE);
    outputType_ = outputs.EqualsNoCase("DLL_AND_FX") ? OutBoth
                  : outputs.EqualsNoCase("DLL")      ? OutDll
                  : outputs.EqualsNoCase("FX")       ? OutFx
                                                     : OutNone;

    if (!GetSpeedData()) {
        message(kNoSpeedData, show);
        return false;
    }

    inputType_ = block->GetAttributeValue(Tsy_Attr::JITTER_INPUT_TYPE).EqualsNoCase("FOUT_STR") ? InputOutputFrequency
                                                                                              : InputMAndD;
    foutUnits_ = block->GetAttributeValue(Tsy_Attr::FOUT_UNITS).EqualsNoCase("MHZ") ? UnitsMHz : UnitsNs;
    loadRanges();
    foutText_ = block->GetAttributeValue(Tsy_Attr::FOUT_VALUE);
    mText_ = block->GetAttributeValue(Tsy_Attr::M_VALUE);
    dText_ = block->GetAttributeValue(Tsy_Attr::D_VALUE);
    StringBase dfs = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_VALID_DFS_MODE);
    allowedDfs_ = dfs.EqualsNoCase("BOTH") ? DfsBoth : dfs.EqualsNoCase("HIGH") ? DfsHigh : DfsLow;

    // The synthesizer's entries matter only while one of its outputs is in
    // use; a DLL design is not interrupted by them.
    Calculate(show && usesSynthesizerOutputs());
    return true;
}

bool Tsy_JitterDlg::loadRanges()
{
    Tsy_SpeedData* speed = GetSpeedData();
    if (!speed)
        return false;
    // The generic keys follow the block's performance mode on the families
    // that have one, as General Setup classified the input.
    if (Tsy_Family::IsGeneration45(GetFamily()))
        speed->SetPerformanceMode(performanceMode_.EqualsNoCase("MAX_SPEED") ? Tsy_SpeedData::MaxSpeed
                                                                            : Tsy_SpeedData::MaxRange);
    namespace Key = Tsy_SpeedKey;
    foutLow_ = {speed->GetSpeedValue(Key::CLKOUT_FX_LF_MIN), speed->GetSpeedValue(Key::CLKOUT_FX_LF_MAX)};
    foutHigh_ = {speed->GetSpeedValue(Key::CLKOUT_FX_HF_MIN), speed->GetSpeedValue(Key::CLKOUT_FX_HF_MAX)};
    finLow_ = {speed->GetSpeedValue(Key::SYNTH_CLKIN_LF_MIN), speed->GetSpeedValue(Key::SYNTH_CLKIN_LF_MAX)};
    finHigh_ = {speed->GetSpeedValue(Key::SYNTH_CLKIN_HF_MIN), speed->GetSpeedValue(Key::SYNTH_CLKIN_HF_MAX)};
    return true;
}

void Tsy_JitterDlg::SetOutputUnits(Units units)
{
    if (units == foutUnits_)
        return;
    foutUnits_ = units;
    double v = UT_STR::AToF(trimmed(foutText_));
    if (v > 0.0)
        foutText_ = StringBase::Printf("%g", 1000.0 / v);
}

Tsy_JitterDlg::Suggestion Tsy_JitterDlg::NearestLegalMD() const
{
    Suggestion best;
    if (hasResult_ || inputType_ != InputOutputFrequency || !(finMhz_ > 0.0))
        return best;
    double typed = 0.0;
    if (!UT_STR::ParseDouble(trimmed(foutText_), typed) || !(typed > 0.0))
        return best;
    const double wanted = foutUnits_ == UnitsNs ? periodOf(typed) : typed;
    for (int d = kMinD; d <= kMaxD; ++d)
        for (int m = kMinM; m <= kMaxM; ++m) {
            const double fout = finMhz_ * m / d;
            // Only in a mode General Setup allowed for this input.
            const bool low = (allowedDfs_ & DfsLow) && foutLow_.Contains(fout);
            const bool high = (allowedDfs_ & DfsHigh) && foutHigh_.Contains(fout);
            if (!low && !high)
                continue;
            // The smallest D wins a tie: the same ratio with less jitter.
            if (best.found && std::fabs(fout - wanted) >= std::fabs(best.foutMhz - wanted))
                continue;
            best = {true, m, d, fout, (fout - wanted) / wanted * 1e6};
        }
    return best;
}

bool Tsy_JitterDlg::UseSuggestion(const Suggestion& s, bool show)
{
    if (!s.found)
        return false;
    inputType_ = InputMAndD;
    mText_ = StringBase::Printf("%d", s.m);
    dText_ = StringBase::Printf("%d", s.d);
    return Calculate(show);
}

bool Tsy_JitterDlg::Calculate(bool show)
{
    hasResult_ = false;
    synthMode_ = SynthNone;
    if (!GetSpeedData()) {
        message(kNoSpeedData, show);
        return false;
    }
    loadRanges();
    bool derived = inputType_ == InputOutputFrequency ? deriveFromOutput(show) : deriveFromMAndD(show);
    return derived && finishDerivation(show);
}

bool Tsy_JitterDlg::deriveFromOutput(bool show)
{
    StringBase text = trimmed(foutText_);
    if (text.IsEmpty()) {
        if (!runningSilently()) {
            message(kEnterOutput, show);
            return false;
        }
        // 200 MHz, in the units the output is read in.
        text = foutUnits_ == UnitsNs ? "5" : "200";
        foutText_ = text;
    }
    double typed = UT_STR::AToF(text);
    double fout = foutUnits_ == UnitsNs ? periodOf(typed) : typed;
    if (!foutLow_.Contains(fout) && !foutHigh_.Contains(fout)) {
        message(kOutputNotInRange, show);
        return false;
    }

    const double fin = finMhz_;
    int m = 0;
    int d = 0;
    if (fout >= kMinM && fout <= kMaxM && fin >= kMinD && fin <= kMaxD) {
        // Small enough to be M and D themselves; CLKFX takes whole numbers.
        m = truncated(fout);
        d = truncated(fin);
    } else {
        int a = truncated(fout);
        int b = truncated(fin);
        // A frequency below 1 MHz has no whole-number ratio to reduce.
        if (a < 1 || b < 1) {
            message(kOutputNotInRange, show);
            return false;
        }
        Tsy_SpeedData::ReduceRatio(a, b, m, d);
    }
    if (m == 1) {
        m = 2;
        d = doubled(d);
    }
    if (m < kMinM || m > kMaxM) {
        message(StringBase::Printf(kDerivedMOutOfRange, m), show);
        return false;
    }
    if (d < kMinD || d > kMaxD) {
        message(StringBase::Printf(kDerivedDOutOfRange, d), show);
        return false;
    }
    resultM_ = m;
    resultD_ = d;
    // The entry keeps what the designer asked for: the output made from it
    // is shown apart, and deriving again from it (a store after a load, a
    // saved design generated again) gives the same M and D.
    resultFout_ = static_cast<double>(m) / d * fin;
    return true;
}

bool Tsy_JitterDlg::deriveFromMAndD(bool show)
{
    int m = UT_STR::AToI(trimmed(mText_));
    int d = UT_STR::AToI(trimmed(dText_));
    if (m == 1) {
        m = 2;
        d = doubled(d);
    }
    // The entries show the whole numbers the synthesizer works with.
    mText_ = StringBase::Printf("%d", m);
    dText_ = StringBase::Printf("%d", d);
    if (m < kMinM || m > kMaxM) {
        message(StringBase::Printf(kTypedMOutOfRange, kMinM, kMaxM), show);
        return false;
    }
    if (d < kMinD || d > kMaxD) {
        message(StringBase::Printf(kTypedDOutOfRange, kMinD, kMaxD), show);
        return false;
    }
    int rm = m;
    int rd = d;
    Tsy_SpeedData::ReduceRatio(m, d, rm, rd);
    if (rm == 1) {
        rm = 2;
        rd = doubled(rd);
    }
    if (rm < kMinM || rm > kMaxM) {
        message(StringBase::Printf(kDerivedMOutOfRange, rm), show);
        return false;
    }
    if (rd < kMinD || rd > kMaxD) {
        message(StringBase::Printf(kDerivedDOutOfRange, rd), show);
        return false;
    }
    double fout = static_cast<double>(rm) / rd * finMhz_;
    if (!foutLow_.Contains(fout) && !foutHigh_.Contains(fout)) {
        bool ns = GetDisplayUnits() == UnitsNs;
        message(StringBase::Printf(kMAndDOutputNotInRange, ns ? periodOf(fout) : fout, ns ? "ns" : "MHz"), show);
        return false;
    }
    resultM_ = rm;
    resultD_ = rd;
    resultFout_ = fout;
    return true;
}

bool Tsy_JitterDlg::finishDerivation(bool show)
{
    outInLow_ = foutLow_.Contains(resultFout_);
    outInHigh_ = foutHigh_.Contains(resultFout_);
    // An output inside both ranges runs in the mode the input asks for, and
    // in low frequency mode when the input allows either.
    if (outInLow_ && outInHigh_)
        synthMode_ = allowedDfs_ == DfsHigh ? SynthHigh : SynthLow;
    else if (outInLow_)
        synthMode_ = SynthLow;
    else if (outInHigh_)
        synthMode_ = SynthHigh;
    else
        synthMode_ = SynthNone;
    if (synthMode_ == SynthNone) {
        // An input that allows either mode leaves the output unplaced; the
        // later stepping of one family takes outputs its first stepping
        // did not, which the designer should hear about.
        Tsy_SpeedData* speed = GetSpeedData();
        if (show && usesSynthesizerOutputs() && allowedDfs_ == DfsBoth && speed && speed->IsMembra3e() &&
            resultFout_ > 90.0 && resultFout_ < 220.0)
            IssueMessage(kMembra3eSteppingNote, false, false, false);
        message(kInvalidOutput, show);
        return false;
    }

    const float fin = toFloat(finMhz_);
    const float fout = toFloat(resultFout_);
    const StringBase family = GetFamily();
    if (Tsy_Family::IsGeneration45(family)) {
        Gen45Jitter(family, fin, fout, static_cast<float>(resultD_), synthMode_ == SynthHigh, performanceMode_,
                    jitterPk2Pk_, jitterUi_);
    } else {
        // The standard model gives the unit interval and the peak-to-peak
        // figure first; the noise-free model gives the output period and the
        // standard figure first and its own unit interval and peak-to-peak
        // figure after them.
        float uiOrPeriod = 0.0f, pk2pkOrStandard = 0.0f, noiseFreeUi = 0.0f, noiseFreePk2pk = 0.0f;
        const Tsy_JitCalc& calc = synthMode_ == SynthHigh ? static_cast<const Tsy_JitCalc&>(*calcHF_)
                                                          : static_cast<const Tsy_JitCalc&>(*calcLF_);
        calc.CalculateJitter(GetSpeedData(), fin, fout, resultM_, resultD_, uiOrPeriod, pk2pkOrStandard, noiseFreeUi,
                             noiseFreePk2pk);
        bool noiseFree = calc.IsNoiseFreeModel();
        jitterUi_ = noiseFree ? noiseFreeUi : uiOrPeriod;
        jitterPk2Pk_ = noiseFree ? noiseFreePk2pk : pk2pkOrStandard;
    }
    hasResult_ = true;

    if (usesSynthesizerOutputs() && !fitsAllowedMode()) {
        reportMisfit(show);
        return false;
    }
    return true;
}

bool Tsy_JitterDlg::fitsAllowedMode() const
{
    switch (allowedDfs_) {
    case DfsLow:
        return outInLow_;
    case DfsHigh:
        return outInHigh_;
    case DfsBoth:
    default:
        return outInLow_ || outInHigh_;
    }
}

void Tsy_JitterDlg::reportMisfit(bool show)
{
    const bool byOutput = inputType_ == InputOutputFrequency;
    // An input allowing both modes fits every output that has a mode.
    if (allowedDfs_ == DfsLow)
        message(byOutput ? kLowFoutMisfit : kLowMAndDMisfit, show);
    else if (allowedDfs_ == DfsHigh)
        message(byOutput ? kHighFoutMisfit : kHighMAndDMisfit, show);
}

bool Tsy_JitterDlg::checkCascading(bool show)
{
    if (GetWizType() != Tsy_DCMwiz::TypeCascading || GetInstNum() != 2 || !usesSynthesizerOutputs())
        return true;
    const Tsy_Block* first = GetActiveDCMBlk(1, false);
    if (!first)
        return true;
    StringBase clk = first->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK);
    bool doubledFirst = clk.EqualsNoCase("CLK2X") || clk.EqualsNoCase("CLK2X180");
    if (!doubledFirst || EffectiveInputMhz(first) <= 50.0)
        return true;
    // Cascading runs in low frequency mode only: half of that range's top.
    double limit = foutLow_.max / 2.0;
    if (resultFout_ <= limit)
        return true;
    bool ns = GetDisplayUnits() == UnitsNs;
    StringBase low = StringBase::Printf("%3.3f", ns ? periodOf(limit) : foutLow_.min);
    StringBase high = StringBase::Printf("%3.3f", ns ? periodOf(foutLow_.min) : limit);
    message(StringBase::Printf(kCascadingLimit, low.c_str(), high.c_str(), ns ? "ns" : "MHz"), show);
    return false;
}

bool Tsy_JitterDlg::checkEntryRanges(bool show)
{
    int m = UT_STR::AToI(trimmed(mText_));
    if (m < kMinM || m > kMaxM) {
        message(StringBase::Printf(kStoredMOutOfRange, kMinM, kMaxM), show);
        return false;
    }
    int d = UT_STR::AToI(trimmed(dText_));
    if (d < kMinD || d > kMaxD) {
        message(StringBase::Printf(kStoredDOutOfRange, kMinD, kMaxD), show);
        return false;
    }
    mText_ = StringBase::Printf("%d", m);
    dText_ = StringBase::Printf("%d", d);
    return true;
}

bool Tsy_JitterDlg::StoreToBlock(bool validate)
{
    Tsy_Block* block = GetActiveDCMBlk(GetInstNum(), false);
    if (!block)
        return false;
    auto storeEntries = [&] {
        block->AddAttribute(Tsy_Attr::JITTER_INPUT_TYPE,
                            inputType_ == InputOutputFrequency ? "FOUT_STR" : "M_AND_D_STR");
        block->AddAttribute(Tsy_Attr::FOUT_UNITS, foutUnits_ == UnitsMHz ? "MHZ" : "NS");
        block->AddAttribute(Tsy_Attr::FOUT_VALUE, foutText_);
        block->AddAttribute(Tsy_Attr::M_VALUE, mText_);
        block->AddAttribute(Tsy_Attr::D_VALUE, dText_);
    };
    if (!validate) {
        storeEntries();
        return true;
    }

    // Batch runs report what stops them too: a silent failure would let the
    // run write a design with stale M and D.
    const bool show = true;
    if (usesSynthesizerOutputs()) {
        // M and D typed for the other input stay as they are: they are not
        // what the synthesizer runs with, and the form does not let them be
        // edited while the output frequency is the input.
        if (inputType_ == InputMAndD && !checkEntryRanges(show))
            return false;
        if (!Calculate(show) || !checkCascading(show))
            return false;
        storeEntries();
    } else {
        // Without CLKFX or CLKFX180 in use, entries the synthesizer could not
        // run with cannot hold up the design: they are kept for when it is
        // used, and M and D are derived only when they can be.
        bool derived = Calculate(false);
        storeEntries();
        if (!derived)
            return true;
    }
    block->AddAttribute(Tsy_Attr::CLKFX_MULTIPLY, StringBase::Printf("%d", resultM_));
    block->AddAttribute(Tsy_Attr::CLKFX_DIVIDE, StringBase::Printf("%d", resultD_));
    Tsy_DCMwiz* wiz = GetDCMWiz();
    if (wiz && wiz->IsBufgctrlFamily()) {
        block->AddAttribute(Tsy_Attr::TESY_ONLY_JITTER_UI_NONOISE, StringBase::Printf("%3.3f", jitterUi_));
        block->AddAttribute(Tsy_Attr::TESY_ONLY_JITTER_PK2PK_NONOISE, StringBase::Printf("%3.3f", jitterPk2Pk_));
        block->RemoveAttribute(Tsy_Attr::JITTER_VALUE);
        block->RemoveAttribute(Tsy_Attr::JITTER_PK2PK);
    } else {
        block->AddAttribute(Tsy_Attr::JITTER_VALUE, StringBase::Printf("%3.2f", jitterUi_));
        block->AddAttribute(Tsy_Attr::JITTER_PK2PK, StringBase::Printf("%3.2f", jitterPk2Pk_));
        // Figures of the other model would describe a design this is not.
        block->RemoveAttribute(Tsy_Attr::TESY_ONLY_JITTER_UI_NONOISE);
        block->RemoveAttribute(Tsy_Attr::TESY_ONLY_JITTER_PK2PK_NONOISE);
    }

    // The calculation has refused an output outside the allowed mode, so
    // the mode the synthesizer runs in follows from the two.
    const char* mode = allowedDfs_ == DfsHigh || (allowedDfs_ == DfsBoth && synthMode_ == SynthHigh) ? "HIGH" : "LOW";
    block->AddAttribute(Tsy_Attr::DFS_FREQUENCY_MODE, mode);
    return true;
}

StringBase Tsy_JitterDlg::GetJitterUiText() const
{
    Tsy_DCMwiz* wiz = GetDCMWiz();
    return StringBase::Printf(wiz && wiz->IsBufgctrlFamily() ? "%3.3f" : "%3.2f", jitterUi_);
}

StringBase Tsy_JitterDlg::GetJitterPk2PkText() const
{
    Tsy_DCMwiz* wiz = GetDCMWiz();
    return StringBase::Printf(wiz && wiz->IsBufgctrlFamily() ? "%3.3f" : "%3.2f", jitterPk2Pk_);
}

Tsy_JitterDlg::Units Tsy_JitterDlg::GetDisplayUnits() const
{
    return inputType_ == InputOutputFrequency ? foutUnits_ : finUnits_;
}

StringBase Tsy_JitterDlg::GetInputClockText() const
{
    if (finUnits_ == UnitsMHz) {
        if (!divideBy2_)
            return StringBase::Printf("%s MHz", finText_.c_str());
        return StringBase::Printf("%s MHz => %s = %3.3f MHz", finText_.c_str(), "divided by 2", finMhz_);
    }
    if (!divideBy2_)
        return StringBase::Printf("%s ns", finText_.c_str());
    double typed = UT_STR::AToF(finText_);
    StringBase period = trimmed(clkinPeriod_);
    if (period.IsEmpty())
        period = StringBase::Printf("%3.3f", typed * 2.0);
    return StringBase::Printf("%3.3f ==> %s = %s ns", typed, "multiplied by 2", period.c_str());
}

StringBase Tsy_JitterDlg::GetInputClockLine() const
{
    return StringBase("Input Clock Frequency: ") + GetInputClockText();
}

StringBase Tsy_JitterDlg::GetRangeTableTitle() const
{
    Tsy_DCMwiz* wiz = GetDCMWiz();
    return StringBase::Printf("%s %s", "Valid Ranges for Speed Grade", wiz ? wiz->GetSpeedGrade().c_str() : "");
}

StringBase Tsy_JitterDlg::rangeText(const Range& r, Units units) const
{
    if (!r.Exists())
        return "none on this part";
    if (units == UnitsNs)
        return StringBase::Printf("%3.3f - %3.3f", periodOf(r.max), periodOf(r.min));
    return StringBase::Printf("%3.3f - %3.3f", r.min, r.max);
}

StringBase Tsy_JitterDlg::GetRangeText(bool high, bool output) const
{
    const Range& r = output ? (high ? foutHigh_ : foutLow_) : (high ? finHigh_ : finLow_);
    return rangeText(r, GetDisplayUnits());
}

StringBase Tsy_JitterDlg::GetRangeHeader(bool output) const
{
    if (GetDisplayUnits() == UnitsNs)
        return output ? "<b>Fout (ns)</b>" : "<b>Fin (ns)</b>";
    return output ? "<b>Fout (MHz)</b>" : "<b>Fin (MHz)</b>";
}

StringBase Tsy_JitterDlg::GetOutputText() const
{
    return StringBase::Printf("%g", GetDisplayUnits() == UnitsNs ? periodOf(resultFout_) : resultFout_);
}

StringBase Tsy_JitterDlg::GetOutputHeader() const
{
    return GetDisplayUnits() == UnitsNs ? "<b>Output<br>Freq (ns)</b>" : "<b>Output<br>Freq (MHz)</b>";
}

StringBase Tsy_JitterDlg::GetPageTitle() const
{
    if (Tsy_DCMwiz::IsSingleDcmType(GetWizType()))
        return "Clock Frequency Synthesizer";
    return GetInstNum() == 2 ? "Clock Frequency Synthesizer for INST2" : "Clock Frequency Synthesizer for INST1";
}

StringBase Tsy_JitterDlg::GetFormCaption() const
{
    if (Tsy_DCMwiz::IsSingleDcmType(GetWizType()))
        return "Corvane Pendra - Clock Frequency Synthesizer";
    return GetInstNum() == 2 ? "Corvane Pendra - Clock Frequency Synthesizer for INST2"
                             : "Corvane Pendra - Clock Frequency Synthesizer for INST1";
}

void Tsy_JitterDlg::GetJitterCaptions(StringBase& ui, StringBase& pk2pk) const
{
    ui = StringBase();
    pk2pk = StringBase();
    if (GetWizType() == Tsy_DCMwiz::TypeDcmToPll) {
        ui = "<b>Period Jitter Before PLL Filter (unit interval)</b>";
        pk2pk = "<b>Period Jitter Before PLL Filter (pk-to-pk ns)</b>";
    } else if (GetWizType() == Tsy_DCMwiz::TypePllToDcm) {
        ui = "<b>Period Jitter After PLL Filter (unit interval)</b>";
        pk2pk = "<b>Period Jitter After PLL Filter (pk-to-pk ns)</b>";
    }
}

void Tsy_JitterDlg::Gen45Jitter(const StringBase& family, float fin, float fout, float d, bool high,
                                const StringBase& performanceMode, float& pk2pkNs, float& unitInterval)
{
    pk2pkNs = 0.0f;
    unitInterval = 0.0f;
    // The fits are powers of the input frequency: none exists at 0 MHz.
    if (!(fin > 0.0f))
        return;
    const bool taldor5 = Tsy_Family::Is(family, "taldor5");
    float a = 0.0f;
    float bn = 0.0f;
    if (taldor5 && high) {
        a = -0.1 * fin + 156;
        bn = 6832 * std::pow(fin, -0.5422);
    } else if (taldor5 && performanceMode.EqualsNoCase("MAX_RANGE")) {
        a = -0.7 * fin + 232.8;
        bn = 25423 * std::pow(fin, -0.7674);
    } else if (taldor5) {
        a = 1114 * std::pow(fin, -0.5057);
        bn = 31157 * std::pow(fin, -0.8517);
    } else {
        a = 0.8891 - 0.0145 * fin;
        if (a < 0.2)
            a = 0.2;
        bn = 6.0969 * std::pow(fin, -0.6074);
    }
    float v = a + (d - 1) * (bn - a) / 31;
    // The newest family's fit is in ps.
    if (taldor5)
        v = v * 0.001;
    pk2pkNs = v;
    unitInterval = fout != 0.0f ? v / (1000 / fout) : 0.0f;
}
