/*
 * Holds the rules of the DCM General Setup page. LoadFromBlock reads the DCM block's attributes
 * and pins into settings_, derives the input of a second or PLL-fed DCM, tidies the block, and
 * then computes the frequency modes, the phase-shift limits and the shown shift in that order.
 * StoreToBlock settles the settings that follow from others, validates or just recomputes the
 * frequency modes, and then writes the block back in fixed steps. The pins, the feedback marks and
 * the reserved application outputs all work through settings_, reserved_, psLowest_/psHighest_ and
 * dllMode_/dfsMode_, which the load must fill before the store or the checks read them.
 */
#include "pages/dcm/Tsy_DCMgenSetup.h"

#include "port/UtStr.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_ConversionClock.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Family.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_Vocabulary.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// Indexed by the page's Pin values, so the order here must match that enumeration; PinName guards
// the index range.
const char* const kPinNames[Tsy_DCMgenSetup::PinCount] = {
    "RST",   "PSEN",  "PSINCDEC", "PSCLK", "CLK0",     "CLKFB",  "CLK90",  "CLK180", "CLK270",
    "CLKDV", "CLK2X", "CLK2X180", "CLKFX", "CLKFX180", "STATUS", "LOCKED", "PSDONE",
};

// Switched on and off together in storePins, and only on generation-45 blocks; DO is handled apart
// with STATUS.
const char* const kReconfigPins[] = {"DADDR", "DI", "DWE", "DEN", "DCLK", "DRDY"};

// Case-insensitive; any other text, including an empty one, counts as false.
bool isTrue(const StringBase& v)
{
    return v.EqualsNoCase("TRUE");
}

const char* boolText(bool on)
{
    return on ? "TRUE" : "FALSE";
}

// Entries far beyond any clock still have to compare safely with the speed
// data, which is held as float.
float toFloat(double v)
{
    // Infinite and NaN values become 0, so callers that treat a non-positive frequency as missing
    // see no frequency at all.
    if (!std::isfinite(v))
        return 0.0f;
    // Finite doubles beyond float range are clamped instead of overflowing the cast.
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

// Figures written as text: "%3.3f" of the double itself, so the third
// decimal rounds as the user would round it; nothing infinite gets written.
StringBase figure(double v)
{
    // For example 10.0 becomes "10.000"; the width 3 is only a minimum, so larger values are never
    // cut.
    return StringBase::Printf("%3.3f", std::isfinite(v) ? v : 0.0);
}

// ------------------------------------------------------------------ buffers

bool isFeedbackBuffer(const Tsy_Pin* pin, int n)
{
    return Tsy_BufferRecords::HasState(pin, n, Tsy_BufState::FEEDBACK);
}

void removeFeedbackBuffers(Tsy_Pin* pin)
{
    if (!pin)
        return;
    // Walks downward from the highest recorded buffer and drops each one in FEEDBACK state; a null
    // pin does nothing.
    for (int n = Tsy_BufferRecords::HighestBuffer(pin); n >= 1; --n)
        if (isFeedbackBuffer(pin, n))
            Tsy_BufferRecords::RemoveBuffer(pin, n);
}

} // namespace

// ====================================================================== page

Tsy_DCMgenSetup::Tsy_DCMgenSetup(Tsy_DCMwiz* wizard, int wizType, int instNum)
    : Tsy_DCMwizPage(wizard, instNum), wizType_(wizType), family_(wizard ? wizard->GetFamilyName() : StringBase()),
      gen45_(Tsy_Family::IsGeneration45(family_)), membra3e_(Tsy_Family::IsMembra3E(family_))
{
}

Tsy_DCMgenSetup::~Tsy_DCMgenSetup()
{
    DestroyController();
}

const char* Tsy_DCMgenSetup::PinName(int pin)
{
    // An index outside the table yields an empty name, which matches no pin.
    return pin >= 0 && pin < PinCount ? kPinNames[pin] : "";
}

const char* Tsy_DCMgenSetup::PsTypeName(PsType type)
{
    // PsNone and PsUnknown both come out as "NONE"; storeOutputShaping writes the kept text for an
    // unknown type instead of this.
    switch (type) {
    case PsFixed: return "FIXED";
    case PsVariablePositive: return "VARIABLE_POSITIVE";
    case PsVariableCenter: return "VARIABLE_CENTER";
    case PsVariable: return "VARIABLE";
    case PsDirect: return "DIRECT";
    case PsNone:
    case PsUnknown: break;
    }
    return "NONE";
}

Tsy_DCMgenSetup::PsType Tsy_DCMgenSetup::PsTypeFromText(const StringBase& text)
{
    // Works on a trimmed copy, so surrounding blanks never make a known type unknown.
    StringBase t = text;
    t.Trim();
    if (t.IsEmpty() || t.EqualsNoCase("NONE"))
        return PsNone;
    // "VARIABLE_POS" is accepted as a short spelling of VARIABLE_POSITIVE before the full names
    // are tried.
    if (t.EqualsNoCase("VARIABLE_POS"))
        return PsVariablePositive;
    for (PsType type : {PsFixed, PsVariablePositive, PsVariableCenter, PsVariable, PsDirect})
        if (t.EqualsNoCase(PsTypeName(type)))
            return type;
    // Unrecognized text is reported as unknown so that readSettings can keep it and write it back
    // unchanged.
    return PsUnknown;
}

StringBase Tsy_DCMgenSetup::GetPageTitle() const
{
    if (Tsy_DCMwiz::IsSingleDcmType(wizType_))
        return "General Setup";
    return GetInstNum() == 2 ? "General Setup for INST2" : "General Setup for INST1";
}

StringBase Tsy_DCMgenSetup::GetWindowTitle() const
{
    if (Tsy_DCMwiz::IsSingleDcmType(wizType_))
        return "Corvane Pendra - General Setup";
    return GetInstNum() == 2 ? "Corvane Pendra - General Setup for INST2" : "Corvane Pendra - General Setup for INST1";
}

StringBase Tsy_DCMgenSetup::GetSymbolPrimitive() const
{
    // Generation-45 families take DCM_ADV before the Membra3E test is even looked at.
    if (gen45_)
        return "DCM_ADV";
    return membra3e_ ? "DCM_SP" : "DCM";
}

bool Tsy_DCMgenSetup::ApplySilently()
{
    // A failed load skips the store entirely; the store always runs with validation here.
    if (!LoadFromBlock())
        return false;
    return StoreToBlock(true);
}

// ------------------------------------------------------------- derivations

