/*
 * Configures the phase-matched clock dividers fed by the DCM's clock outputs, as one PMCD or two
 * in parallel. Enter reads the mode from the DCM block and hides the page unless it is SINGLE or
 * PARALLEL. It then forces single mode on retargeted designs, reads the feedback setup and loads
 * both PMCDs' inputs and outputs into settings_. StoreToBlock runs the checks in a fixed order,
 * any of which may refuse or ask the user. It then writes the DCM's mode, each PMCD's attributes
 * and pins, and which PMCD blocks are active. messagesEnabled_ is shared by the lookup, some
 * checks and the warnings; LeaveBack clears it and Enter sets it again. In batch runs, questions
 * become notes.
 */
#include "pages/dcm/Tsy_PmcdDlg.h"

#include "db/Tsy_WizData.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Family.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

// These tables are indexed by the page's input and output enums, so their order must stay in step
// with those enums; kInputAttrs follows kInputNames entry for entry.
const char* const kInputNames[] = {"CLKA", "CLKB", "CLKC", "CLKD"};
const char* const kOutputNames[] = {"CLKA1", "CLKA1D2", "CLKA1D4", "CLKA1D8", "CLKB1", "CLKC1", "CLKD1"};
const char* const kInputAttrs[] = {Tsy_Attr::TESY_ONLY_PMCD_CLKA, Tsy_Attr::TESY_ONLY_PMCD_CLKB,
                                   Tsy_Attr::TESY_ONLY_PMCD_CLKC, Tsy_Attr::TESY_ONLY_PMCD_CLKD};
// The nets of the PMCD's own outputs, by the PMCD's name.
const char* const kOutputNets[] = {"%s_CLKA1", "%s_CLKA1D2", "%s_CLKA1D4", "%s_CLKA1D8",
                                   "%s_CLKB1", "%s_CLKC1",   "%s_CLKD1"};
// The DCM outputs that may feed a PMCD input. Their order here is the order of the input choices,
// and so the order DefaultChoice prefers them in.
const char* const kDcmClocks[] = {"CLK0",  "CLK90",    "CLK180", "CLK270",  "CLKDV",
                                  "CLK2X", "CLK2X180", "CLKFX",  "CLKFX180"};

// The output an input other than CLKA passes on: CLKB gives CLKB1 ...
int outputOf(int input)
{
    // CLKA and any other value give CLKA1.
    switch (input) {
    case Tsy_PmcdDlg::InB: return Tsy_PmcdDlg::OutB1;
    case Tsy_PmcdDlg::InC: return Tsy_PmcdDlg::OutC1;
    case Tsy_PmcdDlg::InD: return Tsy_PmcdDlg::OutD1;
    default: return Tsy_PmcdDlg::OutA1;
    }
}

bool isClk0(const StringBase& clock)
{
    return clock.EqualsNoCase("CLK0");
}

} // namespace

Tsy_PmcdDlg::Tsy_PmcdDlg(Tsy_DCMwiz* wizard, int instNum) : Tsy_DCMwizPage(wizard, instNum) {}

Tsy_PmcdDlg::~Tsy_PmcdDlg()
{
    DestroyController();
}

const char* Tsy_PmcdDlg::InputName(int input)
{
    // An out-of-range index gives an empty name rather than reading past the table.
    return input >= 0 && input < InputCount ? kInputNames[input] : "";
}

const char* Tsy_PmcdDlg::OutputName(int output)
{
    return output >= 0 && output < OutputCount ? kOutputNames[output] : "";
}

StringBase Tsy_PmcdDlg::PmcdName(int pmcd) const
{
    // In single mode every index names the one PMCD. In parallel, index 1 is the second instance
    // and any other index the first.
    if (settings_.mode != ModeParallel)
        return "PMCD_INST";
    return pmcd == 1 ? "PMCD_INST2" : "PMCD_INST1";
}

StringBase Tsy_PmcdDlg::GetPageTitle() const
{
    return "Phase-Matched Clock Divider";
}

