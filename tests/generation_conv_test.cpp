// Finish on the designs of a DCM and a PLL: the netlist built from what the
// conversion page and the DCM and PLL pages left, read back block by block
// and net by net for every clock the conversion page offers; and what Finish
// refuses.

#include "support/ConvDesigns.h"
#include "support/NetlistView.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds each DCM-and-PLL conversion design with ConvWizard, runs Finish and reads the netlist
// back through NetlistView, with D and P as the instance names that prefix pin lines. Expected
// lines come in two layers. The first is shared and chosen by DcmToPll and the design's clock,
// through dcmToPllLines or pllToDcmLines. The second comes from a table keyed by design name,
// where lockResetLines and operator+ splice the reset chain into several rows. Other tests read
// two netlists whole, append recipe edits before Finish, write rejected clock choices onto the
// active DCM block, and use a part with no PLL.
const char* const D = "DCM_ADV_INST";
const char* const P = "PLL_ADV_INST";

// Prefixes a pin with the DCM instance, e.g. dcm("CLKFB=CLKFB_IN") gives
// "DCM_ADV_INST.CLKFB=CLKFB_IN"; the same form is used with nothing after '=', as in
// dcm("CLK90=").
std::string dcm(const std::string& pin)
{
    return std::string(D) + "." + pin;
}

// Same form as dcm for the PLL instance, e.g. pll("RST=RST_IN") gives "PLL_ADV_INST.RST=RST_IN".
std::string pll(const std::string& pin)
{
    return std::string(P) + "." + pin;
}

using Lines = std::vector<std::string>;

// DCM-to-PLL, whatever the clock: the DCM's input through its buffer, its
// CLK0 feedback with no port for CLK0, its lock holding the PLL in reset,
// the PLL's fixed feedback loop, CLKIN1 alone, CLKOUT0 after the PLL.
Lines dcmToPllLines(const std::string& clock)
{
    // Only CLK0 shares a net: CLK0 already leaves the DCM on CLK0_BUF, which feeds CLK0_BUFG_INST
    // for the feedback, so the PLL's CLKIN1 joins that net. Any other clock gets its own net, e.g.
    // "CLKFX" gives CLKFX_CLKIN1.
    const std::string net = clock == "CLK0" ? "CLK0_BUF" : clock + "_CLKIN1";
    // The first three lines check both ends of the chosen net and that it is a net; with CLK0 the
    // first line equals dcm("CLK0=CLK0_BUF") further on, so that line is listed twice.
    return {dcm(clock + "=" + net), pll("CLKIN1=" + net), net + " is net", "CLK0_BUFG_INST:BUFG",
            "CLK0_BUFG_INST.I=CLK0_BUF", dcm("CLK0=CLK0_BUF"), "CLK0_BUFG_INST.O=CLKFB_IN", dcm("CLKFB=CLKFB_IN"),
            "CLK0_OUT is ", "CLKFB_IN[ASSOC_WITH]=", dcm("LOCKED=DCM_LOCKED_INV_IN"), "INV_INST:INV",
            "INV_INST.I=DCM_LOCKED_INV_IN", "INV_INST.O=PLL_LOCKED_INV_RST", pll("RST=PLL_LOCKED_INV_RST"),
            pll("CLKFBOUT=CLKFBOUT_CLKFBIN"), pll("CLKFBIN=CLKFBOUT_CLKFBIN"), pll("CLKINSEL=VCC"), pll("CLKIN2=GND"),
            "CLKIN1_IBUFG_INST:", "CLKIN1_IN is ", "CLKOUT0_BUFG_INST.I=CLKOUT0_BUF", "CLKOUT0_BUFG_INST.O=CLKOUT0_OUT",
            "CLKOUT0_OUT is out"};
}

