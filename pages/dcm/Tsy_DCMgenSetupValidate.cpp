// The checks run when the user leaves General Setup forward (and by every
// batch run): the input frequency against the speed-file ranges, then the
// outputs, the feedback, the phase shift and the startup options.

#include "pages/dcm/Tsy_DCMgenSetup.h"

#include "hdl/Tsy_HdlNames.h"
#include "port/UtStr.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Family.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_SpeedKeys.h"
#include "wizard/Tsy_Vocabulary.h"

namespace Key = Tsy_SpeedKey;

namespace {

// The stepping-0 synthesizer input range of the devices that have one.
constexpr int kStepping0Min = 5;
constexpr int kStepping0Max = 90;

// True for a DLL-only or a combined output set; checkFrequencyModes and checkFeedback use it to
// decide whether the DLL range and the feedback rules apply.
bool isDll(int outputType)
{
    return outputType == Tsy_DCMgenSetup::OutputDll || outputType == Tsy_DCMgenSetup::OutputBoth;
}

// True for a DFS-only or a combined output set; checkFrequencyModes tests dfsMode_ only when this
// holds, and stepNote runs only when it does.
bool isDfs(int outputType)
{
    return outputType == Tsy_DCMgenSetup::OutputDfs || outputType == Tsy_DCMgenSetup::OutputBoth;
}

// Begins with a letter and holds nothing but letters, digits and '_'.
bool isLettersDigitsAndUnderscores(const StringBase& name)
{
    // Reads name[0] before any length test, so the caller must pass a non-empty name;
    // checkInstanceNameIsLegal refuses an empty trimmed name before calling this.
    bool legal = UT_STR::IsAlpha(name[0]);
    for (size_t i = 0; legal && i < name.GetLength(); ++i)
        legal = UT_STR::IsAlpha(name[i]) || UT_STR::IsDigit(name[i]) || name[i] == '_';
    return legal;
}

} // namespace

// Returns a bit mask: 1 when f lies in the low range, 2 when it lies in the high range, 3 when the
// two overlap and f is in both, and 0 when it is in neither. Both ends of each range are
// inclusive. Writing the test as !(f > 0) also turns a NaN entry into 0.
int Tsy_DCMgenSetup::ClassifyFrequency(float f, float lowMin, float lowMax, float highMin, float highMax)
{
    // No clock runs at zero or below, whatever an empty range of the speed
    // data (0 - 0) would say.
    if (!(f > 0.0f))
        return 0;
    // Example: f = 90 with low 1–100 and high 80–200 sets both bits and returns 3; f = 150 returns
    // 2; f = 250 returns 0.
    bool low = lowMin <= f && f <= lowMax;
    bool high = highMin <= f && f <= highMax;
    return (low ? 1 : 0) | (high ? 2 : 0);
}

// Fills the %s of the key pattern with the given text and reads that key. Without speed data the
// result is 0, which later reads as a range the part lacks.
float Tsy_DCMgenSetup::speed(const char* keyPattern, const char* fill)
{
    Tsy_SpeedData* data = GetSpeedData();
    return data ? data->GetSpeedValue(StringBase::Printf(keyPattern, fill)) : 0.0f;
}