StringBase Tsy_PmcdDlg::GetWindowTitle() const
{
    const int type = GetWizType();
    if (type == Tsy_DCMwiz::TypeDcm || type == Tsy_DCMwiz::TypeClockForwarding)
        return "Corvane Pendra  -  Phase-Matched Clock Divider";
    // Any instance number other than 2 gets the INST1 title.
    return GetInstNum() == 2 ? "Corvane Pendra - Phase-Matched Clock Divider for INST2"
                             : "Corvane Pendra - Phase-Matched Clock Divider for INST1";
}

Tsy_Block* Tsy_PmcdDlg::dcmBlock()
{
    return GetActiveDCMBlk(GetInstNum(), messagesEnabled_);
}

Tsy_Block* Tsy_PmcdDlg::PmcdBlock(int pmcd)
{
    Tsy_WizData* data = GetWizData();
    if (!data)
        return nullptr;
    // In single mode the index is ignored and the primitive block is used.
    if (settings_.mode != ModeParallel)
        return data->GetPrimitiveBlock("PMCD");
    // The wizard copies a missing instance from the primitive block.
    return GetActivePMCDBlk(pmcd == 1 ? 2 : 1);
}

// ---------------------------------------------------------------- entry

bool Tsy_PmcdDlg::ApplySilently()
{
    // Batch is set before Enter, so every later check turns its questions into notes; it is not
    // cleared here.
    if (Tsy_DCMwiz* wiz = GetDCMWiz())
        wiz->SetBatch(true);
    // A design without a PMCD has nothing here to accept or refuse.
    if (!Enter())
        return true;
    return StoreToBlock(true);
}

bool Tsy_PmcdDlg::Enter()
{
    // Both flags are reset on each entry: LeaveBack turns messages off, and retargeted_ must
    // describe only this entry.
    messagesEnabled_ = true;
    retargeted_ = false;
    Tsy_Block* dcm = dcmBlock();
    // readMode sets hidden_ itself; a missing DCM then forces it on, since there is nothing to
    // configure.
    readMode();
    if (!dcm)
        hidden_ = true;
    if (hidden_)
        return false;
    // Retargeting may change the mode to single, and it must do so before LoadFromBlock picks the
    // blocks by mode.
    applyRetargeting(dcm);
    readFeedback(dcm);
    return LoadFromBlock();
}

void Tsy_PmcdDlg::readMode()
{
    const Tsy_Block* dcm = dcmBlock();
    const StringBase mode = dcm ? dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD) : StringBase();
    // The match ignores case. No DCM or any other value hides the page and leaves the mode at
    // single.
    hidden_ = !mode.EqualsNoCase("SINGLE") && !mode.EqualsNoCase("PARALLEL");
    settings_.mode = mode.EqualsNoCase("PARALLEL") ? ModeParallel : ModeSingle;
}

// A design retargeted from Taldor4 keeps one PMCD on Taldor5.
void Tsy_PmcdDlg::applyRetargeting(Tsy_Block* dcm)
{
    // retarget_ is kept even in single mode, because checkRetargetInputCount also depends on it.
    retarget_ = dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_RETARGET).EqualsNoCase("T4TOT5") &&
                Tsy_Family::Is(GetFamily(), "taldor5");
    if (!retarget_ || settings_.mode != ModeParallel)
        return;
    if (messagesEnabled_)
        IssueMessage("For Taldor4 to Taldor5 retargetting, only the 'Single PMCD' configuration is supported.  This "
                     "selection is being changed automatically.",
                     false, false, false);
    settings_.mode = ModeSingle;
    retargeted_ = true;
    // Writing SINGLE back to the DCM lets the next readMode, on a revisit, already find single
    // mode.
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD, "SINGLE");
}

void Tsy_PmcdDlg::readFeedback(Tsy_Block* dcm)
{
    // NONE means no feedback and INTERNAL means internal feedback; any other value, empty
    // included, counts as external.
    const StringBase source = dcm->GetAttributeValue(Tsy_Attr::FB_SOURCE);
    if (source.EqualsNoCase("NONE"))
        fbKind_ = FeedbackNone;
    else
        fbKind_ = source.EqualsNoCase("INTERNAL") ? FeedbackInternal : FeedbackExternal;
    // CLK0 feedback needs both a feedback source and CLK_FEEDBACK of 1X, in any case.
    clk0Feedback_ = fbKind_ != FeedbackNone && dcm->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK).EqualsNoCase("1X");
}