// PLL-to-DCM, whatever the clock: the PLL's input through its buffer with
// no mirror port, the DCM's CLK0 feedback mirrored on CLK0_OUT, the PLL's
// fixed feedback loop, CLKIN1 alone.
Lines pllToDcmLines(const std::string& clock)
{
    // The net name has no special case here, e.g. clock "CLKOUTDCM4" gives CLKOUTDCM4_CLKIN from
    // the PLL pin to the DCM's CLKIN. Feedback is expected through CLKFBDCM with CLKFBOUT
    // inactive, the opposite of dcmToPllLines, where CLKFBOUT loops back into CLKFBIN.
    return {pll(clock + "=" + clock + "_CLKIN"), dcm("CLKIN=" + clock + "_CLKIN"), clock + "_CLKIN is net",
            "CLKIN1_IBUFG_OUT is ", "CLK0_BUFG_INST:BUFG", "CLK0_BUFG_INST.O=CLKFB_IN", dcm("CLKFB=CLKFB_IN"),
            "CLKFB_IN[ASSOC_WITH]=CLK0_OUT", "CLK0_OUT is out", pll("CLKFBDCM=CLKFBDCM_CLKFBIN"),
            pll("CLKFBIN=CLKFBDCM_CLKFBIN"), pll("CLKFBOUT=(inactive)"), pll("CLKINSEL=VCC"), pll("CLKIN2=GND"),
            "U1_CLKIN_IBUFG_INST:", "CLKIN_IBUFG_INST:"};
}

// The PLL's lock holding the DCM in reset, clocked by the PLL's input.
Lines lockResetLines(const std::string& pllInput)
{
    // The chain: the PLL's LOCKED is inverted by INV_INST, passed through SRL16_INST with A0 and
    // A3 on GND and clocked by pllInput, then ORed with RST_IN in OR2_INST to drive the DCM's RST.
    // pllInput varies by design because the net on the PLL's CLKIN1 depends on its input buffer:
    // CLKIN1_IBUFG, CLKIN1_IN with no buffer, or CLKIN1_IBUFGDS.
    return {pll("RST=RST_IN"), "RST_IN is in", "SRL16_INST:SRL16", "SRL16_INST.A0=GND", "SRL16_INST.A3=GND",
            "SRL16_INST.CLK=" + pllInput, "SRL16_INST.D=PLL_ADV_LOCKED_INV", "SRL16_INST.Q=SRL16_Q_OUT",
            pll("LOCKED=PLL_ADV_LOCKED_OUT"), "INV_INST:INV", "INV_INST.I=PLL_ADV_LOCKED_OUT",
            "INV_INST.O=PLL_ADV_LOCKED_INV", "OR2_INST:OR2", "OR2_INST.I0=SRL16_Q_OUT", "OR2_INST.I1=RST_IN",
            "OR2_INST.O=OR2_OUT", dcm("RST=OR2_OUT")};
}