// Refreshes all eight range bounds in ranges_ from the speed data. It must run before
// ClassifyFrequency, rangeLine and the reports, because they all read ranges_.
void Tsy_DCMgenSetup::LoadFrequencyRanges(bool doubledOutput)
{
    const char* infix = "";
    // On gen45 parts, the key infix and the performance mode set on the speed data both follow
    // settings_.perfMode. The mode is set before any value is read below. Other parts use an empty
    // infix.
    if (gen45_) {
        infix = settings_.perfMode == PerfMaxRange ? "MR_" : "MS_";
        if (Tsy_SpeedData* data = GetSpeedData())
            data->SetPerformanceMode(settings_.perfMode == PerfMaxRange ? Tsy_SpeedData::MaxRange
                                                                        : Tsy_SpeedData::MaxSpeed);
    }
    ranges_.dllLowMin = speed(Key::CLKIN_DLL_LF_MIN, infix);
    ranges_.dllLowMax = speed(Key::CLKIN_DLL_LF_MAX, infix);
    ranges_.dfsLowMin = speed(Key::CLKIN_FX_LF_MIN, infix);
    ranges_.dfsLowMax = speed(Key::CLKIN_FX_LF_MAX, infix);
    ranges_.dllHighMin = speed(Key::CLKIN_DLL_HF_MIN, infix);
    ranges_.dllHighMax = speed(Key::CLKIN_DLL_HF_MAX, infix);
    // The high-frequency DFS bounds come from the _MODES keys on gen45 parts and from the plain
    // keys elsewhere. The other six bounds use the same keys for both.
    if (gen45_) {
        ranges_.dfsHighMin = speed(Key::CLKIN_FX_HF_MIN_MODES, infix);
        ranges_.dfsHighMax = speed(Key::CLKIN_FX_HF_MAX_MODES, infix);
    } else {
        ranges_.dfsHighMin = speed(Key::CLKIN_FX_HF_MIN, infix);
        ranges_.dfsHighMax = speed(Key::CLKIN_FX_HF_MAX, infix);
    }
    // A doubled output of the first DCM of a cascade runs the second one at
    // twice the input.
    if (wizType_ == Tsy_DCMwiz::TypeCascading && doubledOutput && (!gen45_ || settings_.perfMode == PerfMaxSpeed)) {
        // Example: a low-range maximum of 100 becomes 50, so an input of 60 with CLK2X selected
        // falls outside the low range and, in a cascade, is refused. This halving is skipped in
        // gen45 Max Range mode.
        ranges_.dllLowMax /= 2.0f;
        ranges_.dfsLowMax /= 2.0f;
    }
}

// Order matters here. inputFreq_ is set first, the ranges are reloaded, and only then are dllMode_
// and dfsMode_ classified against them. checkOutputRange and stepNote later reuse inputFreq_ and
// dllMode_.
void Tsy_DCMgenSetup::ComputeFrequencyModes(const StringBase& text, bool doubledOutput, Units units)
{
    inputFreq_ = EffectiveFrequency(text, units, settings_.divideBy2);
    LoadFrequencyRanges(doubledOutput);
    const Ranges& r = ranges_;
    dllMode_ = ClassifyFrequency(inputFreq_, r.dllLowMin, r.dllLowMax, r.dllHighMin, r.dllHighMax);
    dfsMode_ = ClassifyFrequency(inputFreq_, r.dfsLowMin, r.dfsLowMax, r.dfsHighMin, r.dfsHighMax);
}

StringBase Tsy_DCMgenSetup::rangeLine(const char* format, float min, float max) const
{
    // A range the part lacks is said so, not shown as 0.000 - 0.000.
    if (min <= 0.0f && max <= 0.0f) {
        // Example: "DLL High Frequency Mode: %3.3f - %3.3f %s\n" with a 0 – 0 range yields "DLL
        // High Frequency Mode: none on this part\n". A format with no colon keeps its whole text.
        StringBase name(format);
        int colon = name.GetIndexOfString(":");
        return (colon > 0 ? name.Left(static_cast<size_t>(colon)) : name) + ": none on this part\n";
    }
    // The ranges hold at the DCM; the entry is the clock before the divider,
    // so the figures shown are the ones the entry is checked against.
    if (settings_.divideBy2) {
        // Example: with divide-by-2 on, a DCM range of 10 – 100 is shown as 20 – 200, in the terms
        // of the value the user typed.
        min *= 2.0f;
        max *= 2.0f;
    }
    // The format takes min, max and then the unit. In ns the two converted figures are passed
    // swapped, so the smaller period comes first.
    if (settings_.units == UnitsMHz)
        return StringBase::Printf(format, static_cast<double>(min), static_cast<double>(max), "MHz");
    // As periods the smaller figure comes from the larger frequency.
    return StringBase::Printf(format, static_cast<double>(Tsy_SpeedData::FreqToPeriod(max)),
                              static_cast<double>(Tsy_SpeedData::FreqToPeriod(min)), "ns");
}

void Tsy_DCMgenSetup::ReportFrequencyRanges(int reportCase)
{
    // A case outside CaseCascadeFirst..CaseMaxRange issues nothing. An issued report is the reason
    // text followed by the figures that apply.
    if (reportCase < CaseCascadeFirst || reportCase > CaseMaxRange)
        return;
    IssueMessage(rangeReportReason(reportCase) + rangeReportFigures(reportCase), true, false, true);
}

bool Tsy_DCMgenSetup::isMaxRangeMode() const
{
    // Only gen45 parts have a performance mode, so Max Range never applies elsewhere, whatever
    // settings_.perfMode holds.
    return gen45_ && settings_.perfMode == PerfMaxRange;
}

