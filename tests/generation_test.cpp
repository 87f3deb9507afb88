// Finish on DCM designs: the netlist each wizard type builds from what the
// pages left on its clock blocks, read back block by block and net by net;
// what Finish refuses; and whole batch runs of pendra generate.

#include "design/Tsy_DesignFile.h"
#include "hdl/Tsy_HdlWriter.h"
#include "run/Tsy_HostSession.h"
#include "support/BatchRun.h"
#include "support/DcmDesigns.h"
#include "support/NetlistView.h"
#include "support/PmcdDesigns.h"
#include "wizard/Tsy_DCMwiz.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

// Expectations, one per line, in the terms of a schematic:
//   "BLOCK:TYPE"     the active block has that type ("BLOCK:" - no such block)
//   "BLOCK.PIN=X"    the pin is on net or port X (or GND, VCC, "" unconnected,
//                    "(inactive)" not in use)
//   "SIG is KIND"    in, out or net ("SIG is " - no such signal)
//   "SIG[ATTR]=X"    an attribute of a signal; "BLOCK{ATTR}=X" of a block
//   "SIG#W"          the width of a port
//   "count TYPE=N"   the number of active blocks of a type
void expectNetlist(const NetlistView& v, const std::vector<std::string>& lines, const std::string& design)
{
    for (const auto& line : lines) {
        // The trace carries the design name and the raw expectation, so a failed comparison names
        // the table line that broke.
        SCOPED_TRACE(design + ": " + line);
        size_t eq = line.find('='), is = line.find(" is "), colon = line.find(':'), hash = line.find('#');
        // rfind("count ", 0) == 0 tests only for the prefix. The branches are tried in this order,
        // so a line is read by the first marker it holds: "count ", then " is ", then "]=" or
        // "}=", then a plain "=", then "#", then ":". Without the count check first, "count
        // BUFG=1" would fall to the pin branch. "BLOCK:" with an empty type reaches the last
        // branch only because it holds none of the others.
        if (line.rfind("count ", 0) == 0) {
            // The type runs from after "count " (six characters) to '=', and the number is
            // compared as text. So "count BUFG=1" needs Count("BUFG") to give exactly 1, and
            // "count IBUFG=0" asks for no such active block.
            EXPECT_EQ(std::to_string(v.Count(line.substr(6, eq - 6))), line.substr(eq + 1));
        } else if (is != std::string::npos) {
            // The kind is everything after " is ", so "CLK0_OUT is " expects an empty kind, the
            // form used to check that a signal does not exist.
            EXPECT_EQ(v.Kind(line.substr(0, is)), line.substr(is + 4));
        } else if (eq != std::string::npos && line[eq - 1] == ']') {
            // The name ends at '[' and the attribute spans from after '[' to just before "]=". In
            // "AB[CD]=X", open is 2 and eq is 6, so the length 6-2-2 gives "CD".
            size_t open = line.find('[');
            // An empty value, as in "CLKIN_IBUFG[ASSOC_WITH]=", expects Attr to give an empty
            // string.
            EXPECT_EQ(v.Attr(line.substr(0, open), line.substr(open + 1, eq - open - 2)), line.substr(eq + 1));
        } else if (eq != std::string::npos && line[eq - 1] == '}') {
            size_t open = line.find('{');
            // Block attributes are read from the block itself, so the block must exist. ASSERT_NE
            // returns from expectNetlist, which skips every later expectation of this design when
            // it does not.
            const Tsy_Block* b = v.Block(line.substr(0, open));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->GetAttributeValue(line.substr(open + 1, eq - open - 2)).str(), line.substr(eq + 1));
        } else if (eq != std::string::npos) {
            // A pin line splits at the first '.', and the pin spans from after the dot to '='.
            // "DCM_INST.CLKIN=CLKIN_IN" gives block "DCM_INST" and pin "CLKIN".
            size_t dot = line.find('.');
            // The value is compared as text, which is how GND, VCC, "" and "(inactive)" stand for
            // a tied, unconnected or unused pin.
            EXPECT_EQ(v.On(line.substr(0, dot), line.substr(dot + 1, eq - dot - 1)), line.substr(eq + 1));
        } else if (hash != std::string::npos) {
            // The width is compared as text: "DADDR_IN#7" expects Width("DADDR_IN") to be 7.
            EXPECT_EQ(std::to_string(v.Width(line.substr(0, hash))), line.substr(hash + 1));
        } else if (colon != std::string::npos) {
            // An empty type after ':' expects TypeOf to give "", meaning no active block by that
            // name.
            EXPECT_EQ(v.TypeOf(line.substr(0, colon)), line.substr(colon + 1));
        } else {
            // A line with none of the markers counts as a test failure rather than being skipped,
            // so a typo in the table shows up.
            ADD_FAILURE() << "unreadable expectation";
        }
    }
}