float Tsy_DCMgenSetup::EffectiveFrequency(const StringBase& text, Units units, bool divideBy2)
{
    double v = 0.0;
    // Text that does not parse gives 0, which every caller treats as no frequency.
    if (!UT_STR::ParseDouble(text, v))
        return 0.0f;
    // A period in ns becomes MHz as 1000/v: "10" ns gives 100 MHz, and with divideBy2 the result
    // is 50; a zero period stays 0 instead of dividing by zero.
    if (units == UnitsNs)
        v = v == 0.0 ? 0.0 : 1000.0 / v;
    if (divideBy2)
        v /= 2.0;
    return toFloat(v);
}

StringBase Tsy_DCMgenSetup::ClkinPeriodText(const StringBase& text, Units units, bool divideBy2)
{
    double v = 0.0;
    // A failed parse leaves v at 0, so the written period is "0.000".
    UT_STR::ParseDouble(text, v);
    double period;
    // With MHz, 100 and divideBy2 give f = 50 and a period of 20.000; with ns, 10 and divideBy2
    // give 20.000, since halving the frequency doubles the period.
    if (units == UnitsMHz) {
        double f = divideBy2 ? v / 2.0 : v;
        period = f == 0.0 ? 0.0 : 1000.0 / f;
    } else {
        period = divideBy2 ? v * 2.0 : v;
    }
    return figure(period);
}

StringBase Tsy_DCMgenSetup::ClkinTextFromPeriod(const StringBase& period, Units units, bool divideBy2)
{
    double p = 0.0;
    UT_STR::ParseDouble(period, p);
    double v;
    // Undoes ClkinPeriodText: a period of 20 in MHz with divideBy2 gives 1000/20 = 50, doubled to
    // 100.000.
    if (units == UnitsMHz) {
        v = p == 0.0 ? 0.0 : 1000.0 / p;
        if (divideBy2)
            v *= 2.0;
    } else {
        v = divideBy2 ? p / 2.0 : p;
    }
    return figure(v);
}

int Tsy_DCMgenSetup::GetOutputType() const
{
    // Any of the DLL outputs sets the DLL flag and either CLKFX output sets the DFS flag; with no
    // clock output selected the result is 0.
    bool dll = false;
    for (int p : {PinCLK0, PinCLK90, PinCLK180, PinCLK270, PinCLKDV, PinCLK2X, PinCLK2X180})
        dll = dll || settings_.pins[p];
    bool dfs = settings_.pins[PinCLKFX] || settings_.pins[PinCLKFX180];
    return (dll ? OutputDll : 0) | (dfs ? OutputDfs : 0);
}

bool Tsy_DCMgenSetup::SelectedInHighFrequencyMode() const
{
    // Mode 2 is the one written as HIGH by storeFrequencyModes; with both kinds of output, either
    // one being high is enough.
    switch (GetOutputType()) {
    case OutputDll: return dllMode_ == 2;
    case OutputDfs: return dfsMode_ == 2;
    case OutputBoth: return dllMode_ == 2 || dfsMode_ == 2;
    default: return false;
    }
}

bool Tsy_DCMgenSetup::SelectedWithoutValidRange() const
{
    switch (GetOutputType()) {
    // Mode 0 is read as the selected outputs having no valid frequency range; with both kinds of
    // output, either one failing counts.
    case OutputDll: return dllMode_ == 0;
    case OutputDfs: return dfsMode_ == 0;
    case OutputBoth: return dllMode_ == 0 || dfsMode_ == 0;
    default: return false;
    }
}

bool Tsy_DCMgenSetup::IsResetLogicAllowed() const
{
    // Reset logic needs RST selected, and is never offered after a PLL or on the second DCM of a
    // cascade.
    return settings_.pins[PinRST] && wizType_ != Tsy_DCMwiz::TypePllToDcm &&
           !(wizType_ == Tsy_DCMwiz::TypeCascading && GetInstNum() == 2);
}

StringBase Tsy_DCMgenSetup::FeedbackOutput() const
{
    // Only internal feedback closes the loop on an output of this DCM; external or no feedback
    // names none.
    if (settings_.fbSource != FbSourceInternal)
        return StringBase();
    return settings_.fbValue == FbValue2X ? "CLK2X" : "CLK0";
}

bool Tsy_DCMgenSetup::Is2XFeedbackRefused() const
{
    return gen45_ || Tsy_Family::IsTaldor2Pro(family_);
}

bool Tsy_DCMgenSetup::IsReservedOutput(int pin) const
{
    // reserved_ is filled by GetApplicationClockOutputs during LoadFromBlock; empty entries are
    // skipped because they would match the empty name of a bad pin index.
    const char* name = PinName(pin);
    for (const auto& r : reserved_)
        if (!r.IsEmpty() && r.EqualsNoCase(name))
            return true;
    return false;
}

bool Tsy_DCMgenSetup::UserChoosesSources() const
{
    return wizType_ == Tsy_DCMwiz::TypeDcm || wizType_ == Tsy_DCMwiz::TypeClockForwarding;
}

bool Tsy_DCMgenSetup::IsRstForced() const
{
    // A cascade always needs RST, and so does a single DCM whose PMCD is both offered and chosen.
    return wizType_ == Tsy_DCMwiz::TypeCascading ||
           (wizType_ == Tsy_DCMwiz::TypeDcm && settings_.pmcdAvailable && settings_.pmcdSelected);
}

bool Tsy_DCMgenSetup::IsRstBlocked() const
{
    // Outside the PLL-to-DCM wizard RST is never blocked.
    if (wizType_ != Tsy_DCMwiz::TypePllToDcm)
        return false;
    // Looked up without creating anything: the PLL pages own that block.
    const Tsy_WizData* data = GetWizData();
    const Tsy_Block* pll = data ? data->GetActiveBlock("PLL_ADV") : nullptr;
    const Tsy_Pin* rst = pll ? pll->GetNamedPin("RST") : nullptr;
    // Blocked also when there is no PLL block yet or it has no RST pin; only an active PLL RST
    // frees it.
    return !(rst && rst->IsActive());
}

bool Tsy_DCMgenSetup::IsOutputForced(int pin) const
{
    // Forced: an output the application reserves, the output the internal loop closes on, or CLK2X
    // whenever the feedback is 2X, internal or external.
    const StringBase feedback = FeedbackOutput();
    return IsReservedOutput(pin) || (!feedback.IsEmpty() && feedback == PinName(pin)) ||
           (pin == PinCLK2X && IsDoubledFeedback());
}

bool Tsy_DCMgenSetup::IsDoubledFeedback() const
{
    return settings_.fbSource != FbSourceNone && settings_.fbValue == FbValue2X;
}

bool Tsy_DCMgenSetup::IsDataOutputHeld() const
{
    return gen45_ && settings_.reconfigPins;
}

void Tsy_DCMgenSetup::SelectForcedPins()
{
    // Only turns pins on, never off; the phase-shift pins and CLKFB are left to
    // settleDerivedSettings.
    for (int pin : {PinCLK0, PinCLK90, PinCLK180, PinCLK270, PinCLKDV, PinCLK2X, PinCLK2X180, PinCLKFX, PinCLKFX180,
                    PinSTATUS, PinLOCKED})
        if (IsOutputForced(pin))
            settings_.pins[pin] = true;
    if (IsRstForced())
        settings_.pins[PinRST] = true;
}