// Why the input frequency was refused and what to change.
StringBase Tsy_DCMgenSetup::rangeReportReason(int reportCase) const
{
    // The three cascade cases and CaseMaxRange have fixed texts. The DLL and DFS cases share one
    // text that depends on the mode. Any other case gives an empty string.
    switch (reportCase) {
    case CaseCascadeFirst:
        return "Only Low Frequency mode is valid for Cascading In Series.\n"
               "Please enter an Input Clock Frequency value within the valid Low Frequency range.\n\n";
    case CaseCascadeSecond:
        return "Only Low Frequency mode is valid for Cascading In Series.\n"
               "The Input Clock Frequency for this DCM is set\n"
               "using the first DCM's Input Clock Frequency.\n"
               "Please adjust that value so this DCM's input frequency\n"
               "falls within the valid Low Frequency range.\n\n";
    case CaseCascadeSecondClkdv:
        return "Only Low Frequency mode is valid for Cascading In Series.\n"
               "The Input Clock Frequency for this DCM is set\n"
               "using the first DCM's Input Clock Frequency and the CLKDV's Divide-By-Value.\n"
               "Please adjust those values so this DCM's input frequency falls\n"
               "within the valid Low Frequency range.\n\n";
    case CaseMaxRange:
        return "Only Low Frequency mode is valid when the Performance Mode is set to Max Range.\n"
               "Please adjust the Performance Mode setting (in the Advanced Dialog)\n"
               "or change the input frequency to be within the valid Low Frequency range.\n\n";
    case CaseDll:
    case CaseDfs:
    case CaseDllAndDfs:
        return outOfRangeReason();
    default:
        return StringBase();
    }
}

// The reason of the DLL and DFS cases, which depends on the performance mode.
StringBase Tsy_DCMgenSetup::outOfRangeReason() const
{
    // In Max Range mode the note about High Frequency mode is left out, since only the low range
    // is offered there. Gen45 parts also have the current mode named.
    StringBase text;
    if (isMaxRangeMode())
        text = "A valid Input Clock Frequency value is required to continue.\n"
               "Please enter a value within the valid ranges.\n\n";
    else
        text = "A valid Input Clock Frequency value is required to continue.\n"
               "Please enter a value within the valid ranges.\n"
               "Note: High Frequency mode is set only after Low Frequency\n"
               "maximum has been exceeded.\n\n";
    if (gen45_)
        text += StringBase::Printf("Performance Mode is set to %s.\n\n",
                                   isMaxRangeMode() ? "Maximum Range" : "Maximum Speed");
    return text;
}

// The valid ranges that apply to the case, in the units of the entry.
StringBase Tsy_DCMgenSetup::rangeReportFigures(int reportCase) const
{
    // All four lines are built first, each following rangeLine's rules for missing ranges,
    // divide-by-2 and units. The switch then picks the ones the case needs.
    const Ranges& r = ranges_;
    StringBase dllLow = rangeLine("DLL Low Frequency Mode: %3.3f - %3.3f %s\n", r.dllLowMin, r.dllLowMax);
    StringBase dllHigh = rangeLine("DLL High Frequency Mode: %3.3f - %3.3f %s\n", r.dllHighMin, r.dllHighMax);
    StringBase dfsLow = rangeLine("DFS Low Frequency Mode: %3.3f - %3.3f %s\n", r.dfsLowMin, r.dfsLowMax);
    StringBase dfsHigh = rangeLine("DFS High Frequency Mode: %3.3f - %3.3f %s\n", r.dfsHighMin, r.dfsHighMax);
    const StringBase bothLow = dllLow + "\n" + dfsLow;
    const bool maxRange = isMaxRangeMode();
    const int outputs = GetOutputType();
    switch (reportCase) {
    case CaseCascadeFirst:
    case CaseCascadeSecond:
    case CaseCascadeSecondClkdv:
        // Cascades allow only low mode, so only the low lines of the selected outputs are shown:
        // DFS only, DLL only, or both separated by a blank line.
        if (outputs == OutputDfs)
            return dfsLow;
        return outputs == OutputDll ? dllLow : bothLow;
    case CaseDll:
        // Outside Max Range mode the high range is listed after the low one, because either mode
        // can accept the entry.
        return maxRange ? dllLow : dllLow + dllHigh;
    case CaseDfs:
        return maxRange ? dfsLow : dfsLow + dfsHigh;
    case CaseDllAndDfs:
        return maxRange ? bothLow : dllLow + dllHigh + "\n" + dfsLow + dfsHigh;
    case CaseMaxRange:
        return bothLow;
    default:
        return StringBase();
    }
}