// Keyed by the design names of DcmDesigns(). Every design except the two read whole in the next
// test must have an entry, or the first test fails for it. Each entry checks only the parts of its
// netlist listed, not the whole.
const std::map<std::string, std::vector<std::string>>& expectations()
{
    // Function-local static: built on the first call and shared by every later lookup.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"single_internal_input",
         {"count IBUFG=0", "DCM_INST.CLKIN=CLKIN_IN", "CLKIN_IN is in", "CLK90_BUFG_INST.I=CLK90_BUF",
          "DCM_INST.CLK90=CLK90_BUF", "CLK90_BUFG_INST.O=CLK90_OUT", "CLK90_OUT is out"}},
        {"single_differential_input",
         {"CLKIN_IBUFGDS_INST.I=CLKIN_P_IN", "CLKIN_IBUFGDS_INST.IB=CLKIN_N_IN", "CLKIN_N_IN is in",
          "DCM_SP_INST.CLKIN=CLKIN_IBUFGDS", "CLKIN_IBUFGDS[ASSOC_WITH]=CLKIN_IBUFGDS_OUT",
          "CLK2X_BUFG_INST.I=CLK2X_BUF", "DCM_SP_INST.CLKFB=CLKFB_IN", "CLKFB_IN[ASSOC_WITH]=CLK2X_OUT",
          "CLK0_OUT is ", "CLKFX_BUFGCE_INST.CE=CLKFX_ENABLE_IN", "CLKFX_BUFGCE_INST.O=CLKFX_OUT"}},
        {"feedback_external_single",
         {"CLKFB_IBUFG_INST.I=CLKFB_IN", "CLKFB_IN is in", "DCM_ADV_INST.CLKFB=CLKFB_IBUFG",
          "CLKFB_IBUFG[ASSOC_WITH]=", "CLK0_BUFG_INST.O=CLK0_OUT"}},
        {"feedback_external_differential",
         {"CLKFB_IBUFGDS_INST.I=CLKFB_P_IN", "CLKFB_IBUFGDS_INST.IB=CLKFB_N_IN", "DCM_ADV_INST.CLKFB=CLKFB_IBUFGDS"}},
        {"feedback_none", {"DCM_INST.CLKFB=GND", "count BUFG=1", "CLKFX_BUFG_INST.O=CLKFX_OUT", "CLKFB_IN is "}},
        {"mux_kinds",
         {"CLK90_BUFGMUX_INST.I0=CLK90_BUF", "CLK90_BUFGMUX_INST.I1=CLK270_BUF", "DCM_ADV_INST.CLK270=CLK270_BUF",
          "CLK90_BUFGMUX_INST.S=CLK90_SELECT_IN", "CLK90_BUFGMUX_INST.O=CLK90_CLK270_OUT",
          "CLK180_BUFGMUX_TALDOR4_INST.I1=CLKDV_BUF", "CLK180_BUFGMUX_TALDOR4_INST.O=CLK180_CLKDV_OUT",
          "CLKFX_BUFGCTRL_INST.S0=CLKFX_S0_IN", "CLKFX_BUFGCTRL_INST.S1=CLKFX180_S1_IN",
          "CLKFX_BUFGCTRL_INST.CE0=CLKFX_CE0_IN", "CLKFX_BUFGCTRL_INST.CE1=CLKFX180_CE1_IN",
          "CLKFX_BUFGCTRL_INST.IGNORE0=CLKFX_IGNORE0_IN", "CLKFX_BUFGCTRL_INST.IGNORE1=CLKFX180_IGNORE1_IN",
          "CLKFX_BUFGCTRL_INST.O=CLKFX_CLKFX180_OUT"}},
        {"mux_on_feedback_clock",
         {"CLK90_BUFGMUX_CTRL_INST:BUFGMUX_CTRL", "CLK90_BUFGMUX_CTRL_INST.I1=CLK0_BUF", "CLK0_BUFG_INST.I=CLK0_BUF"}},
        {"routing_and_output_buffers",
         {"DCM_INST.CLK90=CLK90_OUT", "CLK90_OUT[USELOCALROUTING]=TRUE", "CLK180_OUT[USELOWSKEWLINES]=TRUE",
          "CLK270_OBUF_INST.I=CLK270_OBUF", "CLK270_OBUF_INST.O=CLK270_OUT", "CLKDV_BUFG_INST.O=CLKDV_OUT",
          "CLKDV_BUF[ASSOC_WITH]=CLKDV_OUT1", "CLKDV_OUT1[USELOCALROUTING]=TRUE", "CLK2X_BUFG_INST:"}},
        {"second_buffer_on_feedback_clock",
         {"CLKFB_IN[ASSOC_WITH]=CLK0_OUT", "CLK0_BUFG_INST1.I=CLK0_BUF", "CLK0_BUFG_INST1.O=CLK0_OUT1"}},
        {"typed_signal_names",
         {"DCM_ADV_INST.CLK90=fast_clk_src", "CLK90_BUFGCE_INST.CE=fast_clk_en", "fast_clk_en is in",
          "CLK90_BUFGCE_INST.O=fast_clk", "CLK90_OUT is ", "CLKIN_BUFG_INST.I=CLKIN_IBUFG",
          "CLKIN_BUFG_INST.O=CLKIN_OUT"}},
        {"reset_logic_and_ports",
         {"FDS_INST.S=GND", "FDS_INST.D=GND", "FDS_INST.C=CLKIN_IBUFG", "FD1_INST.D=FDS_Q_OUT", "OR3_INST.I2=FD1_Q_OUT",
          "FD2_INST.D=FD1_Q_OUT", "OR3_INST.I1=FD2_Q_OUT", "FD3_INST.C=CLKIN_IBUFG", "OR3_INST.I0=FD3_Q_OUT",
          "OR2_INST.I1=OR3_O_OUT", "OR2_INST.I0=USER_RST_IN", "OR2_INST.O=RST_IN", "DCM_ADV_INST.RST=RST_IN",
          "RST_IN is net", "DCM_ADV_INST.PSCLK=PSCLK_IN", "DCM_ADV_INST.PSDONE=PSDONE_OUT", "DADDR_IN#7", "DI_IN#16",
          "DCM_ADV_INST.DO=DO_OUT", "DO_OUT#16", "DCM_ADV_INST.DRDY=DRDY_OUT"}},
        {"reset_logic_status", {"STATUS_OUT#8", "DCM_INST.DSSEN=(inactive)", "DCM_INST.RST=RST_IN", "count FD=3"}},
        {"board_deskew_oddr",
         {"DCM_ADV_INST2.CLKIN=U1_CLKIN_IBUFG", "DCM_ADV_INST1.CLKFB=U1_CLKFB_IBUFG", "ODDR_INST.D1=VCC",
          "ODDR_INST.D2=GND", "ODDR_INST.CE=U1_CE_IN", "ODDR_INST.S=U1_S_IN", "ODDR_INST.R=U1_R_IN",
          "ODDR_INST.Q=DDR_CLK0_OUT", "U1_CLK0_BUFG_INST.O=U1_C_IN", "ODDR_INST.C=U1_C_IN",
          "U1_C_IN[ASSOC_WITH]=U1_CLK0_OUT", "ODDR_INST{INIT}=0", "ODDR_INST{DDR_CLK_EDGE}=OPPOSITE_EDGE",
          "ODDR_INST{SRTYPE}=ASYNC", "DCM_ADV_INST2.CLKFB=U2_CLKFB_IN", "U2_CLK90_BUFG_INST.O=U2_CLK90_OUT"}},
        {"board_deskew_ofddr",
         {"OFDDRRSE_INST.D0=VCC", "OFDDRRSE_INST.D1=GND", "OFDDRRSE_INST.C0=U1_C0_IN", "OFDDRRSE_INST.C1=U1_C1_IN",
          "OFDDRRSE_INST.S=U1_S_IN", "OFDDRRSE_INST.R=U1_R_IN", "OFDDRRSE_INST.Q=DDR_CLK2X_OUT",
          "U1_CLK2X_BUFG_INST.O=U1_C0_IN", "U1_CLK2X180_BUFG_INST.O=U1_C1_IN", "U2_CLKFB_IN[ASSOC_WITH]=U2_CLK2X_OUT"}},
        {"forwarding_ofddrcpe_shared_feedback",
         {"OFDDRCPE_INST.PRE=PRE_IN", "OFDDRCPE_INST.CLR=CLR_IN", "OFDDRCPE_INST.Q=DDR_CLK0_OUT",
          "CLK0_BUFG_INST.O=C0_IN", "DCM_INST.CLKFB=C0_IN", "CLKFB_IN is ", "C0_IN[ASSOC_WITH]=CLK0_OUT",
          "CLK180_BUFG_INST.O=C1_IN", "count BUFG=2"}},
        {"forwarding_ofddrtcpe_inversion",
         {"OFDDRTCPE_INST.T=T_IN", "OFDDRTCPE_INST.O=DDR_CLKFX_OUT", "CLKFX_BUFG_INST.O=C0_IN", "INV_INST.I=C0_IN",
          "INV_INST.O=CLKFX_INV_IN", "OFDDRTCPE_INST.C1=CLKFX_INV_IN", "DCM_INST.CLKFB=CLKFB_IN"}},
        {"forwarding_ofddrtrse",
         {"OFDDRTRSE_INST.S=S_IN", "OFDDRTRSE_INST.T=T_IN", "OFDDRTRSE_INST.O=DDR_CLK2X_OUT",
          "CLK2X180_BUFG_INST.O=C1_IN"}},
        {"forwarding_oddr",
         {"ODDR_INST.Q=DDR_CLK90_OUT", "CLK90_BUFG_INST.O=C_IN", "ODDR_INST.C=C_IN", "ODDR_INST{INIT}=1",
          "ODDR_INST{DDR_CLK_EDGE}=SAME_EDGE", "ODDR_INST{SRTYPE}=SYNC", "CLK0_BUFG_INST.O=CLKFB_IN"}},
        {"forwarding_oddr_shared_feedback", {"DCM_ADV_INST.CLKFB=C_IN", "count BUFG=1", "C_IN[ASSOC_WITH]=CLK0_OUT"}},
        {"forwarding_output_buffer",
         {"CLK0_OBUF_INST.I=CLK0_BUF", "CLK0_OBUF_INST.O=CLK0_OUT1", "CLKFB_IN[ASSOC_WITH]=CLK0_OUT",
          "count OFDDRCPE=0"}},
        {"switching_bufgmux",
         {"U1_CLK0_BUFG_INST.O=U1_CLKFB_IN", "BUFGMUX_INST:BUFGMUX", "BUFGMUX_INST.I0=U1_CLK0_BUF",
          "BUFGMUX_INST.I1=U2_CLK90_BUF", "DCM_INST2.CLK90=U2_CLK90_BUF", "BUFGMUX_INST.S=U1_U2_SELECT_IN",
          "BUFGMUX_INST.O=U1_U2_CLK_OUT", "count BUFGMUX=1"}},
        {"switching_bufgctrl",
         {"BUFGMUX_INST:BUFGCTRL", "BUFGMUX_INST.I0=U1_CLKFX_BUF", "BUFGMUX_INST.I1=U2_CLK0_BUF",
          "BUFGMUX_INST.S0=U1_U2_S0_IN", "BUFGMUX_INST.IGNORE1=U1_U2_IGNORE1_IN", "BUFGMUX_INST.O=U1_U2_CLK_OUT",
          "DCM_ADV_INST1.CLKFB=GND"}},
        {"cascading_clkdv",
         {"U1_CLKDV_BUFG_INST.O=U2_CLKIN_IN", "DCM_ADV_INST2.CLKIN=U2_CLKIN_IN", "U2_CLKIN_IN[ASSOC_WITH]=U1_CLKDV_OUT",
          "U1_OR2_INST.I0=U1_USER_RST_IN", "DCM_ADV_INST1.RST=U1_RST_IN", "DCM_ADV_INST1.LOCKED=U1_LOCKED_INV_IN",
          "U2_INV_INST.I=U1_LOCKED_INV_IN", "U2_INV_INST.O=U2_LOCKED_INV_RST", "DCM_ADV_INST2.RST=U2_LOCKED_INV_RST",
          "U1_LOCKED_OUT is ", "DCM_ADV_INST2.LOCKED=U2_LOCKED_OUT", "U2_DO_OUT#16"}},
        {"cascading_clk0_shared_feedback",
         {"U1_CLK0_BUFG_INST.O=U2_CLKIN_IN", "DCM_INST1.CLKFB=U2_CLKIN_IN", "U1_CLKFB_IN is ",
          "U2_OR2_INST.I0=U2_LOCKED_INV_RST", "U2_INV_INST.I=U1_LOCKED_INV_IN", "DCM_INST2.RST=U2_RST_IN",
          "U2_FDS_INST.C=U2_CLKIN_IN", "U1_RST_IN is in"}},
    };
    return table;
}