bool Tsy_PmcdDlg::LoadFromBlock()
{
    Tsy_WizData* data = GetWizData();
    if (!data)
        return false;
    // Both PMCDs are read whatever the mode, so that switching modes on the
    // form shows what the second one held; a second PMCD is made only when
    // the design uses two.
    Tsy_Block* first = settings_.mode == ModeParallel ? PmcdBlock(0) : data->GetPrimitiveBlock("PMCD");
    // A design made single by retargeting keeps what its first PMCD held.
    if (retargeted_)
        if (Tsy_Block* former = data->GetBlockInstNum("PMCD", 1))
            first = former;
    // In single mode the second PMCD comes from instance 2 only if that block exists, and it may
    // be null.
    Tsy_Block* second = settings_.mode == ModeParallel ? PmcdBlock(1) : data->GetBlockInstNum("PMCD", 2);
    loadPmcd(0, first);
    // Without a second block, the second PMCD starts as a copy of the first.
    loadPmcd(1, second ? second : first);
    return true;
}

void Tsy_PmcdDlg::loadPmcd(int pmcd, Tsy_Block* block)
{
    Pmcd& p = settings_.pmcd[pmcd];
    // Cleared first so nothing from an earlier load survives.
    p = Pmcd();
    if (!block) {
        // With no block, the only setting given is CLKA on CLK0.
        p.inputs[InA] = "CLK0";
        return;
    }
    for (int i = 0; i < InputCount; ++i) {
        p.inputs[i] = block->GetAttributeValue(kInputAttrs[i]);
        p.inputs[i].Trim();
        const Tsy_Pin* pin = block->GetNamedPin(kInputNames[i]);
        // CLKA's used flag is never read from the block; it keeps the Pmcd default. The other
        // inputs count as used with a selection or an active pin.
        if (i != InA)
            p.used[i] = !p.inputs[i].IsEmpty() || (pin && pin->IsActive());
    }
    for (int o = 0; o < OutputCount; ++o) {
        const Tsy_Pin* pin = block->GetNamedPin(kOutputNames[o]);
        // An output counts as enabled only through an active pin.
        p.outputs[o] = pin && pin->IsActive();
    }
}

std::vector<StringBase> Tsy_PmcdDlg::InputChoices(int pmcd, int input)
{
    std::vector<StringBase> choices;
    const Tsy_Block* dcm = GetActiveDCMBlk(GetInstNum(), false);
    // The choices are the DCM clocks whose pins are active, in kDcmClocks order.
    for (const char* clock : kDcmClocks) {
        const Tsy_Pin* pin = dcm ? dcm->GetNamedPin(clock) : nullptr;
        if (pin && pin->IsActive())
            choices.emplace_back(clock);
    }
    // An index outside the range reads the first input, and any PMCD other than 1 reads the first
    // PMCD.
    const StringBase& held = settings_.pmcd[pmcd == 1 ? 1 : 0].inputs[input >= 0 && input < InputCount ? input : 0];
    bool listed = held.IsEmpty();
    for (const StringBase& c : choices)
        listed = listed || c.EqualsNoCase(held);
    // A held selection that is no longer offered is appended so it is not lost. With CLK0 and
    // CLKFX active and CLK2X held, the choices are CLK0, CLKFX, CLK2X; an empty held value adds
    // nothing.
    if (!listed)
        choices.push_back(held);
    return choices;
}

StringBase Tsy_PmcdDlg::DefaultChoice(int pmcd, int input)
{
    const std::vector<StringBase> choices = InputChoices(pmcd, input);
    const Pmcd& p = settings_.pmcd[pmcd == 1 ? 1 : 0];
    // Returns the first choice that no other used input of the same PMCD holds; the input's own
    // value does not count. With choices CLK0 and CLKFX and CLKA used on CLK0, CLKB defaults to
    // CLKFX.
    for (const StringBase& c : choices) {
        bool taken = false;
        for (int i = 0; i < InputCount; ++i)
            taken = taken || (i != input && p.used[i] && p.inputs[i].EqualsNoCase(c));
        if (!taken)
            return c;
    }
    // When every choice is taken, the first one is used again; with no choices at all, CLK0 is
    // used.
    return choices.empty() ? StringBase("CLK0") : choices.front();
}