int Tsy_DCMgenSetup::ask(const StringBase& question, int batchAnswer)
{
    // A batch run cannot answer, so it prints the question and takes batchAnswer. checkPhaseShift
    // passes 1 (keep going); checkStartupWait passes 0 (do not go back). Interactively, the yes/no
    // result is returned.
    if (IsBatch()) {
        IssueMessage(question, false, false, false);
        return batchAnswer;
    }
    return IssueYesNoQuestion(question, "");
}

// ------------------------------------------------------------------ chain

bool Tsy_DCMgenSetup::ValidatePage(Tsy_Block* block)
{
    // Checks run in a fixed order and the first failure stops the page. The steps that only warn
    // sit after the ones that can refuse.
    if (GetOutputType() == OutputNone) {
        IssueMessage("Please select at least one clock output to continue.", true, false, false);
        return false;
    }
    if (!CheckInstanceName(block))
        return false;
    if (!checkListValues())
        return false;
    // The doubled-output flag feeds the cascade halving in LoadFrequencyRanges. It is taken before
    // the internal feedback pin is forced on below.
    ComputeFrequencyModes(settings_.clkinText, settings_.pins[PinCLK2X] || settings_.pins[PinCLK2X180],
                          settings_.units);
    if (!checkFrequencyModes())
        return false;
    if (!checkFeedback())
        return false;
    // The output that closes an internal loop runs whether or not it was
    // asked for, and its range counts like any other.
    for (int pin : {PinCLK0, PinCLK2X})
        if (FeedbackOutput() == PinName(pin))
            settings_.pins[pin] = true;
    // checkOutputRange depends on dllMode_ and inputFreq_ from ComputeFrequencyModes. Because the
    // feedback pin is forced on first, a CLK2X feedback output is range-checked even if the user
    // did not tick it.
    if (settings_.pins[PinCLKDV] && !checkOutputRange(true))
        return false;
    if ((settings_.pins[PinCLK2X] || settings_.pins[PinCLK2X180]) && !checkOutputRange(false))
        return false;
    if (settings_.psType != PsNone && !checkPhaseShift())
        return false;
    if (!checkStartupWait())
        return false;
    stepNote();
    // This note only warns. It covers generation-4 parts where the outputs are DFS only and the
    // input lies outside both DLL ranges.
    if (Tsy_Family::IsGeneration4(family_) && GetOutputType() == OutputDfs && dllMode_ == 0)
        IssueMessage("Because only DFS clocks are used, but the input clock frequency is outside the DLL frequency "
                     "range, a special macro should be used in order for the DCM_ADV to lock properly.  Please "
                     "refer to Answer Record 23624 for details.",
                     false, false, false);
    return true;
}

bool Tsy_DCMgenSetup::CheckInstanceName(Tsy_Block* block)
{
    // With no block there is no name to check, and the page goes on.
    if (!block)
        return true;
    // A name equal to either primitive name, in any case, is replaced before the legality check.
    // The new name is then checked like any other.
    if (block->GetName().EqualsNoCase("DCM") || block->GetName().EqualsNoCase("DCM_ADV"))
        renameFromPrimitiveName(block);
    // The module-name warning never changes the result; only the legality check decides.
    bool ok = checkInstanceNameIsLegal(block);
    warnIfModuleNamedAfterPrimitive();
    return ok;
}

void Tsy_DCMgenSetup::renameFromPrimitiveName(Tsy_Block* block)
{
    StringBase prim = gen45_ ? "DCM_ADV" : "DCM";
    StringBase name = freeInstanceName(StringBase::Printf("%s_INST", prim.c_str()), block);
    IssueMessage(StringBase::Printf("The specified DCM Instance Name is the same as the primitive name'%s'.  "
                                    "Since this is not allowed, the instance name will be changed to '%s'.",
                                    prim.c_str(), name.c_str()),
                 false, false, false);
    block->SetName(name);
}