// A design as the host holds it at Finish.
struct Built {
    // MarkLoaded and Instantiate run before the design's setup touches the wizard, and Finish
    // comes last, so the netlist is built from everything setup left on the clock blocks.
    explicit Built(const DcmDesign& design) : d(design.keyword, design.part)
    {
        d.MarkLoaded();
        d.Instantiate();
        design.setup(d.Wizard());
        // Finish gives 0 on success and -1 when it refuses, as the tests below check. The value is
        // kept for the caller to assert on.
        result = d.Wizard().Finish();
    }
    TestDesign d;
    int result = -1;
};

} // namespace

// Every design in DcmDesigns() is built and checked here, so a new design is covered without
// changing this test, provided it has an entry in expectations().
TEST(DcmGeneration, EveryDesignBuildsTheNetlistItsAttributesDescribe)
{
    for (const auto& design : DcmDesigns()) {
        SCOPED_TRACE(design.name);
        Built b(design);
        // On failure the first recorded error, if there is one, is printed so the reason Finish
        // refused is visible.
        ASSERT_EQ(b.result, 0) << (b.d.Stream().Errors().empty() ? "" : b.d.Stream().Errors().front().str());
        // A design that finishes with status 0 must also leave no error message behind.
        EXPECT_TRUE(b.d.Stream().Errors().empty());
        if (design.name == "single_default" || design.name == "board_deskew_internal_feedback")
            continue; // checked whole below
        auto it = expectations().find(design.name);
        // A design with no table entry fails here rather than passing unchecked.
        ASSERT_NE(it, expectations().end()) << "no expectations for this design";
        expectNetlist(NetlistView(b.d.Data()), it->second, design.name);
    }
}

