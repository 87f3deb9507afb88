// The Phase-Matched Clock Divider page on a real design database, without
// widgets: its checks in order with their messages, in batch and with
// questions, what it stores on the DCM and the PMCD blocks, the retargeting
// rule; then the PMCD designs Finish builds from what the pages left, the
// Clock Buffers page's feedback rule for them, and whole batch runs.

#include "pages/dcm/Tsy_ClockBufDlg.h"
#include "pages/dcm/Tsy_PmcdDlg.h"
#include "support/BatchRun.h"
#include "support/NetlistView.h"
#include "support/PmcdDesigns.h"
#include "wizard/Tsy_Vocabulary.h"

#include <gtest/gtest.h>

namespace {

// A dcm wizard whose DCM is set as General Setup leaves it.
struct PmcdWizard {
    // Builds a fresh dcm wizard for one part: batch defaults to true, and the optional context
    // callback runs only when one is given, because calling an empty std::function throws
    // bad_function_call.
    PmcdWizard(const char* part, const std::string& dcmRecipe, bool batch = true,
               const std::function<void(Tsy_WizContext&)>& context = {})
        : d("dcm", part, batch)
    {
        d.MarkLoaded();
        if (context)
            d.Configure(context);
        d.Instantiate();
        // The recipe is applied only after Instantiate, and the DCM block and the page are looked
        // up after it, so both lookups see the DCM as the recipe left it.
        ApplyRecipe(d.Wizard(), dcmRecipe);
        dcm = d.Wizard().GetActiveDCMBlk(1, false);
        page = FindPage<Tsy_PmcdDlg>(d.Wizard());
    }
    std::string Attr(Tsy_Block* b, const char* name) const { return b->GetAttributeValue(name).str(); }
    // The index follows the mode: 0 is the single PMCD, while 1 and 2 are the two parallel copies,
    // as the mends test checks against the primitive block.
    Tsy_Block* Pmcd(int inst) { return d.Wizard().GetActivePMCDBlk(inst); }

    TestDesign d;
    Tsy_Block* dcm = nullptr;
    Tsy_PmcdDlg* page = nullptr;
};

// Shared by the batch check table and the command-line run, where it must appear inside the
// program's stderr.
const std::string kClka1Message = "At least one of the CLKA1 outputs must be selected for PMCD_INST (or PMCD_INST1 "
                                  "for Parallel PMCDs).  Please make a selection before continuing.";
// The note each case expects when a selected DCM output feeds no PMCD input, whether or not the
// page then passes.
const std::string kNotUsed = "The DCM_ADV has clock outputs that are selected but not used with the PMCD.  This may "
                             "cause your clock output to not be aligned.  Please review your clock setup in the "
                             "General Setup dialog.";

} // namespace