// Another block may hold the name already (a template, say); then the next
// free numbered name is taken, as generation names blocks.
StringBase Tsy_DCMgenSetup::freeInstanceName(const StringBase& wanted, const Tsy_Block* block) const
{
    // Tries wanted, then wanted1, wanted2 and so on. A name held by this block itself counts as
    // free. Example: if DCM_ADV_INST belongs to another block and DCM_ADV_INST1 is unused,
    // DCM_ADV_INST1 is returned. Without wizard data, wanted is returned unchanged.
    Tsy_WizData* data = GetWizData();
    StringBase name = wanted;
    for (int i = 1; i <= 99 && data; ++i) {
        const Tsy_Block* holder = data->GetNamedBlock(name);
        if (!holder || holder == block)
            break;
        name = StringBase::Printf("%s%d", wanted.c_str(), i);
    }
    return name;
}

// A legal name loses the blanks around it; an illegal one is refused.
bool Tsy_DCMgenSetup::checkInstanceNameIsLegal(Tsy_Block* block)
{
    // The check works on a trimmed copy. The block keeps its old name unless every test passes.
    StringBase name = block->GetName();
    name.Trim();
    if (name.IsEmpty()) {
        IssueMessage("Block has no name specified", true, false, false);
        return false;
    }
    // A leading digit gets its own message before the general character test, which would also
    // refuse it.
    if (UT_STR::IsDigit(name[0])) {
        IssueMessage("The DCM Instance Name cannot begin with a number.  Please specify a valid instance name before "
                     "continuing.",
                     true, false, false);
        return false;
    }
    // Tsy_HdlNameProblem returns an empty string for an acceptable name, or otherwise a phrase
    // that is placed right after the quoted name in the message.
    if (!isLettersDigitsAndUnderscores(name)) {
        IssueMessage("Invalid DCM Instance Name specified.  Please check this before continuing.", true, false, false);
        return false;
    }
    // Letters, digits and '_' are not enough for both HDLs: keywords and
    // doubled or trailing '_' break one of them.
    if (std::string why = Tsy_HdlNameProblem(name.str()); !why.empty()) {
        IssueMessage(StringBase::Printf("The DCM Instance Name '%s' %s.  Please specify a valid instance name "
                                        "before continuing.",
                                        name.c_str(), why.c_str()),
                     true, false, false);
        return false;
    }
    // Only a name that changed by trimming is written back.
    if (name != block->GetName())
        block->SetName(name);
    return true;
}

void Tsy_DCMgenSetup::warnIfModuleNamedAfterPrimitive()
{
    // Compares, ignoring case, the module name against the primitive name the wizard uses. A match
    // only warns.
    Tsy_DCMwiz* wiz = GetDCMWiz();
    if (wiz && wiz->GetModuleName().EqualsNoCase(wiz->GetDCMPrimName()))
        IssueMessage(
            StringBase::Printf("The module name '%s' is the same as a library primitive name of an instance in "
                               "this module.  This may cause errors during synthesis.",
                               wiz->GetModuleName().c_str()),
            false, false, false);
}

// Values that reach the primitive must be ones it knows; only a design file
// or a batch setting can bring in others.
bool Tsy_DCMgenSetup::checkListValues()
{
    // Each entry pairs a value list, the attribute named in the message and the current value. An
    // unknown phase-shift type is checked by its raw text, so the message quotes what was read.
    struct Check {
        int list;
        const char* attribute;
        StringBase value;
    } checks[] = {
        {ListClkdvDivide, Tsy_Attr::CLKDV_DIVIDE, settings_.clkdvDivide},
        {ListPhaseShift, Tsy_Attr::CLKOUT_PHASE_SHIFT,
         settings_.psType == PsUnknown ? settings_.psTypeText : StringBase(PsTypeName(settings_.psType))},
        {ListDeskewAdjust, Tsy_Attr::DESKEW_ADJUST, settings_.deskewAdjust},
    };
    for (const auto& c : checks) {
        const Tsy_StrArray& allowed = GetDcmValueList(c.list);
        // An empty allowed list means nothing is checked for that attribute.
        if (allowed.IsEmpty())
            continue;
        bool found = false;
        // The match ignores case, so "fixed" passes when the list holds "FIXED". The first value
        // not found stops the check with one message.
        for (const auto& v : allowed.Items())
            found = found || v.EqualsNoCase(c.value);
        if (!found) {
            StringBase prim = GetDCMWiz() ? GetDCMWiz()->GetDCMPrimName() : StringBase();
            IssueMessage(StringBase::Printf("'%s' is not a valid value of %s for the %s primitive.  Please choose one "
                                            "of the listed values.",
                                            c.value.c_str(), c.attribute, prim.c_str()),
                         true, false, false);
            return false;
        }
    }
    return true;
}