void Tsy_DCMgenSetup::NoteRstChoice()
{
    // Nothing is said when RST stays selected.
    if (!settings_.pins[PinRST])
        IssueMessage("RST has been deselected.  With RST deselected, the DCM can only be reset upon configuration.",
                     false, false, false);
}

Tsy_DcmPlanInput Tsy_DCMgenSetup::PendingPlanInput() const
{
    Tsy_DcmPlanInput in;
    in.inputMhz = EffectiveFrequency(settings_.clkinText, settings_.units, settings_.divideBy2);
    // Forced outputs count even when not ticked, so the plan sees every output the store will
    // drive.
    for (int p : {PinCLK0, PinCLK90, PinCLK180, PinCLK270, PinCLKDV, PinCLK2X, PinCLK2X180, PinCLKFX, PinCLKFX180})
        if (settings_.pins[p] || IsOutputForced(p))
            in.outputs.push_back(PinName(p));
    // Unparsable CLKDV text leaves the plan's divider at its default.
    UT_STR::ParseDouble(settings_.clkdvDivide, in.clkdvDivide);
    int value = 0;
    // A fixed shift is value/256 of a full turn: 64 gives 90 degrees; other types leave the angle
    // unset.
    if (settings_.psType == PsFixed && UT_STR::ParseInt(settings_.psValue, value))
        in.fixedShiftDegrees = 360.0 * value / 256.0;
    return in;
}

StringBase Tsy_DCMgenSetup::PhaseShiftRefusal(const StringBase& typed) const
{
    // An empty result means the text is accepted; a refusal names the current limits.
    StringBase text = typed;
    text.Trim();
    // A sign alone is the start of a number still being typed.
    if (text.IsEmpty() || text == "-" || text == "+")
        return StringBase();
    int value = 0;
    // Non-numeric text is refused with the limits in the message.
    if (!UT_STR::ParseInt(text, value))
        return StringBase::Printf("'%s' refused: %d to %d", text.c_str(), psLowest_, psHighest_);
    if (value < psLowest_ || value > psHighest_)
        return StringBase::Printf("%d refused: %d to %d", value, psLowest_, psHighest_);
    return StringBase();
}

int Tsy_DCMgenSetup::GetShownPsValue() const
{
    // An unparsable value shows as 0.
    int value = 0;
    UT_STR::ParseInt(settings_.psValue, value);
    if (settings_.psType == PsNone)
        return value;
    // Limits that cross (no range at all) show the lower one.
    return std::max(psLowest_, std::min(value, psHighest_));
}

StringBase Tsy_DCMgenSetup::GetSymbolInstance() const
{
    if (Tsy_DCMwiz::IsSingleDcmType(wizType_))
        return StringBase();
    return GetInstNum() == 2 ? "INST2" : "INST1";
}

void Tsy_DCMgenSetup::GetSymbolPins(std::vector<StringBase>& inputs, std::vector<StringBase>& outputs) const
{
    // Every type other than none and fixed, an unrecognized one included, brings the dynamic
    // phase-shift pins.
    const bool dynamicPs = settings_.psType != PsNone && settings_.psType != PsFixed;
    const bool reconfig = gen45_ && settings_.reconfigPins;
    // The symbol lists CLKIN first and buses with their widths; the order here is the order drawn.
    inputs = {"CLKIN"};
    if (settings_.fbSource != FbSourceNone)
        inputs.push_back("CLKFB");
    if (settings_.pins[PinRST])
        inputs.push_back("RST");
    if (dynamicPs)
        inputs.insert(inputs.end(), {"PSEN", "PSINCDEC", "PSCLK"});
    if (reconfig)
        inputs.insert(inputs.end(), {"DADDR[6:0]", "DI[15:0]", "DWE", "DEN", "DCLK"});
    outputs.clear();
    for (int p : {PinCLK0, PinCLK90, PinCLK180, PinCLK270, PinCLKDV, PinCLK2X, PinCLK2X180, PinCLKFX, PinCLKFX180})
        if (settings_.pins[p])
            outputs.push_back(PinName(p));
    // Generation-45 blocks report status on DO, which also carries reconfiguration read-back, so
    // either setting shows that bus.
    if (settings_.pins[PinSTATUS] || reconfig)
        outputs.push_back(gen45_ ? "DO[15:0]" : "STATUS[7:0]");
    if (settings_.pins[PinLOCKED])
        outputs.push_back("LOCKED");
    if (dynamicPs)
        outputs.push_back("PSDONE");
    if (reconfig)
        outputs.push_back("DRDY");
}

Tsy_DCMgenSetup::AdvancedChoices Tsy_DCMgenSetup::GetAdvancedChoices()
{
    // Reads settings_ for the Advanced dialog; where reset logic is no longer allowed it is
    // cleared in settings_ too, not only in the copy.
    AdvancedChoices c;
    c.deskewAdjust = settings_.deskewAdjust;
    c.startupWait = settings_.startupWait;
    c.divideBy2 = settings_.divideBy2;
    c.reconfigPins = settings_.reconfigPins;
    c.maxRange = settings_.perfMode == PerfMaxRange;
    c.resetLogicAvailable = IsResetLogicAllowed();
    if (!c.resetLogicAvailable)
        settings_.resetLogic = false;
    c.resetLogic = settings_.resetLogic;
    return c;
}

void Tsy_DCMgenSetup::NoteAdvancedChoices(const AdvancedChoices& c)
{
    // Both accepted values are compared without regard to case; any other value, an empty one
    // included, brings the warning.
    if (!c.deskewAdjust.EqualsNoCase("SOURCE_SYNCHRONOUS") && !c.deskewAdjust.EqualsNoCase("SYSTEM_SYNCHRONOUS"))
        IssueMessage("Choosing a value other than SOURCE_SYNCHRONOUS or SYSTEM_SYNCHRONOUS may lead to unusual timing "
                     "relationships and should only be attempted after consulting with Corvane.",
                     false, false, false);
    if (c.startupWait)
        IssueMessage("In addition to setting STARTUP_WAIT, the LCK_cycle Forgeon option is required.  The "
                     "configuration startup sequence will wait in the specified LCK_cycle until the DCM locks.",
                     false, false, false);
}

