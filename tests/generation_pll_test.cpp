// Finish on single-PLL designs: the netlist built from what the PLL pages
// left on the PLL block, read back block by block and net by net, over the
// input selections, input buffers, feedback sources and buffer kinds; and
// what Finish refuses.

#include "support/NetlistView.h"
#include "support/PllDesigns.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds each single-PLL design from PllDesigns on its own part with the dcm_pll keyword, writes
// its recipe with SetUpPll, runs Finish and checks the netlist against a table keyed by design
// name. pin() prefixes lines with P, the PLL instance. The refusal test runs recipes with feedback
// sources, buffer types or input selections Finish cannot build. It expects -1, a matching error
// and no block of the unknown kind.
const char* const P = "PLL_ADV_INST";

// E.g. pin("CLKINSEL=VCC") gives "PLL_ADV_INST.CLKINSEL=VCC".
std::string pin(const char* name)
{
    return std::string(P) + "." + name;
}

const std::map<std::string, std::vector<std::string>>& expectations()
{
    // One row per PllDesigns name; IsBuiltFromThePllBlock fails with "no expectations" when one is
    // missing. CLKINSEL follows the input selection: VCC with CLKIN1 alone, GND with CLKIN2 alone,
    // CLKINSEL_IN when both inputs are switched, the same three choices the refusal message names.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"clkin1_bufg_feedback",
         {pin("CLKINSEL=VCC"), "CLKIN1_IBUFG_INST:IBUFG", "CLKIN1_IBUFG_INST.I=CLKIN1_IN", "CLKIN1_IN is in",
          "CLKIN1_IBUFG_INST.O=CLKIN1_IBUFG", pin("CLKIN1=CLKIN1_IBUFG"), "CLKIN1_IBUFG is net",
          "CLKIN1_IBUFG_OUT is ", pin("CLKIN2=GND"), "CLKIN2_IN is ", "CLKFBOUT_BUFG_INST:BUFG",
          "CLKFBOUT_BUFG_INST.I=CLKFBOUT_BUF", pin("CLKFBOUT=CLKFBOUT_BUF"), "CLKFBOUT_BUFG_INST.O=CLKFBIN_IN",
          pin("CLKFBIN=CLKFBIN_IN"), "CLKFBOUT_OUT is out", "CLKFBIN_IN[ASSOC_WITH]=CLKFBOUT_OUT",
          "CLKOUT0_BUFG_INST:BUFG", "CLKOUT0_BUFG_INST.I=CLKOUT0_BUF", "CLKOUT0_BUFG_INST.O=CLKOUT0_OUT",
          "CLKOUT0_OUT is out", pin("RST=RST_IN"), "RST_IN is in", pin("LOCKED=LOCKED_OUT"), "LOCKED_OUT is out",
          pin("REL=(inactive)"), pin("DO=(inactive)"), "DO_OUT is ", "CLKINSEL_IN is "}},
        {"clkin2_differential",
         {pin("CLKINSEL=GND"), pin("CLKIN1=GND"), "CLKIN1_IBUFG_INST:", "CLKIN2_IBUFGDS_INST:IBUFGDS",
          "CLKIN2_IBUFGDS_INST.I=CLKIN2_P_IN", "CLKIN2_IBUFGDS_INST.IB=CLKIN2_N_IN", "CLKIN2_P_IN is in",
          "CLKIN2_N_IN is in", pin("CLKIN2=CLKIN2_IBUFGDS")}},
        {"both_inputs_switched",
         {pin("CLKINSEL=CLKINSEL_IN"), "CLKINSEL_IN is in", pin("CLKIN1=CLKIN1_IBUFG"), pin("CLKIN2=CLKIN2_IN"),
          "CLKIN2_IN is in", "CLKIN2_IBUFG_INST:", "CLKOUT1_BUFGCE_INST:BUFGCE",
          "CLKOUT1_BUFGCE_INST.CE=CLKOUT1_ENABLE_IN", "CLKOUT1_ENABLE_IN is in", "CLKOUT1_BUFGCE_INST.O=CLKOUT1_OUT",
          pin("CLKOUT2=CLKOUT2_OUT"), "CLKOUT2_OUT is out", "CLKOUT2_OUT[USELOCALROUTING]=TRUE"}},
        {"clkin1_straight_no_feedback_buffer",
         {pin("CLKIN1=CLKIN1_IN"), "CLKIN1_IN is in", "CLKIN1_IBUFG_INST:", "CLKFBOUT_BUFG_INST:",
          pin("CLKFBOUT=CLKFBOUT_CLKFBIN"), pin("CLKFBIN=CLKFBOUT_CLKFBIN"), "CLKFBOUT_CLKFBIN is net",
          "CLKFBOUT_OUT is ", "CLKOUT3_BUFG_INST:BUFG", "CLKOUT3_OBUF_INST:OBUF", "CLKOUT3_BUFG_INST.I=CLKOUT3_BUF",
          "CLKOUT3_OBUF_INST.I=CLKOUT3_BUF", "CLKOUT3_BUFG_INST.O=CLKOUT3_OUT", "CLKOUT3_OBUF_INST.O=CLKOUT3_OUT1"}},
        {"external_feedback",
         {"CLKIN1_IBUFGDS_INST:IBUFGDS", pin("CLKIN1=CLKIN1_IBUFGDS"), "CLKFBIN_IBUFG_INST:IBUFG",
          "CLKFBIN_IBUFG_INST.I=CLKFBIN_IN", "CLKFBIN_IN is in", pin("CLKFBIN=CLKFBIN_IBUFG"),
          pin("CLKFBOUT=(inactive)"), "CLKFBOUT_BUFG_INST:"}},
        {"output_muxes",
         {"CLKOUT1_BUFGMUX_INST:BUFGMUX", "CLKOUT1_BUFGMUX_INST.I0=CLKOUT1_BUF", "CLKOUT1_BUFGMUX_INST.I1=CLKOUT2_BUF",
          "CLKOUT1_BUFGMUX_INST.S=CLKOUT1_SELECT_IN", "CLKOUT1_BUFGMUX_INST.O=CLKOUT1_CLKOUT2_OUT",
          "CLKOUT2_BUFG_INST.I=CLKOUT2_BUF", "CLKOUT4_BUFGCTRL_INST:BUFGCTRL", "CLKOUT4_BUFGCTRL_INST.I1=CLKOUT5_BUF",
          "CLKOUT4_BUFGCTRL_INST.S0=CLKOUT4_S0_IN", "CLKOUT4_BUFGCTRL_INST.CE1=CLKOUT5_CE1_IN",
          "CLKOUT4_BUFGCTRL_INST.IGNORE1=CLKOUT5_IGNORE1_IN", "CLKOUT5_BUFGMUX_CTRL_INST:BUFGMUX_CTRL",
          "CLKOUT5_BUFGMUX_CTRL_INST.I0=CLKOUT5_BUF", "CLKOUT5_BUFGMUX_CTRL_INST.I1=CLKOUT0_BUF",
          "CLKOUT5_BUFGMUX_CTRL_INST.O=CLKOUT5_CLKOUT0_OUT"}},
        {"clkoutdcm_local_routing",
         {pin("CLKFBDCM=CLKFBDCM_CLKFBIN"), pin("CLKFBIN=CLKFBDCM_CLKFBIN"), pin("CLKFBOUT=(inactive)"),
          pin("CLKOUTDCM0=CLKOUTDCM0_OUT"), "CLKOUTDCM0_OUT[USELOCALROUTING]=TRUE",
          pin("CLKOUTDCM1=CLKOUTDCM1_OUT"), pin("CLKOUT0=(inactive)"), "CLKOUT0_BUFG_INST:"}},
        {"clkfbdcm_bufg_reconfiguration",
         {"CLKFBDCM_BUFG_INST:BUFG", "CLKFBDCM_BUFG_INST.O=CLKFBIN_IN", "CLKFBDCM_OUT is out",
          pin("CLKOUTDCM2=CLKOUTDCM2_OUT"), pin("DADDR=DADDR_IN"), "DADDR_IN#5", pin("DI=DI_IN"), "DI_IN#16",
          pin("DWE=DWE_IN"), pin("DEN=DEN_IN"), pin("DCLK=DCLK_IN"), pin("DRDY=DRDY_OUT"), "DRDY_OUT is out",
          pin("DO=DO_OUT"), "DO_OUT is out", "DO_OUT#16"}},
        {"without_reset_and_locked",
         {pin("RST=(inactive)"), "RST_IN is ", pin("LOCKED=(inactive)"), "LOCKED_OUT is ", "CLKOUT0_BUFGCE_INST:BUFGCE",
          "CLKOUT0_BUFG_INST.I=CLKOUT0_BUF", "CLKOUT0_BUFGCE_INST.I=CLKOUT0_BUF", "CLKOUT0_BUFGCE_INST.O=CLKOUT0_OUT1"}},
    };
    return table;
}