bool Tsy_DCMgenSetup::checkFrequencyModes()
{
    const int outputs = GetOutputType();
    // Cascades are tested first. Any selected output lacking a valid range or sitting in high mode
    // gets the cascade report, which is more specific than the general out-of-range one.
    if (wizType_ == Tsy_DCMwiz::TypeCascading && (SelectedWithoutValidRange() || SelectedInHighFrequencyMode())) {
        int reportCase = CaseCascadeFirst;
        // For the second instance, the report depends on whether the first DCM feeds it from
        // CLKDV, since the divide value then also sets this input.
        if (GetInstNum() == 2) {
            const Tsy_Block* first = GetActiveDCMBlk(1, false);
            bool clkdv = first && first->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK).EqualsNoCase("CLKDV");
            reportCase = clkdv ? CaseCascadeSecondClkdv : CaseCascadeSecond;
        }
        ReportFrequencyRanges(reportCase);
        return false;
    }
    // In gen45 Max Range mode a selected output in high mode is refused. Outside a cascade this is
    // the only case where an input inside some range still fails.
    if (gen45_ && settings_.perfMode == PerfMaxRange && SelectedInHighFrequencyMode()) {
        ReportFrequencyRanges(CaseMaxRange);
        return false;
    }
    // A mode of 0 means the input lies in no range of that kind. Example: DLL and DFS both
    // selected, both out of range, gives CaseDllAndDfs.
    const bool dllBad = isDll(outputs) && dllMode_ == 0;
    const bool dfsBad = isDfs(outputs) && dfsMode_ == 0;
    if (dllBad || dfsBad) {
        ReportFrequencyRanges(dllBad && dfsBad ? CaseDllAndDfs : dllBad ? CaseDll : CaseDfs);
        return false;
    }
    // On non-gen45 parts, internal 2X feedback is allowed only while the selected outputs stay in
    // low mode.
    if (!gen45_ && settings_.fbSource == FbSourceInternal && settings_.fbValue == FbValue2X &&
        SelectedInHighFrequencyMode()) {
        IssueMessage("CLK2X is not valid in High Frequency Mode.  Please select feedback value 1X or change the Input "
                     "Clock Frequency to be within Low Frequency Mode.",
                     true, false, false);
        return false;
    }
    return true;
}

bool Tsy_DCMgenSetup::checkFeedback()
{
    const int outputs = GetOutputType();
    // Exactly one of two rules can fire: DLL outputs need feedback, and a DFS-only set must have
    // none. A combined set falls under the DLL rule.
    const char* base = nullptr;
    if (isDll(outputs) && settings_.fbSource == FbSourceNone)
        base = "When any DLL outputs (CLK0, CLK90, CLK180, CLK270, CLKDV, CLK2X, CLK2X180) are used, the feedback "
               "source cannot be None.";
    else if (outputs == OutputDfs && settings_.fbSource != FbSourceNone)
        base = "When only DFS outputs (CLKFX, CLKFX180) are used, the feedback source must be set to None.";
    if (base) {
        // Only these wizard types let the user change the feedback source, so only their message
        // suggests it.
        const bool userChoosesFeedback =
            wizType_ == Tsy_DCMwiz::TypeDcm || wizType_ == Tsy_DCMwiz::TypeClockForwarding;
        if (userChoosesFeedback)
            IssueMessage(StringBase::Printf("%s  Please adjust your selected output clocks or your Feedback Source "
                                            "setting to correct this.",
                                            base),
                         true, false, false);
        else
            IssueMessage(StringBase::Printf("%s  Please adjust your selected output clocks to correct this.", base),
                         true, false, false);
        return false;
    }
    // This warning does not stop the page.
    if (!gen45_ && settings_.fbSource == FbSourceExternal && !settings_.resetLogic)
        IssueMessage("Resetting after configuration is strongly recommended for a DCM that is configured with external "
                     "feedback.  Refer to Corvane Answer Record 14425 for an example of reset logic.",
                     false, false, false);
    return true;
}