bool Tsy_DCMgenSetup::TakeAdvancedChoices(const AdvancedChoices& c)
{
    // Performance modes and dynamic reconfiguration exist on DCM_ADV only.
    const PerfMode perf = gen45_ ? (c.maxRange ? PerfMaxRange : PerfMaxSpeed) : settings_.perfMode;
    // Reports a change of performance mode or input divider, the two choices that move the
    // effective input frequency or the phase-shift range.
    const bool changed = perf != settings_.perfMode || c.divideBy2 != settings_.divideBy2;
    settings_.startupWait = c.startupWait;
    settings_.divideBy2 = c.divideBy2;
    settings_.deskewAdjust = c.deskewAdjust;
    // Reset logic stays on only where the dialog offered it.
    settings_.resetLogic = c.resetLogicAvailable && c.resetLogic;
    if (gen45_) {
        settings_.reconfigPins = c.reconfigPins;
        settings_.perfMode = perf;
    }
    return changed;
}

bool Tsy_DCMgenSetup::IsInputDerived() const
{
    // The second DCM of board deskew or a cascade, and any DCM after a PLL, take their input from
    // elsewhere rather than from the user.
    return (GetInstNum() == 2 && (wizType_ == Tsy_DCMwiz::TypeBoardDeskew || wizType_ == Tsy_DCMwiz::TypeCascading)) ||
           wizType_ == Tsy_DCMwiz::TypePllToDcm;
}

bool Tsy_DCMgenSetup::AreUnitsDerived() const
{
    // Units follow the first DCM for the second one of deskew, cascade and clock switching; clock
    // switching still keeps its own input value.
    return GetInstNum() == 2 && (wizType_ == Tsy_DCMwiz::TypeBoardDeskew || wizType_ == Tsy_DCMwiz::TypeCascading ||
                                 wizType_ == Tsy_DCMwiz::TypeClockSwitching);
}

// --------------------------------------------------------------------- load

bool Tsy_DCMgenSetup::LoadFromBlock()
{
    // Both the wizard data and the wizard are needed; without either nothing is read.
    if (!GetWizData() || !GetDCMWiz())
        return false;
    // Asked with true, where the lookups that must create nothing pass false.
    Tsy_Block* block = GetActiveDCMBlk(GetInstNum(), true);
    if (!block)
        return false;

    // Runs before readSettings so the read already sees the values copied or derived from the
    // first DCM.
    if (AreUnitsDerived())
        deriveSecondInput(block);

    readSettings(block);

    // readSettings reads any unrecognized feedback value as 2X, so this also catches such text on
    // families that refuse 2X.
    if (settings_.fbValue == FbValue2X && Is2XFeedbackRefused()) {
        IssueMessage("The Feedback Value was set to 2X, which is not allowed.  It will be changed to 1X by the wizard.",
                     false, false, false);
        settings_.fbValue = FbValue1X;
    }
    // The second DCM of a cascade never keeps reset logic.
    if (wizType_ == Tsy_DCMwiz::TypeCascading && GetInstNum() == 2)
        settings_.resetLogic = false;

    Tsy_DCMwiz* wiz = GetDCMWiz();
    StringBase trimmed = settings_.clkinText;
    trimmed.Trim();
    // A loaded design with no entered input gets it back from the stored period, in the current
    // units and divider.
    if (wiz->IsLoadedDesign() && trimmed.IsEmpty())
        settings_.clkinText =
            ClkinTextFromPeriod(block->GetAttributeValue(Tsy_Attr::CLKIN_PERIOD), settings_.units, settings_.divideBy2);

    // Filled before the pin loop, because IsReservedOutput reads reserved_.
    GetApplicationClockOutputs(block, wizType_, false, reserved_[0], reserved_[1]);
    for (int p = 0; p < PinCount; ++p) {
        // On generation-45 blocks the STATUS entry stands for the DO pin.
        const char* name = p == PinSTATUS && gen45_ ? "DO" : PinName(p);
        const Tsy_Pin* pin = block->GetNamedPin(name);
        // A pin missing from the block reads as off, unless the application reserves it.
        settings_.pins[p] = pin && pin->IsActive();
        if (IsReservedOutput(p))
            settings_.pins[p] = true;
    }

    settings_.pmcdAvailable = false;
    // A retarget to taldor5 offers the PMCD and marks the block as retargeted.
    if (Tsy_Family::Is(family_, "taldor5") && wiz->IsRetarget()) {
        settings_.pmcdAvailable = true;
        block->SetAttributeValue(Tsy_Attr::TESY_ONLY_RETARGET, "T4TOT5");
    } else if (Tsy_Family::IsGeneration4(family_) && wizType_ == Tsy_DCMwiz::TypeDcm && wiz->IsPmcdFamily()) {
        settings_.pmcdAvailable = true;
    }

    // The default setup is applied once per page object, and never to a loaded design.
    if (wiz->IsDefaultSetup() && !wiz->IsLoadedDesign() && !defaultSetupDone_) {
        settings_.pins[PinCLK0] = true;
        // A second DCM whose input follows the first keeps what was derived:
        // the saved design, loaded again, derives it the same way.
        if (!AreUnitsDerived())
            settings_.clkinText = "100";
        defaultSetupDone_ = true;
    }

    // Runs after the default setup so the frequency found on the PLL replaces the default "100".
    if (wizType_ == Tsy_DCMwiz::TypePllToDcm)
        deriveInputFromPll();

    tidyBlock(block);

    // The frequency modes decide whether a phase shift is possible at all.
    // A batch run says so when it drops one; the page shows it in its form.
    ComputeFrequencyModes(settings_.clkinText, settings_.pins[PinCLK2X] || settings_.pins[PinCLK2X180],
                          settings_.units);
    // RestrictPhaseShift reads the frequency modes just computed, and the limits and shown shift
    // depend on what it leaves.
    RestrictPhaseShift(IsBatch());
    ComputePhaseShiftLimits();
    ComputePhaseShiftDisplay();
    return true;
}