class PllNetlist : public ::testing::TestWithParam<PllDesign> {};

TEST_P(PllNetlist, IsBuiltFromThePllBlock)
{
    const PllDesign& design = GetParam();
    // Each test here calls MarkLoaded and Instantiate before SetUpPll, so the recipe is written
    // after the design is instantiated.
    TestDesign d("dcm_pll", design.part);
    d.MarkLoaded();
    d.Instantiate();
    SetUpPll(d.Wizard(), design.recipe);
    // Asserted so a failed Finish stops before the table lookup, printing every stream text.
    ASSERT_EQ(d.Wizard().Finish(), 0) << testing::PrintToString(Texts(d.Stream().Texts()));
    EXPECT_TRUE(d.Stream().Errors().empty()) << testing::PrintToString(Texts(d.Stream().Errors()));
    // Checked before at() so a missing row names the design instead of throwing std::out_of_range.
    ASSERT_EQ(expectations().count(design.name), 1u) << "no expectations for " << design.name;
    ExpectNetlist(NetlistView(d.Data()), expectations().at(design.name));
}

INSTANTIATE_TEST_SUITE_P(PllDesigns, PllNetlist, ::testing::ValuesIn(PllDesigns()),
                         [](const ::testing::TestParamInfo<PllDesign>& info) { return info.param.name; });