bool Tsy_DCMgenSetup::checkOutputRange(bool clkdv)
{
    // A dllMode_ of 2 picks the HF keys. A mode of 1 or 3 (both ranges) picks LF.
    const char* mode = dllMode_ == 2 ? "HF" : "LF";
    float min = speed(clkdv ? Key::CLKOUT_DV_MIN : Key::CLKOUT_2X_MIN, mode);
    float max = speed(clkdv ? Key::CLKOUT_DV_MAX : Key::CLKOUT_2X_MAX, mode);
    float f;
    if (clkdv) {
        // Example: an input of 100 MHz with divide "2.5" gives CLKDV at 40 MHz. Text that does not
        // parse, or a divider of 0 or less, gives 0, which then fails the range test.
        double divide = 0.0;
        // A divider that is not a positive number leaves CLKDV without a
        // frequency, which no range holds.
        f = UT_STR::ParseDouble(settings_.clkdvDivide, divide) && divide > 0.0
                ? static_cast<float>(static_cast<double>(inputFreq_) / divide)
                : 0.0f;
    } else {
        // Example: an input of 100 MHz gives CLK2X at 200 MHz, which must fall inside the
        // doubled-output range.
        f = inputFreq_ * 2.0f;
    }
    // Both ends are inclusive. A result of 0 always fails, even against a missing 0 – 0 range.
    if (f > 0.0f && min <= f && f <= max)
        return true;

    const char* modeName = dllMode_ == 2 ? "High Frequency" : "Low Frequency";
    // A range the part lacks is no range to show.
    if (min <= 0.0f && max <= 0.0f) {
        // With no range for the mode, the message names the output instead of printing 0.000 –
        // 0.000.
        IssueMessage(StringBase::Printf("The specified Input Clock Frequency has been determined to fall within the %s "
                                        "mode, in which this part has no %s output.  Please change your 'Input Clock "
                                        "Frequency' or the outputs you use.",
                                        modeName, clkdv ? "CLKDV" : "CLK2X or CLK2X180"),
                     true, false, false);
        return false;
    }
    // The figures are the output range, not the input's. In ns they are converted in the same
    // order as min and max.
    double a = min, b = max;
    const char* unit = "MHz";
    if (settings_.units == UnitsNs) {
        a = Tsy_SpeedData::FreqToPeriod(min);
        b = Tsy_SpeedData::FreqToPeriod(max);
        unit = "ns";
    }
    if (clkdv)
        IssueMessage(StringBase::Printf("The specified Input Clock Frequency has been determined to fall within the %s "
                                        "mode.  The valid range for CLKDV is %3.3f - %3.3f %s, but with the current "
                                        "Divide setting, CLKDV is out of the valid range.  Please adjust your 'Input "
                                        "Clock Frequency' and the setting for 'Divide By Value' to fix this.",
                                        modeName, a, b, unit),
                     true, false, false);
    else
        IssueMessage(StringBase::Printf("The specified Input Clock Frequency has been determined to fall within the %s "
                                        "mode.  The valid range for CLK2X and CLK2X180 is %3.3f - %3.3f %s.  Please "
                                        "change your 'Input Clock Frequency' so that when doubled, it will be within "
                                        "this range.",
                                        modeName, a, b, unit),
                     true, false, false);
    return false;
}