// Takes the left list by value and appends to that copy, so the static lists it joins, such as
// bothReconfigurationPorts, stay unchanged.
Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What each design adds to the lines every design of its kind has.
const std::map<std::string, Lines>& expectations()
{
    // Shared by clk270_into_pll and clkoutdcm3_into_dcm. The PLL's nets carry a PLL_ prefix, so
    // both blocks' reconfiguration ports can sit in one netlist without clashing names; the '#'
    // numbers differ between DADDR_IN#7 and PLL_DADDR_IN#5.
    static const Lines bothReconfigurationPorts = {
        dcm("DADDR=DADDR_IN"), "DADDR_IN#7", pll("DADDR=PLL_DADDR_IN"), "PLL_DADDR_IN#5", dcm("DI=DI_IN"),
        pll("DI=PLL_DI_IN"), dcm("DWE=DWE_IN"), pll("DWE=PLL_DWE_IN"), dcm("DEN=DEN_IN"), pll("DEN=PLL_DEN_IN"),
        dcm("DCLK=DCLK_IN"), pll("DCLK=PLL_DCLK_IN"), dcm("DRDY=DRDY_OUT"), pll("DRDY=PLL_DRDY_OUT"),
        dcm("DO=DO_OUT"), pll("DO=PLL_DO_OUT"), "PLL_DO_OUT#16"};
    // One row per ConvDesigns name; JoinsTheDcmAndThePll asserts the row exists, so a new design
    // needs one here. Rows may set a line opposite to a sibling's: clk0_into_pll expects
    // "LOCKED_OUT is out", while clk180_into_pll and clkoutdcm4_into_dcm list "LOCKED_OUT is "
    // with nothing after. Built once, on the first call.
    static const std::map<std::string, Lines> table = {
        {"clk0_into_pll",
         {"CLKIN_IBUFG_INST.O=CLKIN_IBUFG", dcm("CLKIN=CLKIN_IBUFG"), "CLKIN_IBUFG[ASSOC_WITH]=CLKIN_IBUFG_OUT",
          "LOCKED_OUT is out", "DCM_LOCKED_INV_IN[ASSOC_WITH]=LOCKED_OUT", pll("LOCKED=PLL_LOCKED_OUT"),
          "PLL_LOCKED_OUT is out", dcm("RST=RST_IN"), "RST_IN is in", "OR2_INST:"}},
        {"clk90_into_pll",
         {"OR3_INST:OR3", "FDS_INST.C=CLKIN_IBUFG", "OR2_INST.I0=USER_RST_IN", "OR2_INST.O=RST_IN", "RST_IN is net",
          dcm("RST=RST_IN"), "CLKFBOUT_BUFG_INST:", "CLKFBOUT_OUT is ", "CLK90_BUF is "}},
        {"clk180_into_pll",
         {"LOCKED_OUT is ", "DCM_LOCKED_INV_IN[ASSOC_WITH]=", "CLKFBIN_IBUFG_INST:", "CLKFBIN_IN is ",
          "PLL_LOCKED_OUT is out"}},
        {"clk270_into_pll", bothReconfigurationPorts},
        {"clkdv_into_pll",
         {"CLKIN_IBUFGDS_INST:IBUFGDS", "CLKIN_IBUFGDS_INST.I=CLKIN_P_IN", "CLKIN_IBUFGDS_INST.IB=CLKIN_N_IN",
          dcm("CLKIN=CLKIN_IBUFGDS"), pll("LOCKED=(inactive)"), "PLL_LOCKED_OUT is ", "LOCKED_OUT is out"}},
        {"clk2x_into_pll",
         {"CLKOUT1_BUFGCE_INST:BUFGCE", "CLKOUT1_BUFGCE_INST.CE=CLKOUT1_ENABLE_IN", pll("CLKOUT2=CLKOUT2_OUT"),
          "CLKOUT2_OUT[USELOCALROUTING]=TRUE", "CLKFBDCM_CLKFBIN is ", pll("CLKFBDCM=(inactive)")}},
        {"clk2x180_into_pll",
         {dcm("CLK90="), "CLKOUT4_OBUF_INST:OBUF", "CLKOUT4_OBUF_INST.O=CLKOUT4_OUT",
          "CLKOUT3_BUFGMUX_INST.I1=CLKOUT0_BUF", "CLKOUT3_BUFGMUX_INST.O=CLKOUT3_CLKOUT0_OUT"}},
        {"clkfx_into_pll",
         {dcm("PSEN=PSEN_IN"), dcm("PSINCDEC=PSINCDEC_IN"), dcm("PSCLK=PSCLK_IN"), dcm("PSDONE=PSDONE_OUT"),
          "PSDONE_OUT is out"}},
        {"clkfx180_into_pll",
         {"OR2_INST.O=RST_IN", "LOCKED_OUT is out", "DCM_LOCKED_INV_IN[ASSOC_WITH]=LOCKED_OUT",
          pll("DADDR=PLL_DADDR_IN"), "PLL_DADDR_IN#5", "DADDR_IN is ", dcm("DADDR=(inactive)"),
          pll("DRDY=PLL_DRDY_OUT"), "PLL_DO_OUT#16", "DO_OUT is "}},
        {"clkoutdcm0_into_dcm",
         lockResetLines("CLKIN1_IBUFG") +
             Lines{pll("CLKIN1=CLKIN1_IBUFG"), "CLKIN1_IBUFG_INST.I=CLKIN1_IN", "U1_CLK90_BUFG_INST:BUFG",
                   "U1_CLK90_BUFG_INST.I=U1_CLK90_BUF", "U1_CLK90_BUFG_INST.O=U1_CLK90_OUT", "CLK90_BUFG_INST:",
                   "PLL_ADV_LOCKED_OUT[ASSOC_WITH]=PLL_LOCKED_OUT", "PLL_LOCKED_OUT is out",
                   dcm("LOCKED=LOCKED_OUT"), "LOCKED_OUT is out", "U1_LOCKED_OUT is "}},
        {"clkoutdcm1_into_dcm",
         {pll("RST=(inactive)"), dcm("RST=GND"), "RST_IN is ", "SRL16_INST:", "OR2_INST:", "INV_INST:",
          pll("LOCKED=PLL_LOCKED_OUT"), "CLKFBDCM_BUFG_INST:", "U1_CLKFX_BUFG_INST.O=U1_CLKFX_OUT"}},
        {"clkoutdcm2_into_dcm",
         lockResetLines("CLKIN1_IN") + Lines{pll("CLKIN1=CLKIN1_IN"), "CLKIN1_IN is in", "CLKIN1_IBUFG_INST:",
                                             "CLKFBIN_IBUFG_INST:", "U1_CLKFX_BUFGCE_INST:BUFGCE",
                                             "U1_CLKFX_BUFGCE_INST.CE=U1_CLKFX_ENABLE_IN"}},
        {"clkoutdcm3_into_dcm",
         lockResetLines("CLKIN1_IBUFGDS") + bothReconfigurationPorts +
             Lines{"CLKIN1_IBUFGDS_INST.I=CLKIN1_P_IN", "U1_CLK180_BUFG_INST.O=U1_CLK180_OUT"}},
        {"clkoutdcm4_into_dcm",
         lockResetLines("CLKIN1_IBUFG") + Lines{"PLL_LOCKED_OUT is ", "PLL_ADV_LOCKED_OUT[ASSOC_WITH]=",
                                                dcm("LOCKED=(inactive)"), "LOCKED_OUT is ", dcm("CLKDV=U1_CLKDV_OUT"),
                                                "U1_CLKDV_OUT[USELOCALROUTING]=TRUE"}},
        {"clkoutdcm5_into_dcm",
         lockResetLines("CLKIN1_IBUFG") +
             Lines{"U1_CLK0_BUFG_INST:BUFG", "U1_CLK0_BUFG_INST.I=CLK0_BUF", "U1_CLK0_BUFG_INST.O=U1_CLK0_OUT",
                   "U1_CLK2X_BUFGMUX_INST:BUFGMUX", "U1_CLK2X_BUFGMUX_INST.I1=U1_CLK90_BUF",
                   "U1_CLK2X_BUFGMUX_INST.S=U1_CLK2X_SELECT_IN", "U1_CLK2X_BUFGMUX_INST.O=U1_CLK2X_CLK90_OUT",
                   "U1_CLK270_OBUF_INST.O=U1_CLK270_OUT"}},
    };
    return table;
}