int Tsy_PmcdDlg::Clk0Input(int pmcd) const
{
    const Pmcd& p = settings_.pmcd[pmcd == 1 ? 1 : 0];
    // The second PMCD prefers an input whose output may stay unused.
    static const int firstOrder[] = {InA, InB, InC, InD};
    static const int secondOrder[] = {InB, InC, InD, InA};
    // Returns the first used input on CLK0 in the PMCD's order, or -1 if there is none. With CLKA
    // and CLKC both on CLK0, the first PMCD gives CLKA and the second gives CLKC.
    for (int input : pmcd == 1 ? secondOrder : firstOrder)
        if (p.used[input] && isClk0(p.inputs[input]))
            return input;
    return -1;
}

StringBase Tsy_PmcdDlg::FeedbackNote() const
{
    const int input = Clk0Input(0);
    // A note appears only with CLK0 feedback and a CLK0 input on the first PMCD. CLKB on CLK0
    // names CLKB1 as the feedback clock.
    if (!clk0Feedback_ || input < 0)
        return StringBase();
    return StringBase::Printf("%s output of %s is identified as the feedback clock to the DCM.",
                              kOutputNames[outputOf(input)], PmcdName(0).c_str());
}

// ---------------------------------------------------------------- checks

void Tsy_PmcdDlg::error(const StringBase& text)
{
    IssueMessage(text, true, false, false);
}

bool Tsy_PmcdDlg::askOrNote(const StringBase& text)
{
    // In batch the text is issued as a note and taken as a yes. Otherwise an answer of 0 means No
    // and stops the caller.
    if (IsBatch()) {
        IssueMessage(text, false, false, false);
        return true;
    }
    return IssueYesNoQuestion(text, "") != 0;
}

bool Tsy_PmcdDlg::validate()
{
    // && stops at the first refusal, so the order matters. In batch, checkMissingSelections fills
    // empty selections with CLK0 before checkClk0Inputs looks for a CLK0 input, and
    // checkClk0Inputs fills rstInput_.
    return checkRetargetInputCount() && checkMissingSelections() && checkClk0Inputs() && checkUniqueInputs() &&
           checkClka1Outputs() && checkDoubleMapping() && checkDisabledClk0Output();
}

bool Tsy_PmcdDlg::checkRetargetInputCount()
{
    // This applies only to retargeted designs on that family. All used inputs of the first PMCD
    // are counted, including CLKA's default flag, and at most two may be used.
    if (!retarget_ || !Tsy_Family::Is(GetFamily(), "taldor5"))
        return true;
    int count = 0;
    for (bool used : settings_.pmcd[0].used)
        count += used ? 1 : 0;
    if (count <= 2)
        return true;
    error("For Taldor4 to Taldor5 retargetting, only a maximum of two PMCD inputs are allowed.  Please review your "
          "PMCD input selections before continuing.");
    return false;
}

bool Tsy_PmcdDlg::checkMissingSelections()
{
    for (int k = 0; k < pmcdCount(); ++k) {
        Pmcd& p = settings_.pmcd[k];
        bool missing = false;
        for (int i = 0; i < InputCount; ++i) {
            // Only used inputs without a selection are of interest.
            if (!p.used[i] || !p.inputs[i].IsEmpty())
                continue;
            // Interactively the first gap refuses at once. In batch each gap is filled with CLK0
            // and one note is issued per PMCD.
            if (!IsBatch()) {
                error(StringBase::Printf("%s of %s must have a clock selection specified from the corresponding "
                                         "drop-down list. Please make a selection before continuing.",
                                         kInputNames[i], PmcdName(k).c_str()));
                return false;
            }
            // What the note promises is what the design gets.
            p.inputs[i] = "CLK0";
            missing = true;
        }
        if (missing)
            IssueMessage(StringBase::Printf("Some input clocks of %s are missing a clock selection.  The default CLK0 "
                                            "will be used.",
                                            PmcdName(k).c_str()),
                         false, false, false);
    }
    return true;
}