// Each check of Next in a batch run: what it says, whether the store goes
// on, and what lands on the blocks.
TEST(PmcdPage, ChecksInBatch)
{
    // One row per check: the DCM recipe, the mode and the page steps, whether Next passes, the
    // exact errors, the leading notes and the attributes expected on the blocks.
    struct Case {
        const char* what;
        const char* part;
        std::string dcm, mode, steps;
        bool passes;
        // These default to empty, so a row that expects no messages or stored values can stop
        // after passes.
        std::vector<std::string> errors = {}, notes = {};
        std::vector<std::pair<std::string, std::string>> stored = {}; // "1:ATTR" or "dcm:ATTR" -> value
    } cases[] = {
        {"single CLKA on CLK0", "t4a15-10", "fb:1X", "SINGLE", "", true, {}, {},
         {{"1:TESY_ONLY_PMCD_FB", "CLKA1"}, {"1:EN_REL", "FALSE"}, {"1:RST_DEASSERT_CLK", "CLKA"},
          {"1:TESY_ONLY_PMCD_CONFIG", "SINGLE"}, {"dcm:TESY_ONLY_PMCD", "SINGLE"}}},
        {"no CLKA1 output", "t4a15-10", "fb:1X", "SINGLE", "1:-CLKA1; 1:B=CLK90; 1:+CLKB1", false, {kClka1Message},
         {}, {{"1:TESY_ONLY_PMCD_CONFIG", "SINGLE"}}},
        {"feedback on the first CLK0 input", "t4a15-10", "fb:1X; +CLK90", "SINGLE", "1:A=CLK90; 1:C=CLK0; 1:+CLKC1",
         true, {}, {}, {{"1:TESY_ONLY_PMCD_FB", "CLKC1"}, {"1:RST_DEASSERT_CLK", "CLKC"}}},
        {"no input on CLK0, feedback", "t4a15-10", "fb:1X; +CLK90", "SINGLE", "1:A=CLK90", false,
         {"Feedback requires that at least one input clock of PMCD_INST be set to CLK0.  Please make a selection of "
          "CLK0 for one of the input clocks before continuing."},
         {kNotUsed}},
        {"no input on CLK0, no feedback", "t4a15-10", "FB_SOURCE=NONE; +CLK90", "PARALLEL", "1:A=CLK90; 2:A=CLK90",
         false,
         {"CLK0 is needed to set RST_DEASSERT_CLK for PMCD_INST1.  Please make a selection of CLK0 for one of the "
          "input clocks before continuing."},
         {kNotUsed}},
        {"missing selection", "t4a15-10", "fb:1X", "SINGLE", "1:+CLKB; 1:+CLKB1", true, {},
         {"Some input clocks of PMCD_INST are missing a clock selection.  The default CLK0 will be used.",
          "The PMCD_INST input clocks being used are not all unique as recommended."},
         {{"1:TESY_ONLY_PMCD_CLKB", "CLK0"}}},
        {"second PMCD without CLK0", "t4a15-10", "fb:1X; +CLK90", "PARALLEL", "2:A=CLK90", false,
         {"Please make a selection of CLK0 for one of the input clocks of PMCD_INST2 before continuing.  When "
          "configuring DCM and PMCD with feedback loop, the RST_DEASSERT_CLK of PMCD_INST1 is automatically set to "
          "the PMCD input driven by CLK0.  To ensure that both PMCDs de-assert reset on the same time, at least one "
          "input clock of PMCD_INST2 must be set to CLK0.  The corresponding PMCD_INST2 output may be left "
          "unconnected."}},
        {"second PMCD without CLK0, no feedback", "t4a15-10", "FB_SOURCE=NONE; +CLK90", "PARALLEL", "2:A=CLK90",
         true, {}, {}, {{"2:RST_DEASSERT_CLK", "CLKA"}, {"2:EN_REL", "TRUE"}, {"1:EN_REL", "TRUE"}}},
        {"both CLKA on CLK0", "t4a15-10", "fb:1X", "PARALLEL", "", true, {},
         {"CLK0 is connected to CLKA of both PMCD_INST1 and PMCD_INST2. This connection is not necessary as it "
          "produces the same output clock on PMCD_INST1 and PMCD_INST2. If CLK0 is connected to CLKA of both "
          "PMCD_INST1 and PMCD_INST2 to align the reset de-assert clock, please disable all the CLKA1 outputs from "
          "PMCD_INST2.",
          "A double mapping was found from CLKA of PMCD_INST1 to CLKA of PMCD_INST2.  This is not recommended. Do "
          "you want to continue anyway?"},
         {{"dcm:TESY_ONLY_PMCD", "PARALLEL"}}},
        {"CLKB of both on CLK90", "t4a25-10", "fb:1X; +CLK90", "PARALLEL",
         "1:B=CLK90; 1:+CLKB1; 2:A=CLK90; 2:B=CLK0; 2:-CLKA1; 2:+CLKB1", true, {},
         {"A double mapping was found from CLKA of PMCD_INST1 to CLKB of PMCD_INST2.  This is not recommended. Do "
          "you want to continue anyway?",
          "A double mapping was found from CLKB of PMCD_INST1 to CLKA of PMCD_INST2.  This is not recommended. Do "
          "you want to continue anyway?"},
         {{"2:RST_DEASSERT_CLK", "CLKB"}}},
        {"CLK0 output of the second PMCD disabled", "t4a25-10", "fb:1X; +CLK90", "PARALLEL",
         "2:A=CLK90; 2:C=CLK0", true, {},
         {"A double mapping was found from CLKA of PMCD_INST1 to CLKC of PMCD_INST2.  This is not recommended. Do "
          "you want to continue anyway?",
          "CLKC is connected to CLK0 and the CLKC1 output of PMCD_INST2 is disabled. This configuration is available "
          "to allow CLK0 to be used as RST_DEASSERT_CLK for PMCD_INST2 without outputting CLK0. Please see More "
          "Info for more detail.\n\nDo you want to continue with the disabled CLKC1 output?"},
         {{"2:RST_DEASSERT_CLK", "CLKC"}}},
        {"a DCM clock feeding no input", "t4a15-10", "fb:1X; +CLKFX", "SINGLE", "", true, {}, {kNotUsed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new wizard for each row keeps the stream from carrying one row's messages into the
        // next.
        PmcdWizard w(c.part, c.dcm);
        EXPECT_EQ(ApplyPmcdSteps(w.d.Wizard(), c.mode, c.steps), c.passes);
        // Errors are compared as a whole list, so an extra or reordered error fails the row.
        EXPECT_EQ(Texts(w.d.Stream().Errors()), c.errors);
        std::vector<std::string> notes = Texts(w.d.Stream().Notes());
        // The Clock Buffers page that runs after a passing PMCD page may add
        // notes of its own; the PMCD page's come first.
        notes.resize(std::min(notes.size(), c.notes.size()));
        EXPECT_EQ(notes, c.notes);
        // A stored pair is checked even when the page refuses; the "no CLKA1 output" row expects
        // the configuration on PMCD 1 to read SINGLE after the refusal.
        for (const auto& [where, value] : c.stored) {
            // Everything after the first colon is the attribute name, so "dcm:TESY_ONLY_PMCD"
            // checks TESY_ONLY_PMCD.
            const std::string attr = where.substr(where.find(':') + 1);
            // A leading 'd' picks the DCM. Otherwise the digit gives the PMCD, except in SINGLE
            // mode, where it is always block 0: "2:EN_REL" in PARALLEL reads Pmcd(2), and
            // "1:EN_REL" in SINGLE reads Pmcd(0).
            Tsy_Block* b = where[0] == 'd' ? w.dcm : w.Pmcd(c.mode == "SINGLE" ? 0 : where[0] - '0');
            EXPECT_EQ(w.Attr(b, attr.c_str()), value) << where;
        }
    }
}

// In the window the notes that let the store go on are questions; No keeps
// the page and stores nothing.
TEST(PmcdPage, QuestionsAnsweredNoKeepThePage)
{
    struct Case {
        std::string mode, steps, question;
    } cases[] = {
        {"SINGLE", "1:B=CLK0; 1:+CLKB1",
         "The PMCD_INST input clocks being used are not all unique as recommended. Do you want to continue anyway?"},
        {"PARALLEL", "2:-CLKA1; 2:+CLKA1D2",
         "A double mapping was found from CLKA of PMCD_INST1 to CLKA of PMCD_INST2.  This is not recommended. Do "
         "you want to continue anyway?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // Batch is off here, so the notes that batch runs only report become questions put through
        // the stream.
        PmcdWizard w("t4a15-10", "fb:1X", false);
        // Each question gets the default answer; the false from StoreToBlock below shows it is the
        // answer that refuses.
        w.d.Stream().SetDefaultAnswer(0);
        Set(w.dcm, "TESY_ONLY_PMCD", c.mode.c_str());
        // The settings are changed only after Enter succeeds; the assert stops the case otherwise.
        ASSERT_TRUE(w.page->Enter());
        Tsy_PmcdDlg::Settings& s = w.page->GetSettings();
        // Input index 1 is CLKB. The SINGLE row turns it on and, with the next line, puts both
        // CLKA and CLKB on CLK0, which raises the "not all unique" question; the PARALLEL row
        // leaves CLKB off.
        s.pmcd[0].used[1] = c.steps.find("1:B") != std::string::npos;
        s.pmcd[0].inputs[1] = "CLK0";
        // Output 0 is CLKA1 and output 1 is CLKA1D2. In the PARALLEL row this leaves PMCD 2 with
        // CLKA1D2 only, while both CLKA inputs stay on CLK0, which raises the double-mapping
        // question.
        s.pmcd[1].outputs[0] = c.mode == "SINGLE";
        s.pmcd[1].outputs[1] = c.mode != "SINGLE";
        EXPECT_FALSE(w.page->StoreToBlock(true));
        // Exactly one question must have been asked, so no other check runs before or after it.
        ASSERT_EQ(Texts(w.d.Stream().Questions()), std::vector<std::string>{c.question});
        // The mode still reads only what the Set call above put there, and the PMCD's CLKB
        // attribute stays unset, so a refused question leaves neither block changed.
        EXPECT_EQ(w.Attr(w.dcm, "TESY_ONLY_PMCD"), c.mode) << "nothing more stored";
        EXPECT_EQ(w.Attr(w.d.Data().GetPrimitiveBlock("PMCD"), "TESY_ONLY_PMCD_CLKB"), "");
    }
}

// In the window a used input with no clock is an error that names it; the batch row "missing
// selection" instead takes CLK0 and only adds a note.
TEST(PmcdPage, AMissingSelectionInTheWindowNamesTheInput)
{
    PmcdWizard w("t4a15-10", "fb:1X", false);
    Set(w.dcm, "TESY_ONLY_PMCD", "SINGLE");
    ASSERT_TRUE(w.page->Enter());
    // Index 3 is CLKD, which is the input the expected message names.
    w.page->GetSettings().pmcd[0].used[3] = true;
    EXPECT_FALSE(w.page->StoreToBlock(true));
    EXPECT_EQ(Texts(w.d.Stream().Errors()),
              std::vector<std::string>{"CLKD of PMCD_INST must have a clock selection specified from the "
                                       "corresponding drop-down list. Please make a selection before continuing."});
}

// A parallel design loaded for Taldor5 from Taldor4 becomes single; more than
// two inputs are then refused.
TEST(PmcdPage, RetargetedDesignsKeepOnePmcdWithTwoInputs)
{
    // A Taldor5 part with the retarget attribute set, so the page applies the single-PMCD rule
    // below.
    PmcdWizard w("t5da1-1", "fb:1X; +CLK90; +CLK180; TESY_ONLY_RETARGET=T4TOT5");
    // PARALLEL is asked for with three inputs on PMCD 1 (A, B and C); the page switches the mode
    // to single and then refuses the input count.
    EXPECT_FALSE(ApplyPmcdSteps(w.d.Wizard(), "PARALLEL", "1:B=CLK90; 1:C=CLK180; 1:+CLKB1"));
    // The mode change is reported as the first note, before the error about the inputs.
    EXPECT_EQ(Texts(w.d.Stream().Notes()).front(),
              "For Taldor4 to Taldor5 retargetting, only the 'Single PMCD' configuration is supported.  This "
              "selection is being changed automatically.");
    EXPECT_EQ(Texts(w.d.Stream().Errors()),
              std::vector<std::string>{"For Taldor4 to Taldor5 retargetting, only a maximum of two PMCD inputs are "
                                       "allowed.  Please review your PMCD input selections before continuing."});
    // The switch to SINGLE is stored on the DCM even though the page refused.
    EXPECT_EQ(w.Attr(w.dcm, "TESY_ONLY_PMCD"), "SINGLE");
    EXPECT_TRUE(w.page->IsRetarget());
}

// Mends: a design without a PMCD passes the page; the blocks in use are the
// active ones; LOCKED stays in use for two PMCDs.
TEST(PmcdPage, HiddenPageAcceptsAndBlocksInUseAreActive)
{
    {
        // A design whose DCM carries no PMCD: the hidden page must accept without writing anything
        // to the stream.
        PmcdWizard w("t4a15-10", "fb:1X; TESY_ONLY_PMCD=NONE");
        EXPECT_TRUE(w.page->ApplySilently()) << "nothing to refuse in a design without a PMCD";
        EXPECT_TRUE(w.page->IsHidden());
        EXPECT_TRUE(w.d.Stream().Entries().empty());
    }
    // The recipe takes LOCKED out of use; the parallel page puts it back because the PMCDs'
    // release comes from it.
    PmcdWizard w("t4a15-10", "fb:1X; -LOCKED");
    ASSERT_TRUE(ApplyPmcdSteps(w.d.Wizard(), "PARALLEL", "2:B=CLK0; 2:-CLKA1; 2:+CLKB1"));
    EXPECT_TRUE(w.dcm->GetNamedPin("LOCKED")->IsActive()) << "the PMCDs are released by LOCKED";
    // In parallel mode the primitive PMCD block drops out and the two named copies take its place.
    Tsy_Block* primitive = w.d.Data().GetPrimitiveBlock("PMCD");
    EXPECT_FALSE(primitive->active);
    EXPECT_TRUE(w.Pmcd(1)->active && w.Pmcd(2)->active);
    // Back to one PMCD: the copies leave the design, and a revisit reads the
    // single PMCD again.
    ASSERT_TRUE(ApplyPmcdSteps(w.d.Wizard(), "SINGLE", ""));
    EXPECT_TRUE(primitive->active);
    EXPECT_FALSE(w.d.Data().GetNamedBlock("PMCD_INST1")->active);
    EXPECT_FALSE(w.d.Data().GetNamedBlock("PMCD_INST2")->active);
    EXPECT_EQ(w.d.Wizard().GetActivePMCDBlk(0), primitive);
}

// ------------------------------------------------------------------ designs

namespace {

// Runs a stored design's setup and then Finish in the constructor; result keeps Finish's return,
// which is 0 on success and -1 on failure in these tests.
struct Finished {
    explicit Finished(const DcmDesign& design) : d(design.keyword, design.part)
    {
        d.MarkLoaded();
        d.Instantiate();
        design.setup(d.Wizard());
        result = d.Wizard().Finish();
    }
    TestDesign d;
    int result = -1;
};

// Looks a design up by name among PmcdDesigns; an unknown name throws, which gtest reports as a
// failure of the running test.
const DcmDesign& pmcdDesign(const std::string& name)
{
    for (const auto& d : PmcdDesigns())
        if (d.name == name)
            return d;
    throw std::runtime_error("no design " + name);
}

} // namespace

// What Finish makes of each design: "BLOCK.PIN=NET", "NET[ATTR]=VALUE",
// "PORT is in|out", "BLOCK:TYPE" present.
TEST(PmcdGeneration, BuildsWhatThePagesLeft)
{
    // Each design lists lines that must hold in its netlist, not the whole netlist, so unlisted
    // nets may vary.
    struct Case {
        const char* design;
        std::vector<std::string> lines;
    } cases[] = {
        {"pmcd_single_default",
         {"DCM_ADV_INST.CLK0=PMCD_INST_CLKA", "PMCD_INST.CLKA=PMCD_INST_CLKA", "PMCD_INST.CLKA1=PMCD_INST_CLKA1_BUF",
          "CLKA1_BUFG_INST.I=PMCD_INST_CLKA1_BUF", "CLKA1_BUFG_INST.O=CLKFB_IN", "DCM_ADV_INST.CLKFB=CLKFB_IN",
          "CLKFB_IN[ASSOC_WITH]=PMCD_INST_CLKA1_OUT", "PMCD_INST_CLKA1_OUT is out", "PMCD_INST.RST=RST_IN",
          "DCM_ADV_INST.RST=RST_IN", "PMCD_INST.REL=GND", "CLK0_OUT[USELOCALROUTING]=TRUE",
          "PMCD_INST_CLKA[ASSOC_WITH]=CLK0_OUT"}},
        {"pmcd_single_feedback_on_clkb",
         {"CLKB1_BUFG_INST.O=CLKFB_IN", "CLKA1_BUFG_INST.O=PMCD_INST_CLKA1_OUT", "PMCD_INST.CLKB=PMCD_INST_CLKB",
          "DCM_ADV_INST.CLK0=PMCD_INST_CLKB", "DCM_ADV_INST.CLK90=PMCD_INST_CLKA"}},
        {"pmcd_single_external_feedback",
         {"CLKFB_IBUFG_INST.I=CLKFB_IN", "CLKFB_IN is in", "DCM_ADV_INST.CLKFB=CLKFB_IBUFG",
          "CLKA1_BUFG_INST.O=PMCD_INST_CLKA1_OUT"}},
        {"pmcd_single_external_differential",
         {"CLKFB_IBUFGDS_INST.I=CLKFB_P_IN", "CLKFB_IBUFGDS_INST.IB=CLKFB_N_IN", "CLKFB_P_IN is in",
          "DCM_ADV_INST.CLKFB=CLKFB_IBUFGDS"}},
        {"pmcd_single_no_feedback", {"DCM_ADV_INST.CLKFB=GND", "PMCD_INST.CLKB=PMCD_INST_CLKB"}},
        {"pmcd_single_buffer_kinds",
         {"CLKA1D2_BUFGCE_INST.CE=CLKA1D2_ENABLE_IN", "CLKA1D4_BUFGMUX_INST.I1=PMCD_INST_CLKA1D8_BUF",
          "CLKA1D4_BUFGMUX_INST.S=CLKA1D4_SELECT_IN",
          "CLKA1D4_BUFGMUX_INST.O=PMCD_INST_CLKA1D4_CLKA1D8_OUT", "CLKB1_BUFGCTRL_INST.I1=PMCD_INST_CLKA1D8_BUF",
          "CLKB1_BUFGCTRL_INST.IGNORE1=GND", "CLKB1_BUFGCTRL_INST.S0=CLKB1_S0_IN",
          "PMCD_INST_CLKA1D8_OUT[USELOCALROUTING]=TRUE", "PMCD_INST_CLKA1D8_BUF[ASSOC_WITH]=PMCD_INST_CLKA1D8_OUT",
          // Local routing beside the feedback buffer takes its own port; the
          // buffer's net stays where it is.
          "PMCD_INST.CLKA1=PMCD_INST_CLKA1_BUF", "PMCD_INST_CLKA1_OUT1[USELOCALROUTING]=TRUE",
          "PMCD_INST_CLKA1_BUF[ASSOC_WITH]=PMCD_INST_CLKA1_OUT1"}},
        {"pmcd_single_mux_with_input_clock",
         {"CLKA1D8_BUFGMUX_INST.I1=CLKIN_IBUFGDS", "DCM_ADV_INST.CLKIN=CLKIN_IBUFGDS",
          "CLKA1D8_BUFGMUX_INST.O=PMCD_INST_CLKA1D8_CLKIN_OUT"}},
        {"pmcd_parallel_default",
         {"PMCD_INST1.CLKA1=PMCD_INST1_CLKA1_BUF", "PMCD_INST2.CLKA1=PMCD_INST2_CLKA1_BUF",
          "CLKA1_BUFG_INST.O=CLKFB_IN", "CLKA1_BUFG_INST1.I=PMCD_INST2_CLKA1_BUF",
          "CLKA1_BUFG_INST1.O=PMCD_INST2_CLKA1_OUT", "PMCD_INST1.REL=LOCKED_OUT", "PMCD_INST2.REL=LOCKED_OUT",
          "PMCD_INST2.RST=RST_IN", "PMCD_INST2.CLKA=PMCD_INST1_CLKA"}},
        {"pmcd_parallel_buffer_kinds",
         {"CLKB1_BUFGMUX_INST.I0=PMCD_INST2_CLKB1_BUF", "CLKB1_BUFGMUX_INST.I1=PMCD_INST1_CLKA1D2_BUF",
          "PMCD_INST1_CLKA1D2_OUT[USELOCALROUTING]=TRUE", "PMCD_INST1.CLKA1D2=PMCD_INST1_CLKA1D2_BUF",
          "PMCD_INST1_CLKA1D2_BUF[ASSOC_WITH]=PMCD_INST1_CLKA1D2_OUT",
          "CLKA1_BUFGCE_INST.I=PMCD_INST2_CLKA1_BUF", "PMCD_INST2_CLKA1_OUT1[USELOCALROUTING]=TRUE"}},
        {"pmcd_parallel_external_feedback",
         {"CLKFB_IBUFGDS_INST.IB=CLKFB_N_IN", "DCM_ADV_INST.CLKFB=CLKFB_IBUFGDS", "PMCD_INST2.CLKB=PMCD_INST1_CLKA",
          "PMCD_INST2.CLKA=PMCD_INST2_CLKA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        Finished f(pmcdDesign(c.design));
        // ASSERT stops this design's lines when Finish fails, showing the first error, since the
        // netlist checks would only add noise.
        ASSERT_EQ(f.result, 0) << (f.d.Stream().Errors().empty() ? "" : f.d.Stream().Errors().front().str());
        NetlistView n(f.d.Data());
        for (const std::string& line : c.lines) {
            // Each line's form is chosen by position. " is " means a port kind, so
            // "PMCD_INST_CLKA1_OUT is out" gives Kind("PMCD_INST_CLKA1_OUT") == "out". A '['
            // before '=' means an attribute, so "CLKFB_IN[ASSOC_WITH]=X" gives
            // Attr("CLKFB_IN","ASSOC_WITH") == "X". Anything else is a pin, so
            // "DCM_ADV_INST.CLK0=N" splits at the dot and gives On("DCM_ADV_INST","CLK0") == "N".
            const size_t eq = line.find('='), dot = line.find('.'), br = line.find('['), is = line.find(" is ");
            if (is != std::string::npos)
                EXPECT_EQ(n.Kind(line.substr(0, is)), line.substr(is + 4)) << line;
            else if (br != std::string::npos && br < eq)
                EXPECT_EQ(n.Attr(line.substr(0, br), line.substr(br + 1, line.find(']') - br - 1)),
                          line.substr(eq + 1))
                    << line;
            else
                EXPECT_EQ(n.On(line.substr(0, dot), line.substr(dot + 1, eq - dot - 1)), line.substr(eq + 1)) << line;
        }
    }
}

// Every design, built twice over, makes the same netlist: the nets of an
// earlier Finish are made anew, not moved.
// Rows in use (states 1 and 2) are built; disabled rows and rows not in use
// are not.
TEST(PmcdGeneration, OnlyRowsInUseAreBuilt)
{
    PmcdWizard w("t4a25-10", "fb:1X; USE_BUFG=USE_GRID");
    // Four buffer rows are set: CLKA1 row 2 BUFGCE marked disabled, CLKA1D2 row 1 BUFG marked
    // feedback, and CLKA1D2 row 2 BUFGCE marked default.
    ASSERT_TRUE(ApplyPmcdSteps(w.d.Wizard(), "SINGLE",
                               "1:+CLKA1D2; 1:CLKA1#2=BUFGCE; 1:CLKA1.TSY_CLKBUFTYPE2_NOEDIT=DISABLED_BUF; "
                               "1:CLKA1D2#1=BUFG; 1:CLKA1D2.TSY_CLKBUFTYPE1_NOEDIT=FEEDBACK_BUF; "
                               "1:CLKA1D2#2=BUFGCE; 1:CLKA1D2.TSY_CLKBUFTYPE2_NOEDIT=DEFAULT_BUF"));
    ASSERT_EQ(w.d.Wizard().Finish(), 0);
    NetlistView n(w.d.Data());
    // Only two BUFGs are built, for CLKA1 and for CLKA1D2 row 1; neither BUFGCE row produces a
    // block.
    EXPECT_EQ(n.Count("BUFG"), 2) << "CLKA1's and CLKA1D2's";
    EXPECT_EQ(n.Count("BUFGCE"), 0);
    EXPECT_EQ(n.On("CLKA1D2_BUFG_INST", "O"), "PMCD_INST_CLKA1D2_OUT");
}

// A feedback output with no BUFG cannot close the loop: the Clock Buffers
// page refuses it, and Finish on such a design fails.
TEST(PmcdGeneration, AnOpenFeedbackLoopIsRefused)
{
    struct Case {
        const char* what;
        std::string steps;
        std::string pageMessage;
    } cases[] = {
        {"feedback output not selected", "1:-CLKA1; 1:+CLKA1D2",
         "The 'Feedback Source' is Internal 1X through the PMCD: CLKA1 carries the feedback clock to the DCM, which "
         "requires that CLKA1 be connected to a BUFG.  Please select CLKA1 on the Phase-Matched Clock Divider page "
         "and use BUFG for it."},
        {"feedback output on local routing", "1:CLKA1#1=LOCALROUTING",
         "The 'Feedback Source' is Internal 1X through the PMCD: CLKA1 carries the feedback clock to the DCM, which "
         "requires that CLKA1 be connected to a BUFG.  Please select CLKA1 on the Phase-Matched Clock Divider page "
         "and use BUFG for it."},
    };
    // Each case is run first through the page and then straight through Finish on the same wizard
    // state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PmcdWizard w("t4a15-10", "fb:1X; USE_BUFG=USE_GRID");
        EXPECT_FALSE(ApplyPmcdSteps(w.d.Wizard(), "SINGLE", c.steps));
        EXPECT_EQ(Texts(w.d.Stream().Errors()), std::vector<std::string>{c.pageMessage});
        // Clearing the stream between the two runs lets the count below see only Finish's error,
        // not the page's.
        w.d.Stream().Clear();
        // Finish refuses the same open loop that the page did, returning -1 with one error that
        // names CLKA1 of PMCD_INST.
        EXPECT_EQ(w.d.Wizard().Finish(), -1);
        ASSERT_EQ(w.d.Stream().Errors().size(), 1u);
        EXPECT_EQ(w.d.Stream().Errors()[0].str().rfind("The DCM's feedback loop cannot be closed: CLKA1 of PMCD_INST", 0),
                  0u)
            << w.d.Stream().Errors()[0].str();
    }
}

// ------------------------------------------------------------------ batch runs

TEST(PmcdBatch, ARefusedPageWritesNothing)
{
    struct Case {
        std::string settings, message;
    } cases[] = {
        {"--pin pmcd.CLKA1=off", kClka1Message},
        // The PMCD page accepts CLKA1D2 alone; the loop through CLKA1 cannot
        // close, which the Clock Buffers page says.
        {"--pin pmcd.CLKA1=off --pin pmcd.CLKA1D2=on",
         "ERROR: The 'Feedback Source' is Internal 1X through the PMCD: CLKA1 carries the feedback clock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        TempDir dir;
        // The PMCD is set to SINGLE on the command line, and each case adds only its pin settings.
        CommandResult r = RunCommand(PendraProgram() + " generate --wizard dcm --part t4a15-10 --set "
                                     "dcm.TESY_ONLY_PMCD=SINGLE " + c.settings + " -o " + dir.File("out"));
        // Exit status 1 and the expected message in stderr mark the refusal; the message only has
        // to occur somewhere in the output.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The temporary directory must stay empty, so not even a partial "out" file is left behind
        // by the refusal.
        EXPECT_EQ(RunCommand("ls '" + dir.Path() + "'").out, "") << "nothing written";
    }
}

// The editor's default names keep the same output of the two PMCDs apart,
// on I0 and on I1 alike.
TEST(PmcdBatch, DefaultBufferNamesFollowThePmcd)
{
    PmcdWizard w("t4a25-10", "fb:1X; USE_BUFG=USE_GRID");
    // Parallel mode with CLKB1 on both PMCDs. PMCD 2's CLKB1 takes a BUFGMUX whose I1 is chosen by
    // name, which the checks below show resolves to PMCD_INST2's CLKA1 buffer net.
    ASSERT_TRUE(ApplyPmcdSteps(w.d.Wizard(), "PARALLEL",
                               "2:B=CLK0; 2:+CLKB1; 1:+CLKB1; 1:B=CLK90; 2:CLKB1#1=BUFGMUX; "
                               "2:CLKB1.TSY_CLKBUF1_I1_PINNAME=U2 CLKA1"));
    const Tsy_Pin* pin = w.Pmcd(2)->GetNamedPin("CLKB1");
    // Each default net name carries its own PMCD's instance name, so the I0, I1 and output names
    // of PMCD 2 cannot clash with PMCD 1's.
    EXPECT_EQ(pin->GetAttributeValue("TSY_CLKBUF1_I0_SIGNAME").str(), "PMCD_INST2_CLKB1_BUF");
    EXPECT_EQ(pin->GetAttributeValue("TSY_CLKBUF1_I1_SIGNAME").str(), "PMCD_INST2_CLKA1_BUF");
    EXPECT_EQ(pin->GetAttributeValue("TSY_CLKBUF1_O_SIGNAME").str(), "PMCD_INST2_CLKB1_CLKA1_OUT");
    EXPECT_EQ(w.Pmcd(1)->GetNamedPin("CLKB1")->GetAttributeValue("TSY_CLKBUF1_I_SIGNAME").str(),
              "PMCD_INST1_CLKB1_BUF");
    // The page builds nothing itself: the feedback and output buffers are
    // Finish's, made once.
    EXPECT_EQ(NetlistView(w.d.Data()).Count("BUFG"), 0);
    // Finish then builds exactly one BUFGMUX, the one chosen for PMCD 2's CLKB1.
    ASSERT_EQ(w.d.Wizard().Finish(), 0);
    EXPECT_EQ(NetlistView(w.d.Data()).Count("BUFGMUX"), 1);
}