// The test name of each instance is the design name, so every name in ConvDesigns must be unique
// and made only of letters, digits and underscores, as gtest requires.
class ConvNetlist : public ::testing::TestWithParam<ConvDesign> {};

TEST_P(ConvNetlist, JoinsTheDcmAndThePll)
{
    const ConvDesign& design = GetParam();
    ConvWizard w(design);
    TestDesign& d = w.test;
    // Asserted so that a failed Finish stops the test before the netlist is read, printing every
    // stream text to show why.
    ASSERT_EQ(d.Wizard().Finish(), 0) << testing::PrintToString(Texts(d.Stream().Texts()));
    EXPECT_TRUE(d.Stream().Errors().empty()) << testing::PrintToString(Texts(d.Stream().Errors()));
    NetlistView v(d.Data());
    // Compared with empty vectors rather than checked with empty(), so any fault or repeated port
    // is printed in the failure message.
    EXPECT_EQ(v.Faults(), std::vector<std::string>());
    EXPECT_EQ(v.RepeatedPorts(), std::vector<std::string>());
    // Direction lines first, then the design's own row; both lists are checked against the same
    // view.
    ExpectNetlist(v, design.DcmToPll() ? dcmToPllLines(design.clock) : pllToDcmLines(design.clock));
    // Checked before at() so a missing row fails with the design's name instead of throwing
    // std::out_of_range.
    ASSERT_EQ(expectations().count(design.name), 1u) << "no expectations for " << design.name;
    ExpectNetlist(v, expectations().at(design.name));
}

INSTANTIATE_TEST_SUITE_P(ConvDesigns, ConvNetlist, ::testing::ValuesIn(ConvDesigns()),
                         [](const ::testing::TestParamInfo<ConvDesign>& info) { return info.param.name; });

// Linear search by name; an unknown name throws std::runtime_error, so a mistyped case name fails
// the test rather than running some other design.
const ConvDesign& designNamed(const std::string& name)
{
    for (const auto& d : ConvDesigns())
        if (d.name == name)
            return d;
    throw std::runtime_error("no design " + name);
}