bool Tsy_DCMgenSetup::checkPhaseShift()
{
    // The limits and the degree figure are recomputed first, so psLowest_, psHighest_ and
    // psDegrees_ match the current settings before they are read below.
    ComputePhaseShiftLimits();
    ComputePhaseShiftDisplay();
    int value = 0;
    const bool whole = UT_STR::ParseInt(settings_.psValue, value);

    // Only an integer value, with fixed type, that is negative and at or above the lower limit
    // reaches these questions. Families other than the two tested are not asked.
    if (whole && settings_.psType == PsFixed && psLowest_ <= value && value < 0) {
        // A batch run cannot stop to ask; the user asked for the value, so it
        // is kept and the workaround is pointed out.
        if (Tsy_Family::IsTaldor2Pro(family_)) {
            if (!ask("A fixed phase shift with negative phase shift value is specified. Certain Taldor-II Pro devices "
                     "require a workaround for this DCM configuration. Please reference Answer Record 13349 for "
                     "details.  The Pendra cannot support the work around so the workaround must be added manually. "
                     "Do you want to continue with the negative value and make changes manually if required? (If "
                     "not, please update the phase shift value to a positive number).",
                     1))
                return false;
        } else if (Tsy_Family::IsTaldor2(family_)) {
            if (!ask("A fixed phase shift with negative phase shift value is specified. A workaround is required for "
                     "this DCM configuration. Please reference Answer Record 13349 for details. The Pendra cannot "
                     "support the work around.  Do you want to continue with the negative value and make changes "
                     "yourself as described in the solution record? (If not, please update the phase shift value to "
                     "a positive number.)",
                     1))
                return false;
        }
    }
    // psDegrees_ comes from ComputePhaseShiftDisplay. Example: 360 or more means a shift of at
    // least one full input period, which is refused.
    if (psDegrees_ >= 360.0) {
        IssueMessage("Amount of phase shift should not exceed CLKIN period. Please enter a valid phase shift value.",
                     true, false, false);
        return false;
    }
    // The form's value box keeps the value within the limits; a design file
    // or a batch setting is held to them here.
    if (!whole || value < psLowest_ || value > psHighest_) {
        // The message quotes the raw text, so a non-integer entry shows as typed.
        IssueMessage(StringBase::Printf("The phase shift value '%s' is outside the valid range of %d to %d.  Please "
                                        "enter a valid phase shift value.",
                                        settings_.psValue.c_str(), psLowest_, psHighest_),
                     true, false, false);
        return false;
    }
    // For DIRECT type a non-zero start value only warns. The page still passes.
    if (settings_.psType == PsDirect && value != 0)
        IssueMessage(
            "When the DIRECT phase shift type is used, the starting phase shift value is always 0, regardless "
            "of the number specified in the Phase Shift 'Value' field.  The non-zero value for DIRECT mode can "
            "only be loaded to the DCM when a specific 'load phase shift value' command is given by Dynamic "
            "Reconfiguration.  Refer to the 'Dynamic Reconfiguration' section of the HW user guide fore more "
            "information.",
            false, false, false);
    return true;
}

bool Tsy_DCMgenSetup::checkStartupWait()
{
    // Only the second DCM is compared with the first. A single DCM, or the first DCM, skips both
    // the comparison and the LOCKED warning below.
    if (GetInstNum() != 2)
        return true;
    const Tsy_Block* first = GetActiveDCMBlk(1, false);
    if (first) {
        StringBase firstWait = first->GetAttributeValue(Tsy_Attr::STARTUP_WAIT);
        // Only the texts TRUE and FALSE, in any case, are compared. Any other value in the first
        // block never counts as differing.
        bool differ = (firstWait.EqualsNoCase("TRUE") && !settings_.startupWait) ||
                      (firstWait.EqualsNoCase("FALSE") && settings_.startupWait);
        // Differing values are a recommendation, not a fault: a batch run
        // notes it and goes on.
        if (differ && ask(StringBase::Printf("STARTUP_WAIT is set to %s for DCM INST1 and is set to %s for DCM INST2.  "
                                             "Both DCMs should have the same STARTUP_WAIT value.  Would you like to go "
                                             "BACK to set both DCM instances with the same value?",
                                             firstWait.c_str(), settings_.startupWait ? "TRUE" : "FALSE"),
                          0))
            return false;
    }
    // Without STARTUP_WAIT, LOCKED must be selected to tell when the DCM has locked. Its absence
    // only warns.
    if (!settings_.startupWait && !settings_.pins[PinLOCKED])
        IssueMessage("LOCKED is not selected. It is essential to monitor LOCKED signal at all times to ensure that "
                     "system flip-flops not be enabled until after the DCM that drives their clock input has locked.  "
                     "To ensure that DCM is properly locked at startup, either the LOCKED signal must be monitored or "
                     "the STARTUP_WAIT option must be used (setting available in Advanced dialog).",
                     false, false, false);
    return true;
}

void Tsy_DCMgenSetup::stepNote()
{
    Tsy_DCMwiz* wiz = GetDCMWiz();
    // The note applies only to one family, only with DFS outputs, and only when the wizard reports
    // the device trait below.
    if (!wiz || !Tsy_Family::Is(family_, "membra3e") || !isDfs(GetOutputType()))
        return;
    if (!wiz->HasDeviceTrait("narrow_first_stepping"))
        return;
    // Both limits are inclusive. Example: an input of 100 lies above 90 and gets the note, while
    // 90 itself passes.
    if (inputFreq_ < kStepping0Min || inputFreq_ > kStepping0Max)
        IssueMessage(
            StringBase::Printf("The Input Clock Frequency correctly falls within the Membra3E Stepping 1 valid "
                               "range.  However, the Input Clock Frequency does not fall within the valid "
                               "Membra3E Stepping 0 range of %d - %d.  Please check the Datasheet.\n",
                               kStepping0Min, kStepping0Max),
            false, false, false);
}