bool Tsy_PmcdDlg::checkClk0Inputs()
{
    const int first = Clk0Input(0);
    // The message depends on whether feedback is in use; the first PMCD always needs a CLK0 input.
    if (first < 0) {
        const char* name = settings_.mode == ModeParallel ? "PMCD_INST1" : "PMCD_INST";
        error(fbKind_ == FeedbackNone
                  ? StringBase::Printf("CLK0 is needed to set RST_DEASSERT_CLK for %s.  Please make a selection of "
                                       "CLK0 for one of the input clocks before continuing.",
                                       name)
                  : StringBase::Printf("Feedback requires that at least one input clock of %s be set to CLK0.  Please "
                                       "make a selection of CLK0 for one of the input clocks before continuing.",
                                       name));
        return false;
    }
    // rstInput_ keeps the first PMCD's reset input for later use.
    rstInput_[0] = first;
    // Only parallel mode checks the second PMCD.
    return settings_.mode != ModeParallel || checkSecondClk0Input();
}

bool Tsy_PmcdDlg::checkSecondClk0Input()
{
    const int second = Clk0Input(1);
    // Set before any return: CLKA stands in when the second PMCD has no CLK0 input.
    rstInput_[1] = second < 0 ? InA : second;
    if (second < 0) {
        // Without a feedback loop nothing ties the two releases to CLK0.
        if (fbKind_ == FeedbackNone)
            return true;
        error("Please make a selection of CLK0 for one of the input clocks of PMCD_INST2 before continuing.  When "
              "configuring DCM and PMCD with feedback loop, the RST_DEASSERT_CLK of PMCD_INST1 is automatically set "
              "to the PMCD input driven by CLK0.  To ensure that both PMCDs de-assert reset on the same time, at "
              "least one input clock of PMCD_INST2 must be set to CLK0.  The corresponding PMCD_INST2 output may be "
              "left unconnected.");
        return false;
    }
    // A notice, not a refusal: a batch run that goes on must not read as
    // one that failed.
    if (second == InA && settings_.pmcd[1].outputs[OutA1])
        IssueMessage("CLK0 is connected to CLKA of both PMCD_INST1 and PMCD_INST2. This connection is not necessary "
                     "as it produces the same output clock on PMCD_INST1 and PMCD_INST2. If CLK0 is connected to "
                     "CLKA of both PMCD_INST1 and PMCD_INST2 to align the reset de-assert clock, please disable all "
                     "the CLKA1 outputs from PMCD_INST2.",
                     false, false, false);
    return true;
}

bool Tsy_PmcdDlg::checkUniqueInputs()
{
    for (int k = 0; k < pmcdCount(); ++k) {
        const Pmcd& p = settings_.pmcd[k];
        bool unique = true;
        // Every pair of used inputs is compared, ignoring case, and the search stops at the first
        // pair that matches. CLKA and CLKC both on CLKFX make the PMCD not unique.
        for (int i = 0; i < InputCount && unique; ++i)
            for (int j = i + 1; j < InputCount && unique; ++j)
                unique = !(p.used[i] && p.used[j] && p.inputs[i].EqualsNoCase(p.inputs[j]));
        if (unique)
            continue;
        const StringBase nameText = PmcdName(k);
        const char* name = nameText.c_str();
        // In batch this is a note; interactively, answering No refuses.
        if (IsBatch()) {
            IssueMessage(StringBase::Printf("The %s input clocks being used are not all unique as recommended.", name),
                         false, false, false);
        } else if (IssueYesNoQuestion(StringBase::Printf("The %s input clocks being used are not all unique as "
                                                         "recommended. Do you want to continue anyway?",
                                                         name),
                                      "") == 0) {
            return false;
        }
    }
    return true;
}

bool Tsy_PmcdDlg::checkClka1Outputs()
{
    const Pmcd& p = settings_.pmcd[0];
    // Only the first PMCD is checked, and any one of its four CLKA1 outputs is enough.
    if (p.outputs[OutA1] || p.outputs[OutA1D2] || p.outputs[OutA1D4] || p.outputs[OutA1D8])
        return true;
    error("At least one of the CLKA1 outputs must be selected for PMCD_INST (or PMCD_INST1 for Parallel PMCDs).  "
          "Please make a selection before continuing.");
    return false;
}