// Linear search of DcmDesigns() by name. An unknown name throws, which gtest reports as a failure
// of the calling test.
const DcmDesign& designNamed(const std::string& name)
{
    for (const auto& d : DcmDesigns())
        if (d.name == name)
            return d;
    throw std::runtime_error("no design " + name);
}

// Two designs read whole: external single-ended input, internal 1X feedback
// and CLK0 on a global buffer, the feedback clock mirrored on CLK0_OUT; and
// the same in board deskew, U1_ on the first DCM's names, U2_ on the
// second's, the second DCM taking the first one's buffered input clock.
TEST(DcmGeneration, TheWholeNetlistOfASingleDcmAndOfBoardDeskew)
{
    // blocks and ports are compared whole with Blocks() and Ports(), so they must list every entry
    // in the same form ("NAME:TYPE", "NAME:kind") and order. Here they run in byte order of the
    // whole entry: "U1_CLK0_OUT1:out" comes before "U1_CLK0_OUT:out" because '1' sorts before ':'.
    struct Case {
        const char* design;
        std::vector<std::string> blocks, ports, lines;
    } cases[] = {
        {"single_default",
         {"CLK0_BUFG_INST:BUFG", "CLKIN_IBUFG_INST:IBUFG", "DCM_ADV_INST:DCM_ADV"},
         {"CLK0_OUT:out", "CLKIN_IBUFG_OUT:out", "CLKIN_IN:in", "LOCKED_OUT:out", "RST_IN:in"},
         {"CLKIN_IBUFG_INST.I=CLKIN_IN", "CLKIN_IBUFG_INST.O=CLKIN_IBUFG", "CLKIN_IBUFG is net",
          "DCM_ADV_INST.CLKIN=CLKIN_IBUFG", "CLKIN_IBUFG[ASSOC_WITH]=CLKIN_IBUFG_OUT", "CLK0_BUFG_INST.I=CLK0_BUF",
          "DCM_ADV_INST.CLK0=CLK0_BUF", "CLK0_BUF is net", "CLK0_BUFG_INST.O=CLKFB_IN", "CLKFB_IN is net",
          "DCM_ADV_INST.CLKFB=CLKFB_IN", "CLKFB_IN[ASSOC_WITH]=CLK0_OUT", "DCM_ADV_INST.LOCKED=LOCKED_OUT",
          "DCM_ADV_INST.RST=RST_IN", "DCM_ADV_INST.CLK90=(inactive)", "DCM_ADV_INST.PSEN=(inactive)"}},
        {"board_deskew_internal_feedback",
         {"DCM_ADV_INST1:DCM_ADV", "DCM_ADV_INST2:DCM_ADV", "U1_CLK0_BUFG_INST:BUFG", "U1_CLK0_OBUF_INST:OBUF",
          "U1_CLKIN_IBUFG_INST:IBUFG", "U2_CLK0_BUFG_INST:BUFG"},
         {"U1_CLK0_OUT1:out", "U1_CLK0_OUT:out", "U1_CLKIN_IBUFG_OUT:out", "U1_CLKIN_IN:in", "U1_LOCKED_OUT:out",
          "U1_RST_IN:in", "U2_CLK0_OUT:out", "U2_LOCKED_OUT:out", "U2_RST_IN:in"},
         {"U1_CLKIN_IBUFG_INST.I=U1_CLKIN_IN", "U1_CLKIN_IBUFG_INST.O=U1_CLKIN_IBUFG",
          "DCM_ADV_INST1.CLKIN=U1_CLKIN_IBUFG", "U1_CLKIN_IBUFG[ASSOC_WITH]=U1_CLKIN_IBUFG_OUT",
          "U1_CLK0_BUFG_INST.I=U1_CLK0_BUF", "U1_CLK0_BUFG_INST.O=U1_CLKFB_IN", "DCM_ADV_INST1.CLKFB=U1_CLKFB_IN",
          "U1_CLKFB_IN[ASSOC_WITH]=U1_CLK0_OUT", "U1_CLK0_OBUF_INST.I=U1_CLK0_BUF", "U1_CLK0_OBUF_INST.O=U1_CLK0_OUT1",
          "DCM_ADV_INST1.LOCKED=U1_LOCKED_OUT", "DCM_ADV_INST2.CLKIN=U1_CLKIN_IBUFG", "U2_CLK0_BUFG_INST.I=U2_CLK0_BUF",
          "U2_CLK0_BUFG_INST.O=U2_CLKFB_IN", "DCM_ADV_INST2.CLKFB=U2_CLKFB_IN", "U2_CLKFB_IN[ASSOC_WITH]=U2_CLK0_OUT",
          "DCM_ADV_INST2.LOCKED=U2_LOCKED_OUT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        // designNamed throws if a name here is missing from DcmDesigns(), which fails the test.
        Built b(designNamed(c.design));
        ASSERT_EQ(b.result, 0);
        NetlistView v(b.d.Data());
        // Unlike the table above, these whole-list comparisons also catch a block or port that
        // should not be there.
        EXPECT_EQ(v.Blocks(), c.blocks);
        EXPECT_EQ(v.Ports(), c.ports);
        expectNetlist(v, c.lines, c.design);
    }
}

// A second Finish (after a refused one, say) builds the netlist anew rather
// than beside the first.
TEST(DcmGeneration, FinishingAgainBuildsTheSameNetlist)
{
    // The PMCD designs plus three DCM designs (single, cascading, and forwarding with shared
    // feedback) are each finished twice.
    std::vector<DcmDesign> designs = PmcdDesigns();
    for (const char* name : {"single_default", "cascading_clkdv", "forwarding_ofddrcpe_shared_feedback"})
        designs.push_back(designNamed(name));
    for (const auto& design : designs) {
        SCOPED_TRACE(design.name);
        Built b(design);
        ASSERT_EQ(b.result, 0);
        // The block and port lists of the first Finish are copied out before finishing again.
        std::vector<std::string> blocks = NetlistView(b.d.Data()).Blocks();
        std::vector<std::string> ports = NetlistView(b.d.Data()).Ports();
        // The second Finish runs on the same wizard and data. Anything kept from the first run and
        // added again would show as a longer or different list.
        ASSERT_EQ(b.d.Wizard().Finish(), 0);
        EXPECT_EQ(NetlistView(b.d.Data()).Blocks(), blocks);
        EXPECT_EQ(NetlistView(b.d.Data()).Ports(), ports);
    }
}

TEST(DcmGeneration, MissingDcmFailsTheFinish)
{
    {
        SCOPED_TRACE("the part's DCM template is gone");
        // Unlike Built, there is no MarkLoaded and no setup: just the part's pages as
        // instantiated.
        TestDesign d("dcm", "t5da1-1");
        d.Instantiate();
        // Removing the part's DCM_ADV primitive block leaves Finish no DCM to build from.
        d.Data().RemoveBlock(d.Data().GetPrimitiveBlock("DCM_ADV"));
        EXPECT_EQ(d.Wizard().Finish(), -1);
        // The error list is compared whole, so this must be the only message.
        EXPECT_EQ(d.Stream().Errors(), std::vector<StringBase>{"DCM block not found."});
    }
    {
        SCOPED_TRACE("the second DCM cannot be made");
        TestDesign d("dcm_cascading", "t5da1-1");
        d.Instantiate();
        // The pages made the second DCM; put it out of reach, and have a
        // block of another kind, from the design file, hold the name a new
        // copy would take.
        if (Tsy_Block* second = d.Data().GetNamedBlock("DCM_ADV_INST2")) {
            second->SetName("SPARE_DCM");
            second->SetAttributeValue("TESY_ONLY_INST_NUM", "7");
            second->active = false;
        }
        // A BUFG named DCM_ADV_INST2 and marked as not generated holds the name a new second DCM
        // would take, so Finish cannot make one.
        Tsy_Block* holder = d.Data().AddBlock("DCM_ADV_INST2", "BUFG");
        ASSERT_NE(holder, nullptr);
        holder->SetIsGenerated(false);
        // Both ways of losing the DCM must end in the same refusal with the same single message.
        EXPECT_EQ(d.Wizard().Finish(), -1);
        EXPECT_EQ(d.Stream().Errors(), std::vector<StringBase>{"DCM block not found."});
    }
}

// What the designer typed or a design file holds, and Finish cannot build:
// refused with a message naming it.
TEST(DcmGeneration, RefusesWhatItCannotBuild)
{
    // Each recipe is applied to a fresh default "dcm" design, and the message must be the exact
    // and only error Finish reports.
    struct Case {
        const char* recipe;
        std::string message;
    } cases[] = {
        {"CLK90#1=BUFG; CLK90.TSY_CLKBUF1_O_SIGNAME=2x_clk",
         "The signal name '2x_clk' given to O of buffer 1 on CLK90 is not a legal Verilog and VHDL name: it must "
         "begin with a letter.  Please change it on the Clock Buffers page."},
        {"CLK90#1=BUFGCE; CLK90.TSY_CLKBUF1_CE_SIGNAME=signal",
         "The signal name 'signal' given to CE of buffer 1 on CLK90 is not a legal Verilog and VHDL name: it is a "
         "VHDL keyword.  Please change it on the Clock Buffers page."},
        {"CLKFX#1=BUFGX", "The buffer type 'BUFGX' recorded for buffer 1 on CLKFX is not one the wizard can build."},
        {"CLK90#1=BUFGMUX", "The clock multiplexer of buffer 1 on CLK90 has no input I1."},
        {"CLK90#1=BUFGMUX; CLK90.TSY_CLKBUF1_I1_PINNAME=PSEN",
         "The clock multiplexer of buffer 1 on CLK90 takes its input I1 from 'PSEN', which is not an output of "
         "DCM_ADV_INST."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        TestDesign d("dcm", "t5da1-1");
        d.MarkLoaded();
        d.Instantiate();
        // The recipe's settings go onto the wizard after instantiation, as a designer's edits
        // would, so Finish sees them.
        ApplyRecipe(d.Wizard(), c.recipe);
        EXPECT_EQ(d.Wizard().Finish(), -1);
        // Texts turns the recorded errors into plain strings so the list can be compared with the
        // expected message.
        std::vector<std::string> errors = Texts(d.Stream().Errors());
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
}

// ------------------------------------------------------------------ batch runs

namespace {

// Runs the pendra program's generate command with the arguments appended as given, and returns its
// status and output.
CommandResult pendra(const std::string& args)
{
    return RunCommand(PendraProgram() + " generate " + args);
}

// Finds the part in the device catalog, makes an empty design for it and loads the saved design
// file into it. The caller owns the returned data.
std::unique_ptr<Tsy_WizData> loadWritten(const std::string& path, const std::string& part)
{
    Tsy_PartInfo info;
    EXPECT_TRUE(Tsy_DeviceCatalog::Instance().FindPart(part, info));
    auto data = Tsy_NewDesignFor(info);
    Tsy_DesignFile::Load(path, *data);
    return data;
}

// The five files a batch run writes when no --module is given, all named clkgen: the design file,
// the Verilog and VHDL, and the two instantiation templates.
const char* const kOutputs[] = {"clkgen.tsw", "clkgen.v", "clkgen.vhd", "clkgen_inst.vt", "clkgen_inst.vht"};

} // namespace

// The default single-DCM design straight from the command line: the netlist
// saved in the design file and the HDL written beside it.
TEST(PendraGenerate, DefaultDesignWritesNetlistAndHdl)
{
    TempDir dir;
    // No module is given, so the outputs take the name clkgen, as kOutputs lists.
    CommandResult r = pendra("--wizard dcm --part t5da1-1 -o " + dir.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    // The full path of each written file must appear in the command's standard output.
    for (const char* f : kOutputs)
        EXPECT_NE(r.out.find(dir.File(f)), std::string::npos) << f << " not listed in\n" << r.out;
    // The netlist is saved with the design (read whole above, built in-process).
    auto data = loadWritten(dir.File("clkgen.tsw"), "t5da1-1");
    // The saved design, read back in-process, must hold the same feedback net as an in-process
    // build: CLK0's buffer drives CLKFB_IN, which is mirrored on CLK0_OUT.
    expectNetlist(NetlistView(*data), {"CLK0_BUFG_INST.O=CLKFB_IN", "CLKFB_IN[ASSOC_WITH]=CLK0_OUT"}, "batch default");
    std::string v = ReadTextFile(dir.File("clkgen.v"));
    EXPECT_NE(v.find("module clkgen ("), std::string::npos);
    // The ASSOC_WITH attribute becomes a continuous assignment, so CLK0_OUT carries the feedback
    // net.
    EXPECT_NE(v.find("    assign CLK0_OUT = CLKFB_IN;\n"), std::string::npos) << v;
    // The instance text is matched exactly, four-space indents and line breaks included.
    EXPECT_NE(v.find("    BUFG CLK0_BUFG_INST (\n        .I(CLK0_BUF),\n        .O(CLKFB_IN)\n    );\n"),
              std::string::npos)
        << v;
    // The VHDL carries the same mirror as a signal assignment.
    std::string vhd = ReadTextFile(dir.File("clkgen.vhd"));
    EXPECT_NE(vhd.find("    CLK0_OUT <= CLKFB_IN;\n"), std::string::npos) << vhd;
    // The two templates are checked only for the line that instantiates the clkgen module.
    EXPECT_NE(ReadTextFile(dir.File("clkgen_inst.vt")).find("clkgen clkgen_inst ("), std::string::npos);
    EXPECT_NE(ReadTextFile(dir.File("clkgen_inst.vht")).find("clkgen_inst : clkgen"), std::string::npos);
}

// A name Finish or the HDL writer refuses: exit 1 with the reason, and the
// files of an earlier run stay as they were.
TEST(PendraGenerate, RefusedNameWritesNothing)
{
    struct Case {
        std::string settings;
        std::string message;
    };
    // Three refusals: a double underscore, a PMCD output name that starts with a digit, and two
    // names that differ only in case. Each message must appear in the error output exactly as
    // given.
    const std::vector<Case> cases = {
        {"--pin dcm.CLK90=on --set dcm.CLK90.TSY_CLKBUFTYPE1=BUFG --set dcm.CLK90.TSY_CLKBUF1_O_SIGNAME=clk__90",
         "ERROR: The signal name 'clk__90' given to O of buffer 1 on CLK90 is not a legal Verilog and VHDL name: it "
         "must not hold two '_' in a row (VHDL)."},
        {"--set dcm.TESY_ONLY_PMCD=SINGLE --set pmcd.CLKA1.TSY_CLKBUF1_O_SIGNAME=9bad",
         "ERROR: The signal name '9bad' given to O of buffer 1 on CLKA1 of PMCD_INST is not a legal Verilog and VHDL "
         "name: it must begin with a letter."},
        {"--pin dcm.CLK90=on --set dcm.CLK90.TSY_CLKBUFTYPE1=BUFG --set dcm.CLK90.TSY_CLKBUF1_O_SIGNAME=clk0_out",
         "ERROR: The names \"CLK0_OUT\" (an output port) and \"clk0_out\" (an output port) differ only in case, "
         "which VHDL does not tell apart."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        TempDir dir;
        // Each output file is first seeded with "earlier <name>", so any overwrite or truncation
        // by the refused run shows.
        for (const char* f : kOutputs)
            std::ofstream(dir.File(f)) << "earlier " << f;
        CommandResult r = pendra("--wizard dcm --part t5da1-1 " + c.settings + " -o " + dir.Path());
        // A refused run exits with status 1.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        for (const char* f : kOutputs)
            EXPECT_EQ(ReadTextFile(dir.File(f)), std::string("earlier ") + f);
        // ls -A lists hidden entries too, so no name holding ".tmp-" may be left in the folder.
        CommandResult ls = RunCommand("ls -A " + dir.Path());
        EXPECT_EQ(ls.out.find(".tmp-"), std::string::npos) << ls.out;
    }
}