// Two designs read whole. DCM-to-PLL from CLK0: the PLL's CLKIN1 on the net
// CLK0_BUF the feedback buffer reads; its feedback loop CLKFBOUT without
// BUFG adds no block. PLL-to-DCM: the DCM's output buffers carry "U1_", its
// input and its remaining pins do not.
TEST(ConvNetlist, TheWholeNetlistOfEachKind)
{
    // Blocks and ports are compared with EXPECT_EQ against whole vectors, so each list must match
    // NetlistView's order exactly; both are written here in name order, as "TYPE:kind" pairs.
    struct Case {
        const char* design;
        std::vector<std::string> blocks, ports;
    } cases[] = {
        {"clk0_into_pll",
         {"CLK0_BUFG_INST:BUFG", "CLKIN_IBUFG_INST:IBUFG", "CLKOUT0_BUFG_INST:BUFG", "DCM_ADV_INST:DCM_ADV",
          "INV_INST:INV", "PLL_ADV_INST:PLL_ADV"},
         {"CLKIN_IBUFG_OUT:out", "CLKIN_IN:in", "CLKOUT0_OUT:out", "LOCKED_OUT:out", "PLL_LOCKED_OUT:out",
          "RST_IN:in"}},
        {"clkoutdcm0_into_dcm",
         {"CLK0_BUFG_INST:BUFG", "CLKIN1_IBUFG_INST:IBUFG", "DCM_ADV_INST:DCM_ADV", "INV_INST:INV", "OR2_INST:OR2",
          "PLL_ADV_INST:PLL_ADV", "SRL16_INST:SRL16", "U1_CLK90_BUFG_INST:BUFG"},
         {"CLK0_OUT:out", "CLKIN1_IN:in", "LOCKED_OUT:out", "PLL_LOCKED_OUT:out", "RST_IN:in", "U1_CLK90_OUT:out"}},
    };
    for (const auto& c : cases) {
        // Labels each failure with the design, since both cases share the same assertions.
        SCOPED_TRACE(c.design);
        const ConvDesign& design = designNamed(c.design);
        ConvWizard w(design);
        TestDesign& d = w.test;
        ASSERT_EQ(d.Wizard().Finish(), 0);
        NetlistView v(d.Data());
        EXPECT_EQ(v.Blocks(), c.blocks);
        EXPECT_EQ(v.Ports(), c.ports);
    }
}

// The pins the design wires are driven even when the pages left them
// unused: the chosen clock, the PLL's feedback output, the resets and locks;
// a chosen clock that already closes the DCM's loop hands the PLL its net.
TEST(ConvNetlist, WiresWhatTheDesignNeedsWhateverThePagesLeft)
{
    // Edits use the recipe syntax of the design's dcm and pll strings: items separated by "; ",
    // with '-' or '+' prefixes as in "-CLKFBOUT; +CLKFBDCM", or NAME=VALUE as in
    // "CLK_FEEDBACK=2X". An empty string leaves that recipe as it is.
    const struct {
        const char* design;
        const char* dcmEdits;
        const char* pllEdits;
        std::vector<std::string> lines;
    } cases[] = {
        {"clkfx_into_pll", "-CLKFX", "", {dcm("CLKFX=CLKFX_CLKIN1"), pll("CLKIN1=CLKFX_CLKIN1")}},
        {"clkoutdcm4_into_dcm", "", "-CLKOUTDCM4",
         {pll("CLKOUTDCM4=CLKOUTDCM4_CLKIN"), dcm("CLKIN=CLKOUTDCM4_CLKIN")}},
        {"clk0_into_pll", "", "-CLKFBOUT; +CLKFBDCM", {pll("CLKFBOUT=CLKFBOUT_CLKFBIN"), pll("CLKFBDCM=")}},
        {"clkoutdcm0_into_dcm", "", "-CLKFBDCM", {pll("CLKFBDCM=CLKFBDCM_CLKFBIN")}},
        {"clk0_into_pll", "-LOCKED", "-RST",
         {dcm("LOCKED=DCM_LOCKED_INV_IN"), pll("RST=PLL_LOCKED_INV_RST"), "LOCKED_OUT is "}},
        {"clkoutdcm0_into_dcm", "-CLK0", "-LOCKED",
         {dcm("CLK0=CLK0_BUF"), pll("LOCKED=PLL_ADV_LOCKED_OUT"), "PLL_LOCKED_OUT is "}},
        {"clk2x_into_pll", "CLK_FEEDBACK=2X", "",
         {"CLK2X_BUFG_INST.I=CLK2X_BUF", dcm("CLK2X=CLK2X_BUF"), pll("CLKIN1=CLK2X_BUF"), "CLK2X_CLKIN1 is "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.design) + " " + c.dcmEdits + " " + c.pllEdits);
        // A copy, so appending the edits does not alter the list ConvDesigns returns for other
        // tests.
        ConvDesign design = designNamed(c.design);
        // Each pair points at one recipe of the copy. A non-empty edit is appended after "; ", or
        // alone if the recipe was empty, e.g. recipe "X" with "-CLKFX" becomes "X; -CLKFX".
        for (auto [recipe, edits] : {std::pair{&design.dcm, c.dcmEdits}, std::pair{&design.pll, c.pllEdits}})
            if (*edits)
                *recipe += (recipe->empty() ? "" : "; ") + std::string(edits);
        ConvWizard w(design);
        TestDesign& d = w.test;
        ASSERT_EQ(d.Wizard().Finish(), 0) << testing::PrintToString(Texts(d.Stream().Errors()));
        NetlistView v(d.Data());
        EXPECT_EQ(v.Faults(), std::vector<std::string>());
        ExpectNetlist(v, c.lines);
    }
}