bool Tsy_PmcdDlg::checkDoubleMapping()
{
    // Runs only for parallel PMCDs and only while messages are on.
    if (settings_.mode != ModeParallel || !messagesEnabled_)
        return true;
    const Pmcd& a = settings_.pmcd[0];
    const Pmcd& b = settings_.pmcd[1];
    for (int i = 0; i < InputCount; ++i)
        for (int j = 0; j < InputCount; ++j) {
            // Asks once for every pair of used inputs across the two PMCDs with the same non-empty
            // selection. CLKB of the first and CLKD of the second both on CLKFX give one question;
            // the first No stops the check.
            if (!a.used[i] || !b.used[j] || a.inputs[i].IsEmpty() || !a.inputs[i].EqualsNoCase(b.inputs[j]))
                continue;
            StringBase text = StringBase::Printf("A double mapping was found from %s of %s to %s of %s.  This is not "
                                                 "recommended. Do you want to continue anyway?",
                                                 kInputNames[i], "PMCD_INST1", kInputNames[j], "PMCD_INST2");
            if (!askOrNote(text))
                return false;
        }
    return true;
}

bool Tsy_PmcdDlg::checkDisabledClk0Output()
{
    if (settings_.mode != ModeParallel || !messagesEnabled_)
        return true;
    const int input = Clk0Input(1);
    // Asks only when the second PMCD's CLK0 input lies above InA and the output that input passes
    // on (CLKB1 for CLKB, and so on) is off.
    if (input <= InA || settings_.pmcd[1].outputs[outputOf(input)])
        return true;
    const char* in = kInputNames[input];
    const char* out = kOutputNames[outputOf(input)];
    return askOrNote(StringBase::Printf(
        "%s is connected to CLK0 and the %s output of PMCD_INST2 is disabled. This configuration is available to "
        "allow CLK0 to be used as RST_DEASSERT_CLK for PMCD_INST2 without outputting CLK0. Please see More Info for "
        "more detail.\n\nDo you want to continue with the disabled %s output?",
        in, out, out));
}

// ---------------------------------------------------------------- store

bool Tsy_PmcdDlg::StoreToBlock(bool validate)
{
    // A hidden page stores nothing and still succeeds.
    if (hidden_)
        return true;
    Tsy_Block* dcm = dcmBlock();
    if (!dcm)
        return false;
    // A refusal still warns about unused DCM outputs but stores nothing.
    if (validate && !this->validate()) {
        warnUnusedOutputs();
        return false;
    }
    // Attributes are written first, then the warning, then the pins and which blocks are active.
    storeSettings();
    warnUnusedOutputs();
    storePmcdBlocks();
    return true;
}

void Tsy_PmcdDlg::LeaveBack()
{
    // Messages stay off until the next Enter, and nothing is validated on the way back.
    messagesEnabled_ = false;
    StoreToBlock(false);
}

void Tsy_PmcdDlg::storeSettings()
{
    Tsy_Block* dcm = dcmBlock();
    const bool parallel = settings_.mode == ModeParallel;
    dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD, parallel ? "PARALLEL" : "SINGLE");
    // Both PMCDs leave reset when the DCM locks: LOCKED stays in use.
    if (parallel)
        if (Tsy_Pin* locked = dcm->GetNamedPin("LOCKED"))
            locked->SetIsActive(true);
    // The PMCDs take the DCM's USE_BUFG, or USE_BUFGS when the DCM has none.
    StringBase useBufg = dcm->GetAttributeValue(Tsy_Attr::USE_BUFG);
    if (useBufg.IsEmpty())
        useBufg = "USE_BUFGS";
    for (int k = 0; k < pmcdCount(); ++k) {
        Tsy_Block* block = PmcdBlock(k);
        if (!block)
            continue;
        block->SetAttributeValue(Tsy_Attr::USE_BUFG, useBufg);
        block->SetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD_CONFIG, parallel ? "PARALLEL" : "SINGLE");
        const Pmcd& p = settings_.pmcd[k];
        for (int i = 0; i < InputCount; ++i)
            block->SetAttributeValue(kInputAttrs[i], p.used[i] ? p.inputs[i] : StringBase());
    }
}