void Tsy_DCMgenSetup::readSettings(Tsy_Block* block)
{
    // Each read returns the block's attribute text as stored.
    auto get = [block](const char* name) { return block->GetAttributeValue(name); };

    settings_.clkinText = get(Tsy_Attr::TESY_ONLY_CLKIN_VALUE);
    // Anything but MHZ, including no attribute at all, is read as ns.
    settings_.units = get(Tsy_Attr::FIN_UNITS).EqualsNoCase("MHZ") ? UnitsMHz : UnitsNs;
    settings_.clkdvDivide = get(Tsy_Attr::CLKDV_DIVIDE);
    StringBase ps = get(Tsy_Attr::CLKOUT_PHASE_SHIFT);
    settings_.psType = PsTypeFromText(ps);
    // The text of an unknown type is kept so storeOutputShaping can write it back unchanged.
    settings_.psTypeText = settings_.psType == PsUnknown ? ps : StringBase();
    settings_.psValue = get(Tsy_Attr::PHASE_SHIFT);
    // An empty phase shift is read as "0".
    if (settings_.psValue.IsEmpty())
        settings_.psValue = "0";
    settings_.dutyCycle = isTrue(get(Tsy_Attr::DUTY_CYCLE_CORRECTION));
    // Families without performance modes carry no such attribute.
    StringBase perf = get(Tsy_Attr::DCM_PERFORMANCE_MODE);
    if (!perf.IsEmpty())
        settings_.perfMode = perf.EqualsNoCase("MAX_SPEED") ? PerfMaxSpeed : PerfMaxRange;

    // Only 1X and NONE are recognized; any other text, an empty one included, is read as 2X.
    StringBase fbValue = get(Tsy_Attr::CLK_FEEDBACK);
    if (fbValue.EqualsNoCase("1X"))
        settings_.fbValue = FbValue1X;
    else if (fbValue.EqualsNoCase("NONE"))
        settings_.fbValue = FbValueNone;
    else
        settings_.fbValue = FbValue2X;
    // Anything other than NONE or INTERNAL is read as external feedback.
    StringBase fbSource = get(Tsy_Attr::FB_SOURCE);
    if (fbSource.EqualsNoCase("NONE"))
        settings_.fbSource = FbSourceNone;
    else if (fbSource.EqualsNoCase("INTERNAL"))
        settings_.fbSource = FbSourceInternal;
    else
        settings_.fbSource = FbSourceExternal;
    // With neither word the previous choice of single or differential stays.
    StringBase fbExternal = get(Tsy_Attr::TESY_ONLY_FB_EXTERNAL);
    if (fbExternal.EqualsNoCase("SINGLE"))
        settings_.fbDifferential = false;
    else if (fbExternal.EqualsNoCase("DIFFERENTIAL"))
        settings_.fbDifferential = true;

    settings_.clkinInternal = get(Tsy_Attr::CLKIN_SRC_TYPE).EqualsNoCase("INTERNAL");
    settings_.clkinDifferential = get(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL).EqualsNoCase("DIFFERENTIAL");
    settings_.divideBy2 = isTrue(get(Tsy_Attr::CLKIN_DIVIDE_BY_2));
    settings_.startupWait = isTrue(get(Tsy_Attr::STARTUP_WAIT));
    settings_.deskewAdjust = get(Tsy_Attr::DESKEW_ADJUST);
    settings_.resetLogic = isTrue(get(Tsy_Attr::TESY_ONLY_RESET_LOGIC));
    StringBase reconfig = get(Tsy_Attr::TESY_ONLY_RECONFIG_PINS);
    // A block without the attribute keeps the previous choice.
    if (!reconfig.IsEmpty())
        settings_.reconfigPins = isTrue(reconfig);
    settings_.pmcdMode = get(Tsy_Attr::TESY_ONLY_PMCD);
    // The PMCD counts as chosen only for SINGLE or PARALLEL, compared without regard to case.
    settings_.pmcdSelected = settings_.pmcdMode.EqualsNoCase("SINGLE") || settings_.pmcdMode.EqualsNoCase("PARALLEL");
}

// The second DCM of board deskew sees the board clock the first one sees; the
// second of a cascade sees the first one's cascading output.
void Tsy_DCMgenSetup::deriveSecondInput(Tsy_Block* second)
{
    // Looked up without creating anything; with no first DCM, or the same block, there is nothing
    // to derive from.
    Tsy_Block* first = GetActiveDCMBlk(1, false);
    if (!first || first == second)
        return;
    StringBase units = first->GetAttributeValue(Tsy_Attr::FIN_UNITS);
    // Clock switching keeps its own input; when the units change under it,
    // the value is converted so that it still names the same clock.
    if (wizType_ == Tsy_DCMwiz::TypeClockSwitching) {
        // Example: the second holds 10 in ns while the first uses MHz, so its value becomes
        // 1000/10 = 100.000 before it takes the first one's units.
        StringBase own = second->GetAttributeValue(Tsy_Attr::FIN_UNITS);
        bool ownMHz = own.EqualsNoCase("MHZ");
        bool firstMHz = units.EqualsNoCase("MHZ");
        double v = 0.0;
        if (ownMHz != firstMHz && UT_STR::ParseDouble(second->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE), v))
            second->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE, figure(v == 0.0 ? 0.0 : 1000.0 / v));
    }
    second->SetAttributeValue(Tsy_Attr::FIN_UNITS, units);

    // Board deskew copies the first DCM's input value and period as they are.
    if (wizType_ == Tsy_DCMwiz::TypeBoardDeskew) {
        second->SetAttributeValue(Tsy_Attr::CLKIN_PERIOD, first->GetAttributeValue(Tsy_Attr::CLKIN_PERIOD));
        second->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE,
                                  first->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE));
        return;
    }
    if (wizType_ != Tsy_DCMwiz::TypeCascading)
        return;

    const bool mhz = units.EqualsNoCase("MHZ");
    double v = 0.0;
    // For a cascade the value is the first DCM's input, in the first one's units, which the second
    // now shares.
    UT_STR::ParseDouble(first->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE), v);
    // Every output of the first DCM runs at its input after its own divider.
    if (isTrue(first->GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2)))
        v = mhz ? v / 2.0 : v * 2.0;
    StringBase clk = first->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK);
    // A CLKDV divider that does not parse or is not positive is ignored; other outputs keep the
    // value, while CLK2X doubles the frequency: 50 MHz becomes 100, 20 ns becomes 10.
    if (clk.EqualsNoCase("CLKDV")) {
        double divide = 0.0;
        if (UT_STR::ParseDouble(first->GetAttributeValue(Tsy_Attr::CLKDV_DIVIDE), divide) && divide > 0.0)
            v = mhz ? v / divide : v * divide;
    } else if (clk.EqualsNoCase("CLK2X") || clk.EqualsNoCase("CLK2X180")) {
        v = mhz ? v * 2.0 : v / 2.0;
    }
    // The period follows from the derived value and the second DCM's own input divider.
    StringBase text = figure(v);
    second->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE, text);
    second->SetAttributeValue(Tsy_Attr::CLKIN_PERIOD,
                              ClkinPeriodText(text, mhz ? UnitsMHz : UnitsNs,
                                              isTrue(second->GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2))));
}

// After a PLL, the DCM's input is the PLL output that drives it, inside the
// device; the designer sets its frequency on the PLL pages. Looked up
// without creating anything: the PLL pages own that block.
void Tsy_DCMgenSetup::deriveInputFromPll()
{
    // The input is marked internal even when no frequency can be found.
    settings_.clkinInternal = true;
    const Tsy_WizData* data = GetWizData();
    const Tsy_Block* dcm = GetActiveDCMBlk(GetInstNum(), false);
    const Tsy_Block* pll = data ? data->GetActiveBlock("PLL_ADV") : nullptr;
    // Without an active PLL block the primitive block stands in.
    if (!pll && data)
        pll = data->GetPrimitiveBlock("PLL_ADV");
    const double mhz = dcm && pll ? Tsy_ConversionClock::DcmInputMhz(*dcm, *pll) : 0.0;
    // A frequency of 0 or less leaves the entered input as it was.
    if (mhz > 0.0)
        settings_.clkinText = Tsy_ConversionClock::EntryText(mhz, settings_.units == UnitsNs);
}