TEST(PllNetlist, FinishRefusesWhatItCannotBuildAndNamesIt)
{
    // Each recipe holds one value Finish cannot build; the error must appear among the stream's
    // errors, matched whole by Contains.
    const struct {
        const char* recipe;
        const char* error;
    } cases[] = {
        {"TESY_ONLY_PLL_FBSRC_CLKOUT=CLKOUT3 with BUFG",
         "The PLL feedback source 'CLKOUT3 with BUFG' is not one the wizard can build.  Please choose External, or "
         "CLKFBOUT or CLKFBDCM with or without BUFG, on the PLL General Setup page."},
        {"TESY_ONLY_ENABLE_CLKOUTDCM=TRUE; TESY_ONLY_PLL_FBSRC_CLKOUTDCM=Internal",
         "The PLL feedback source 'Internal' is not one the wizard can build.  Please choose External, or CLKFBOUT or "
         "CLKFBDCM with or without BUFG, on the PLL General Setup page."},
        {"CLKOUT0#1=BUFGX", "The buffer type 'BUFGX' recorded for buffer 1 on CLKOUT0 is not one the wizard can build."},
        {"CLKOUT0#2=IBUFG", "The buffer type 'IBUFG' recorded for buffer 2 on CLKOUT0 is not one the wizard can build."},
        {"TESY_ONLY_CLKSEL=2", "The PLL input selection '2' is not one the wizard can build: it must be 1 (CLKIN1), 0 "
                               "(CLKIN2) or signal (both, switched by CLKINSEL)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        // Every refusal runs on the same part, whichever part the valid designs use.
        TestDesign d("dcm_pll", "t5da1-1");
        d.MarkLoaded();
        d.Instantiate();
        SetUpPll(d.Wizard(), c.recipe);
        EXPECT_EQ(d.Wizard().Finish(), -1);
        EXPECT_TRUE(Contains(Texts(d.Stream().Errors()), c.error)) << testing::PrintToString(Texts(d.Stream().Texts()));
        // Nothing is built as a block of the unknown kind.
        NetlistView v(d.Data());
        // IBUFG is also a valid type: with CLKIN1 buffered, CLKIN1_IBUFG_INST is an IBUFG, so that
        // one block is subtracted. E.g. that IBUFG alone gives 0 + 1 - 1 = 0, while a buffer built
        // as IBUFG or BUFGX from the recipe makes the sum nonzero.
        EXPECT_EQ(v.Count("BUFGX") + v.Count("IBUFG") - (v.TypeOf("CLKIN1_IBUFG_INST") == "IBUFG" ? 1 : 0), 0);
    }
}

} // namespace