void Tsy_PmcdDlg::storePmcdBlocks()
{
    for (int k = 0; k < pmcdCount(); ++k)
        if (Tsy_Block* block = PmcdBlock(k))
            storePmcd(k, block);
    activatePmcdBlocks();
}

void Tsy_PmcdDlg::storePmcd(int k, Tsy_Block* block)
{
    const Pmcd& p = settings_.pmcd[k];
    const int clk0 = Clk0Input(k);
    // The reset input is found again here rather than taken from rstInput_. CLKC on CLK0 gives
    // "CLKC"; with no CLK0 input, CLKA is used.
    block->SetAttributeValue(Tsy_Attr::RST_DEASSERT_CLK, kInputNames[clk0 < 0 ? InA : clk0]);
    // Release is enabled only for parallel PMCDs.
    block->SetAttributeValue(Tsy_Attr::EN_REL, settings_.mode == ModeParallel ? "TRUE" : "FALSE");
    // Only the first PMCD carries the feedback output; without CLK0 feedback the attribute is
    // removed so that no stale value stays.
    if (k == 0) {
        if (clk0Feedback_ && clk0 >= 0)
            block->SetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD_FB, kOutputNames[outputOf(clk0)]);
        else
            block->RemoveAttribute(Tsy_Attr::TESY_ONLY_PMCD_FB);
    }
    for (int i = 0; i < InputCount; ++i)
        if (Tsy_Pin* pin = block->GetNamedPin(kInputNames[i]))
            pin->SetIsActive(p.used[i]);
    // RST and REL are kept active in both modes.
    for (const char* control : {"RST", "REL"})
        if (Tsy_Pin* pin = block->GetNamedPin(control))
            pin->SetIsActive(true);
    // Each output's nets are named after its PMCD, so that the same output
    // of two PMCDs never shares a net.
    for (int o = 0; o < OutputCount; ++o)
        if (Tsy_Pin* pin = block->GetNamedPin(kOutputNames[o])) {
            pin->SetIsActive(p.outputs[o]);
            // A block named X names its CLKA1D2 net "X_CLKA1D2".
            pin->SetAttributeValue(Tsy_Attr::TSY_PMCD_SIGNAME,
                                   StringBase::Printf(kOutputNets[o], block->GetName().c_str()));
        }
}

// The PMCDs in use are the active ones; the others stay in the design but
// out of it, so that a reloaded design or a revisit finds the same ones.
void Tsy_PmcdDlg::activatePmcdBlocks()
{
    Tsy_WizData* data = GetWizData();
    if (!data)
        return;
    const bool parallel = settings_.mode == ModeParallel;
    for (const auto& b : data->Blocks()) {
        if (!b->GetType().EqualsNoCase("PMCD"))
            continue;
        const int inst = InstNumOf(b.get());
        // In parallel, instances 1 and 2 are active and every other PMCD block is inactive. In
        // single mode, only template blocks are active.
        b->active = parallel ? (inst == 1 || inst == 2) : b->IsTemplate();
    }
}

void Tsy_PmcdDlg::warnUnusedOutputs()
{
    // Silent when messages are off.
    if (!messagesEnabled_)
        return;
    const Tsy_Block* dcm = dcmBlock();
    if (!dcm)
        return;
    // Issues at most one message: the first active DCM clock that no used input of any PMCD
    // selects triggers it and ends the search.
    for (const char* clock : kDcmClocks) {
        const Tsy_Pin* pin = dcm->GetNamedPin(clock);
        if (!pin || !pin->IsActive())
            continue;
        bool drives = false;
        for (int k = 0; k < pmcdCount(); ++k)
            for (int i = 0; i < InputCount; ++i)
                drives = drives || (settings_.pmcd[k].used[i] && settings_.pmcd[k].inputs[i].EqualsNoCase(clock));
        if (!drives) {
            IssueMessage("The DCM_ADV has clock outputs that are selected but not used with the PMCD.  This may cause "
                         "your clock output to not be aligned.  Please review your clock setup in the General Setup "
                         "dialog.",
                         false, false, false);
            return;
        }
    }
}