void Tsy_DCMgenSetup::tidyBlock(Tsy_Block* block)
{
    if (Tsy_WizData* data = GetWizData()) {
        std::vector<Tsy_Block*> pmcds;
        // SINGLE uses the active PMCD block or, failing that, the primitive one; PARALLEL uses
        // instances 1 and 2; a missing block is skipped.
        if (settings_.pmcdMode.EqualsNoCase("SINGLE")) {
            Tsy_Block* pmcd = data->GetActiveBlock("PMCD");
            pmcds.push_back(pmcd ? pmcd : data->GetPrimitiveBlock("PMCD"));
        } else if (settings_.pmcdMode.EqualsNoCase("PARALLEL")) {
            pmcds.push_back(data->GetBlockInstNum("PMCD", 1));
            pmcds.push_back(data->GetBlockInstNum("PMCD", 2));
        }
        for (Tsy_Block* pmcd : pmcds)
            if (pmcd)
                pmcd->RemoveAttribute("SIM_X_INPUT");
    }
    // Any DRST pin is removed and DADDR is set to 7 bits.
    if (Tsy_Pin* drst = block->GetNamedPin("DRST"))
        block->DeletePin(drst);
    if (Tsy_Pin* daddr = block->GetNamedPin("DADDR"))
        daddr->SetWidth(7);
    block->RemoveAttribute("CLK_OUTPUT_TYPE");
    // Where the application's own buffer closes the loop, a feedback buffer
    // of this page would be a second one.
    if (settings_.fbSource == FbSourceInternal && appBufferClosesLoop(block))
        removeFeedbackBuffers(block->GetNamedPin(FeedbackOutput()));
    // On every pin, each buffer numbered 1 to 19 whose state is FIXED loses its state record; its
    // type record stays.
    for (const auto& pin : block->Pins())
        for (int n = 1; n <= 19; ++n)
            if (Tsy_BufferRecords::HasState(pin.get(), n, Tsy_BufState::FIXED))
                pin->RemoveAttribute(Tsy_BufferRecords::StateRecord(n));
}

// -------------------------------------------------------------- phase shift

void Tsy_DCMgenSetup::ComputePhaseShiftLimits()
{
    StringBase text = settings_.clkinText;
    text.Trim();
    // Without an input text, or with no phase shift, the limits stay as they were.
    if (text.IsEmpty() || settings_.psType == PsNone)
        return;
    // DIRECT has fixed limits of 0 to 1023, whatever the input frequency.
    if (settings_.psType == PsDirect) {
        psLowest_ = 0;
        psHighest_ = 1023;
        return;
    }
    // Max-speed limits apply only to generation-45 blocks; elsewhere the performance mode is
    // ignored here.
    const bool maxSpeed = gen45_ && settings_.perfMode == PerfMaxSpeed;
    double range;
    switch (settings_.psType) {
    case PsFixed:
    case PsVariablePositive: range = maxSpeed ? 7.0 : 10.0; break;
    case PsVariable:
    case PsVariableCenter: range = maxSpeed ? 3.0 : (membra3e_ ? 10.0 : 5.0); break;
    default: range = 0.0; break;
    }
    // A fixed shift on Membra3E is always -255 to 255.
    if (settings_.psType == PsFixed && membra3e_) {
        psLowest_ = -255;
        psHighest_ = 255;
        return;
    }
    // Without a usable input frequency there is no period to measure against.
    float f = EffectiveFrequency(settings_.clkinText, settings_.units, settings_.divideBy2);
    // A missing or non-positive frequency leaves the limits as they were.
    if (!(f > 0.0f))
        return;
    double period = 1000.0 / f;
    // The limit is the range measured in 1/256 steps of the period: at 50 MHz the period is 20,
    // range 5 gives 256*5/20 = 64, so -64 to 64; results of 255 or more are held at 255.
    double steps = 256.0 * range / period;
    int highest = steps >= 255.0 ? 255 : static_cast<int>(std::trunc(steps));
    psHighest_ = highest;
    // Only VARIABLE_POSITIVE starts at 0; every other type is symmetric around 0.
    psLowest_ = settings_.psType == PsVariablePositive ? 0 : -highest;
}

void Tsy_DCMgenSetup::ComputePhaseShiftDisplay()
{
    int value = 0;
    // An unparsable value is shown as 0.
    UT_STR::ParseInt(settings_.psValue, value);
    ComputePhaseShiftDisplay(value);
}

void Tsy_DCMgenSetup::ComputePhaseShiftDisplay(int value)
{
    float f = EffectiveFrequency(settings_.clkinText, settings_.units, settings_.divideBy2);
    // Without a frequency the period is 0, so the time and DIRECT's angle both come out 0.
    double period = f > 0.0f ? 1000.0 / f : 0.0;
    if (settings_.psType == PsDirect) {
        // DIRECT counts delay taps of 25 ps; the angle is that delay against
        // the input period.
        psNs_ = 0.025 * value;
        // Example: 40 taps give 1 ns; at 100 MHz (period 10) that is 36 degrees.
        psDegrees_ = period > 0.0 ? 360.0 * psNs_ / period : 0.0;
    } else {
        // Other types count 1/256 of the period: 64 gives 90 degrees and, at a period of 10, 2.5
        // ns.
        psDegrees_ = 360.0 * value / 256.0;
        psNs_ = period * value / 256.0;
    }
}

bool Tsy_DCMgenSetup::RestrictPhaseShift(bool warn)
{
    // Only Membra3E and Membra3 drop the phase shift in high-frequency mode.
    const bool highFrequency = (membra3e_ || Tsy_Family::IsMembra3(family_)) && SelectedInHighFrequencyMode();
    if (highFrequency) {
        // The warning comes only when a shift was set and the caller asks for it.
        if (warn && settings_.psType != PsNone)
            IssueMessage("Fixed or Variable phase shifting is not supported when the DFS/DLL frequency mode is set to "
                         "high.  The phase shift will automatically be set to 'None'.",
                         false, false, false);
        settings_.psType = PsNone;
        settings_.psTypeText = StringBase();
        settings_.psValue = "0";
        // True means the phase shift is not available now.
        return true;
    }
    // A missing input only holds the phase shift until there is one again;
    // what the user set stays.
    StringBase text = settings_.clkinText;
    text.Trim();
    return text.IsEmpty() || !(EffectiveFrequency(settings_.clkinText, settings_.units, settings_.divideBy2) > 0.0f);
}

// -------------------------------------------------------------------- store