TEST(ConvNetlist, FinishRefusesAChoiceThePageDoesNotOfferAndNamesIt)
{
    // keyword selects the direction through DcmToPll; clock is written as is onto the block, so
    // the blank " " and the empty "" both test the message for no choice.
    const struct {
        const char* keyword;
        const char* clock;
        const char* error;
    } cases[] = {
        {"dcm_dcm2pll", "LOCKED",
         "The clock output 'LOCKED' chosen to connect the DCM and the PLL is not one the Filter DCM Output Clock page "
         "offers."},
        {"dcm_dcm2pll", "CLKOUTDCM0",
         "The clock output 'CLKOUTDCM0' chosen to connect the DCM and the PLL is not one the Filter DCM Output Clock "
         "page offers."},
        {"dcm_dcm2pll", " ",
         "No clock output of DCM_ADV_INST is chosen to connect the DCM and the PLL.  Please choose one on the Filter "
         "DCM Output Clock page."},
        {"dcm_pll2dcm", "CLKOUT0",
         "The clock output 'CLKOUT0' chosen to connect the DCM and the PLL is not one the Filter DCM Input Clock page "
         "offers."},
        {"dcm_pll2dcm", "",
         "No clock output of PLL_ADV_INST is chosen to connect the DCM and the PLL.  Please choose one on the Filter "
         "DCM Input Clock page."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.clock);
        // Both recipes are empty, so the attribute written below is the only change from the base
        // design.
        ConvDesign design{"refused", c.keyword, "CLKOUTDCM0", "", ""};
        ConvWizard w(design);
        TestDesign& d = w.test;
        // The attribute name follows the direction, so each case writes the one its keyword uses.
        d.Wizard().GetActiveDCMBlk(1, true)->SetAttributeValue(
            design.DcmToPll() ? "TSY_DCM2PLL_CLKOUT" : "TSY_PLL2DCM_CLKOUT", c.clock);
        EXPECT_EQ(d.Wizard().Finish(), -1);
        // Exactly one error, matched as the whole text, unlike the Contains checks elsewhere in
        // these tests.
        EXPECT_EQ(Texts(d.Stream().Errors()), std::vector<std::string>{c.error});
        // The input the choice was for is left open.
        NetlistView v(d.Data());
        // The pin checked is the one the chosen clock would have driven: the PLL's CLKIN1 from DCM
        // to PLL, the DCM's CLKIN from PLL to DCM.
        EXPECT_EQ(design.DcmToPll() ? v.On(P, "CLKIN1") : v.On(D, "CLKIN"), "");
    }
}

// A part whose family has DCMs but no PLL cannot hold either design.
TEST(ConvNetlist, FinishFailsWithoutThePll)
{
    // Both directions must fail the same way on this part.
    for (const char* keyword : {"dcm_dcm2pll", "dcm_pll2dcm"}) {
        SCOPED_TRACE(keyword);
        // No recipe is applied, so the failure comes from the part alone.
        TestDesign d(keyword, "t4a25-10");
        d.MarkLoaded();
        d.Instantiate();
        EXPECT_EQ(d.Wizard().Finish(), -1);
        EXPECT_TRUE(Contains(Texts(d.Stream().Errors()), "PLL block not found."))
            << testing::PrintToString(Texts(d.Stream().Texts()));
        // Neither direction may leave an inverter from its lock or reset chain in the netlist
        // after the refusal.
        EXPECT_EQ(NetlistView(d.Data()).Count("INV"), 0);
    }
}

} // namespace