bool Tsy_DCMgenSetup::StoreToBlock(bool validate)
{
    if (!GetWizData() || !GetDCMWiz())
        return false;
    Tsy_Block* block = GetActiveDCMBlk(GetInstNum(), true);
    if (!block)
        return false;
    // Settled first so the validation and every store step see the derived pins and values.
    settleDerivedSettings();
    if (validate) {
        if (!ValidatePage(block))
            return false;
    } else {
        // Without validation the frequency modes are still recomputed here, since
        // storeFrequencyModes writes dllMode_ and dfsMode_.
        ComputeFrequencyModes(settings_.clkinText, settings_.pins[PinCLK2X] || settings_.pins[PinCLK2X180],
                              settings_.units);
    }
    // Everything after activation writes onto the now active block.
    activateBlock(block);
    storeInputFrequency(block);
    storeOutputShaping(block);
    storeClockSources(block);
    storeStartupOptions(block);
    if (gen45_)
        storeGeneration45Options(block);
    // Written after settleDerivedSettings has cleared reset logic where it is not allowed.
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_RESET_LOGIC, boolText(settings_.resetLogic));
    storeFrequencyModes(block);
    storeFamilyAttributes(block);
    storePins(block);
    storeFeedbackMarks(block);
    return true;
}

// The pins and values that follow from other settings.
void Tsy_DCMgenSetup::settleDerivedSettings()
{
    // All four phase-shift pins follow one rule: on for any dynamic type, off otherwise.
    const bool dynamicPs = settings_.psType != PsNone && settings_.psType != PsFixed;
    settings_.pins[PinPSEN] = settings_.pins[PinPSINCDEC] = settings_.pins[PinPSCLK] = settings_.pins[PinPSDONE] =
        dynamicPs;
    // CLKFB is driven whenever there is feedback of any source.
    settings_.pins[PinCLKFB] = settings_.fbSource != FbSourceNone;
    // Feedback with value NONE is stored as 1X.
    if (settings_.fbSource != FbSourceNone && settings_.fbValue == FbValueNone)
        settings_.fbValue = FbValue1X;
    // 2X feedback compares CLKIN with CLK2X: internally the loop closes on
    // it, externally the board carries it back from its port, so either way
    // the DCM must drive it, whichever order the choices were made in.
    if (IsDoubledFeedback())
        settings_.pins[PinCLK2X] = true;
    if (!IsResetLogicAllowed())
        settings_.resetLogic = false;
}

void Tsy_DCMgenSetup::activateBlock(Tsy_Block* block)
{
    // In a single-DCM design Finish builds the rest of the netlist anew
    // around this block.
    if (wizType_ == Tsy_DCMwiz::TypeDcm) {
        Tsy_WizData* data = GetWizData();
        // Every block and signal is switched off before this block is switched on again.
        data->SetAllBlksIsActive(false);
        data->SetAllSigsIsActive(false);
    }
    block->active = true;
}

void Tsy_DCMgenSetup::storeInputFrequency(Tsy_Block* block)
{
    block->SetAttributeValue(Tsy_Attr::CLKIN_PERIOD,
                             ClkinPeriodText(settings_.clkinText, settings_.units, settings_.divideBy2));
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE, settings_.clkinText);
    const char* units = settings_.units == UnitsMHz ? "MHZ" : "NS";
    block->SetAttributeValue(Tsy_Attr::FIN_UNITS, units);
    // A loaded design keeps the synthesizer's output value and units as stored.
    if (GetDCMWiz()->IsLoadedDesign())
        return;
    // The synthesizer's output follows the input's units; a value already
    // given there keeps its meaning.
    const bool wasMHz = block->GetAttributeValue(Tsy_Attr::FOUT_UNITS).EqualsNoCase("MHZ");
    // When the units flip, the output value is converted: 200 in MHz becomes "5" in ns.
    if (wasMHz != (settings_.units == UnitsMHz))
        block->SetAttributeValue(Tsy_Attr::FOUT_VALUE,
                                 ConvertUnitsText(block->GetAttributeValue(Tsy_Attr::FOUT_VALUE)));
    block->SetAttributeValue(Tsy_Attr::FOUT_UNITS, units);
}

StringBase Tsy_DCMgenSetup::ConvertUnitsText(const StringBase& text)
{
    double v = 0.0;
    // Text that does not parse or is not positive comes back unchanged; otherwise "%g" gives at
    // most six significant digits, so 3 becomes "333.333".
    if (!UT_STR::ParseDouble(text, v) || !(v > 0.0))
        return text;
    return StringBase::Printf("%g", 1000.0 / v);
}

void Tsy_DCMgenSetup::SwitchUnits(Units units)
{
    // Choosing the units already in use leaves the entry untouched; otherwise the entry is
    // converted as a reciprocal.
    if (units == settings_.units)
        return;
    settings_.units = units;
    settings_.clkinText = ConvertUnitsText(settings_.clkinText);
}

// The CLKDV divider, the phase shift and the duty-cycle correction.
void Tsy_DCMgenSetup::storeOutputShaping(Tsy_Block* block)
{
    block->SetAttributeValue(Tsy_Attr::CLKDV_DIVIDE, settings_.clkdvDivide);
    // An unknown type is written back as read, not as "NONE".
    block->SetAttributeValue(Tsy_Attr::CLKOUT_PHASE_SHIFT, settings_.psType == PsUnknown
                                                               ? settings_.psTypeText
                                                               : StringBase(PsTypeName(settings_.psType)));
    int psValue = 0;
    // A parsed value is written in plain "%d" form; text that does not parse is kept as typed.
    block->SetAttributeValue(Tsy_Attr::PHASE_SHIFT, UT_STR::ParseInt(settings_.psValue, psValue)
                                                        ? StringBase::Printf("%d", psValue)
                                                        : settings_.psValue);
    block->SetAttributeValue(Tsy_Attr::DUTY_CYCLE_CORRECTION, boolText(settings_.dutyCycle));
}

// Where the feedback and the input clock come from, and how they arrive.
void Tsy_DCMgenSetup::storeClockSources(Tsy_Block* block)
{
    // Without feedback both the source and the value are written as NONE.
    if (settings_.fbSource == FbSourceNone) {
        block->SetAttributeValue(Tsy_Attr::FB_SOURCE, "NONE");
        block->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "NONE");
    } else {
        block->SetAttributeValue(Tsy_Attr::FB_SOURCE, settings_.fbSource == FbSourceInternal ? "INTERNAL" : "EXTERNAL");
        block->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, settings_.fbValue == FbValue2X ? "2X" : "1X");
    }
    // Single or differential is written whatever the feedback source.
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_FB_EXTERNAL, settings_.fbDifferential ? "DIFFERENTIAL" : "SINGLE");
    block->SetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE, settings_.clkinInternal ? "INTERNAL" : "EXTERNAL");
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL,
                             settings_.clkinDifferential ? "DIFFERENTIAL" : "SINGLE");
    block->SetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2, boolText(settings_.divideBy2));
}

void Tsy_DCMgenSetup::storeStartupOptions(Tsy_Block* block)
{
    block->SetAttributeValue(Tsy_Attr::STARTUP_WAIT, boolText(settings_.startupWait));
    block->SetAttributeValue(Tsy_Attr::DESKEW_ADJUST, settings_.deskewAdjust);
    // Indexed by GetOutputType, whose result combines the DLL and DFS flags; no clock output gives
    // an empty value.
    static const char* const outputTypes[] = {"", "DLL", "FX", "DLL_AND_FX"};
    block->SetAttributeValue(Tsy_Attr::TSY_CLK_OUTPUT_TYPE, outputTypes[GetOutputType()]);
}

void Tsy_DCMgenSetup::storeGeneration45Options(Tsy_Block* block)
{
    // Offered but not chosen becomes NONE; chosen with no recognized mode becomes SINGLE;
    // otherwise the attribute is left as it is.
    if (settings_.pmcdAvailable && !settings_.pmcdSelected)
        block->SetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD, "NONE");
    else if (settings_.pmcdSelected && !settings_.pmcdMode.EqualsNoCase("SINGLE") &&
             !settings_.pmcdMode.EqualsNoCase("PARALLEL"))
        block->SetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD, "SINGLE");
    block->SetAttributeValue(Tsy_Attr::DCM_AUTOCALIBRATION, "TRUE");
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_RECONFIG_PINS, boolText(settings_.reconfigPins));
    block->SetAttributeValue(Tsy_Attr::DCM_PERFORMANCE_MODE,
                             settings_.perfMode == PerfMaxRange ? "MAX_RANGE" : "MAX_SPEED");
}

void Tsy_DCMgenSetup::storeFrequencyModes(Tsy_Block* block)
{
    // Only mode 2 is written as HIGH; the valid DFS mode is BOTH for mode 3 and otherwise repeats
    // the DFS mode.
    const char* dfsMode = dfsMode_ == 2 ? "HIGH" : "LOW";
    block->SetAttributeValue(Tsy_Attr::DLL_FREQUENCY_MODE, dllMode_ == 2 ? "HIGH" : "LOW");
    block->SetAttributeValue(Tsy_Attr::DFS_FREQUENCY_MODE, dfsMode);
    block->SetAttributeValue(Tsy_Attr::TESY_ONLY_VALID_DFS_MODE, dfsMode_ == 3 ? "BOTH" : dfsMode);
}

void Tsy_DCMgenSetup::storeFamilyAttributes(Tsy_Block* block)
{
    // The choice goes by family first, then by DLL mode 1 or 3 outside generation 45.
    const char* jf;
    if (Tsy_Family::IsMembra3(family_))
        jf = "16'h8080";
    else if ((dllMode_ == 1 || dllMode_ == 3) && !gen45_)
        jf = "16'hC080";
    else
        jf = "16'hF0F0";
    block->AddAttribute(Tsy_Attr::FACTORY_JF, jf);
    if (Tsy_Family::Is(family_, "taldor5"))
        block->AddAttribute(Tsy_Attr::SIM_DEVICE, "TALDOR5");
}

void Tsy_DCMgenSetup::storePins(Tsy_Block* block)
{
    // Each pin takes its setting; pins the block lacks are skipped.
    for (int p = 0; p < PinCount; ++p) {
        bool on = settings_.pins[p];
        const char* name = PinName(p);
        // On generation-45 blocks the STATUS setting drives DO, which is also on whenever
        // reconfiguration pins are.
        if (p == PinSTATUS && gen45_) {
            // DCM_ADV reports its status on DO, which is also the read-back
            // port of dynamic reconfiguration.
            name = "DO";
            on = on || settings_.reconfigPins;
        }
        if (Tsy_Pin* pin = block->GetNamedPin(name))
            pin->SetIsActive(on);
    }
    // The remaining pins exist only on generation-45 blocks.
    if (!gen45_)
        return;
    for (const char* name : kReconfigPins)
        if (Tsy_Pin* pin = block->GetNamedPin(name))
            pin->SetIsActive(settings_.reconfigPins);
    // DSSEN is always switched off and grounded.
    if (Tsy_Pin* dssen = block->GetNamedPin("DSSEN")) {
        dssen->SetIsActive(false);
        dssen->SetIsGrounded(true);
    }
}

// A switched clock leaves through the multiplexer, and a clock forwarded
// without a flip-flop through an output buffer; neither drives the DCM's
// own CLKFB, so the feedback keeps its buffer even on that output.
bool Tsy_DCMgenSetup::appBufferClosesLoop(const Tsy_Block* block) const
{
    // Clock switching never lets the application's buffer close the loop.
    if (wizType_ == Tsy_DCMwiz::TypeClockSwitching)
        return false;
    if (wizType_ == Tsy_DCMwiz::TypeClockForwarding) {
        // Forwarding with no flip-flop, empty or NONE, does not close the loop either.
        const StringBase flipFlop = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP);
        if (flipFlop.IsEmpty() || flipFlop.EqualsNoCase("NONE"))
            return false;
    }
    return IsFeedbackSharedWithAppClock(block, wizType_);
}

void Tsy_DCMgenSetup::storeFeedbackMarks(Tsy_Block* block)
{
    // The output the internal loop closes on, or none where the application's own buffer already
    // closes it.
    StringBase loop = FeedbackOutput();
    if (!loop.IsEmpty() && appBufferClosesLoop(block))
        loop = StringBase();
    // CLK0 and CLK2X are each handled; whichever is not the loop output loses all its feedback
    // buffers.
    for (const char* name : {"CLK0", "CLK2X"}) {
        Tsy_Pin* pin = block->GetNamedPin(name);
        if (!pin)
            continue;
        if (!loop.EqualsNoCase(name)) {
            removeFeedbackBuffers(pin);
            continue;
        }
        bool marked = false;
        // Buffers 1 to 15 are searched for one already marked as feedback.
        for (int n = 1; n <= 15 && !marked; ++n)
            marked = isFeedbackBuffer(pin, n);
        if (!marked) {
            // A new BUFG is recorded after the highest buffer: with buffers 1 and 2 recorded,
            // buffer 3 gets type BUFG and the FEEDBACK state.
            int n = Tsy_BufferRecords::HighestBuffer(pin) + 1;
            pin->SetAttributeValue(Tsy_BufferRecords::TypeRecord(n), "BUFG");
            pin->SetAttributeValue(Tsy_BufferRecords::StateRecord(n), Tsy_BufState::FEEDBACK);
        }
        // The loop output is always switched on, whether or not a buffer was added.
        pin->SetIsActive(true);
    }
}
