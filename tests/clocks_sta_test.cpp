// The constraints Finish writes, read by a real static timing analyser
// together with the generated Verilog and a Liberty library made from our
// primitive library (cells, pins and directions; no timing). Its clock
// report must list every clock the design makes with the period and the
// edges worked out by hand below.

#include "lib/Tsy_PrimitiveLibrary.h"
#include "support/BatchRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Binary mode writes the text byte for byte, with no newline translation.
void write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A direction of "IN" becomes input, and any other direction becomes output. A pin wider than one
// bit becomes a bus whose type name comes from its width (a width of 4 gives bus4); that type is
// declared in libertyOfPrimitives.
std::string libertyPin(const Tsy_PinDef& p)
{
    const std::string dir = p.direction == "IN" ? "input" : "output";
    if (p.width > 1)
        return "    bus (" + p.name + ") { bus_type : bus" + std::to_string(p.width) + "; direction : " + dir +
               "; }\n";
    return "    pin (" + p.name + ") { direction : " + dir + "; }\n";
}

// Every primitive as a cell of its pins: enough for the analyser to link
// the netlist and find the ports the clocks are put on.
std::string libertyOfPrimitives()
{
    const auto& lib = Tsy_PrimitiveLibrary::Instance();
    // The library header gives the time unit and the 50% switching and 20%/80% slew thresholds.
    // The loop writes these for both the rise and the fall edge.
    std::string text = "library (pendra_primitives) {\n  delay_model : table_lookup;\n  time_unit : \"1ns\";\n";
    for (const char* edge : {"rise", "fall"}) {
        text += std::string("  input_threshold_pct_") + edge + " : 50;\n  output_threshold_pct_" + edge + " : 50;\n";
        text += std::string("  slew_lower_threshold_pct_") + edge + " : 20;\n  slew_upper_threshold_pct_" + edge +
                " : 80;\n";
    }
    // The set removes duplicate widths, so each bus type is declared once, ahead of the cells that
    // use it. For width 8 the declaration runs from bit 7 down to 0.
    std::set<int> widths;
    for (const auto& type : lib.Types())
        for (const auto& p : lib.Find(type)->pins)
            if (p.width > 1)
                widths.insert(p.width);
    for (int w : widths)
        text += "  type (bus" + std::to_string(w) + ") { base_type : array; data_type : bit; bit_width : " +
                std::to_string(w) + "; bit_from : " + std::to_string(w - 1) + "; bit_to : 0; downto : true; }\n";
    // One cell per primitive type, with pins only and no timing arcs: enough to link the netlist
    // and to find the clock ports.
    for (const auto& type : lib.Types()) {
        text += "  cell (" + type + ") {\n";
        for (const auto& p : lib.Find(type)->pins)
            text += libertyPin(p);
        text += "  }\n";
    }
    return text + "}\n";
}

// The analyser reads structural Verilog only: the parameter lists of the
// instances (which carry no structure) are left out for it.
std::string withoutParameters(const std::string& verilog)
{
    std::string out;
    // Characters are copied one at a time until "#(" appears. The inner loop then skips to the
    // matching ')', and the outer ++i steps past it. The '#' itself is never copied.
    for (size_t i = 0; i < verilog.size(); ++i) {
        if (verilog.compare(i, 2, "#(") != 0) {
            out += verilog[i];
            continue;
        }
        // Depth counts parentheses only outside double quotes. For example, `DCM #(.A("x)")) u (`
        // becomes `DCM  u (`: the ')' inside the quotes is ignored, and depth falls to 0 at the
        // last ')'.
        int depth = 0;
        bool quoted = false;
        for (++i; i < verilog.size(); ++i) {
            const char c = verilog[i];
            quoted = c == '"' ? !quoted : quoted;
            depth += quoted ? 0 : (c == '(') - (c == ')');
            // If the parentheses never balance, the loop runs to the end, and the rest of the text
            // is dropped.
            if (depth == 0)
                break;
        }
    }
    return out;
}

// The three figures of one clock, in the library's time unit of 1 ns.
struct Waveform {
    double period, rise, fall;
};
using Clocks = std::map<std::string, Waveform>;

// The lines of report_clock_properties: name, period, rise, fall.
Clocks clocksOf(const std::string& report)
{
    // Any line whose first four words read as a name and three numbers counts as a clock; headings
    // and other lines fail the extraction and are skipped. The "input_jitter CLKIN1_IN 0.200"
    // lines fail as well, because the second word is not a number. A repeated name keeps its last
    // figures.
    Clocks clocks;
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        Waveform w{};
        if (words >> name >> w.period >> w.rise >> w.fall)
            clocks[name] = w;
    }
    return clocks;
}

// The analyser's complaints: any line that is an error or a warning.
std::string complaints(const std::string& log)
{
    // Only lines that begin with "Error" or "Warning" count, so an empty result means the run
    // raised none.
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("Error", 0) == 0 || line.rfind("Warning", 0) == 0)
            out += line + "\n";
    return out;
}

struct StaCase {
    std::string name;
    std::string args; // of pendra generate
    Clocks expected;  // every clock, by name
};

// Hand-computed: period = input period x divide / multiply; the rising edge
// after the input's by the phase (of the output's own period, or for a DCM's
// fixed shift PHASE_SHIFT/256 of the input period); high for the duty cycle.
const std::vector<StaCase>& staCases()
{
    // The static locals are built once, on the first call, so the returned reference stays valid
    // for every test.
    static const std::string ex = std::string(PENDRA_SOURCE_DIR) + "/examples/single_dcm.tsw";
    // Worked examples. In the bundled example, 50 MHz gives 20 ns; CLK90 rises at 20·90/360 = 5
    // and falls at 15, and CLKFX ×3 gives 6.67 ns. A fixed shift of 32/256 of 10 ns is 1.25, so
    // CLK90 rises at 2.5+1.25 = 3.75 and CLKDV 2.5 (25 ns) rises at 1.25 and falls at 13.75. M/D
    // 5/3 gives 10·3/5 = 6 ns. In the PLL case, 800 MHz is 1.25 ns: divide 4 gives 5 ns, phase 90
    // gives a rise at 1.25, and duty 0.375 gives a fall at 1.25+1.875 = 3.125.
    static const std::vector<StaCase> cases = {
        {"bundled example: 50 MHz, CLK90, CLKFX 150 MHz",
         ex,
         {{"CLKIN_IN", {20, 0, 10}}, {"CLKIN_IBUFG_OUT", {20, 0, 10}}, {"CLK0_OUT", {20, 0, 10}},
          {"CLK90_OUT", {20, 5, 15}}, {"CLKFX_OUT", {6.67, 0, 3.33}}}},
        {"CLK180 inverted, CLK2X and CLK2X180",
         "--wizard dcm --part t4a15-10 --pin dcm.CLK180=on --pin dcm.CLK2X=on --pin dcm.CLK2X180=on",
         {{"CLKIN_IN", {10, 0, 5}}, {"CLKIN_IBUFG_OUT", {10, 0, 5}}, {"CLK0_OUT", {10, 0, 5}},
          {"CLK180_OUT", {10, 5, 10}}, {"CLK2X_OUT", {5, 0, 2.5}}, {"CLK2X180_OUT", {5, 2.5, 5}}}},
        {"CLKDV divides by 3",
         "--wizard dcm --part t2p7-5 --pin dcm.CLKDV=on --set dcm.CLKDV_DIVIDE=3.0",
         {{"CLKIN_IN", {10, 0, 5}}, {"CLKIN_IBUFG_OUT", {10, 0, 5}}, {"CLK0_OUT", {10, 0, 5}},
          {"CLKDV_OUT", {30, 0, 15}}}},
        {"CLKDV divides by 2.5 and every output moved by a fixed shift of 32/256",
         "--wizard dcm --part t4a15-10 --pin dcm.CLK90=on --pin dcm.CLK270=on --pin dcm.CLKDV=on "
         "--set dcm.CLKDV_DIVIDE=2.5 --pin dcm.CLKFX=on --pin dcm.CLKFX180=on "
         "--set dcm.CLKOUT_PHASE_SHIFT=FIXED --set dcm.PHASE_SHIFT=32",
         {{"CLKIN_IN", {10, 0, 5}}, {"CLKIN_IBUFG_OUT", {10, 0, 5}}, {"CLK0_OUT", {10, 1.25, 6.25}},
          {"CLK90_OUT", {10, 3.75, 8.75}}, {"CLK270_OUT", {10, 8.75, 13.75}}, {"CLKDV_OUT", {25, 1.25, 13.75}},
          {"CLKFX_OUT", {5, 1.25, 3.75}}, {"CLKFX180_OUT", {5, 3.75, 6.25}}}},
        {"CLKFX M/D = 5/3 of 100 MHz",
         "--wizard dcm --part m3e60-4 --pin dcm.CLKFX=on --set dcm.M_VALUE=5 --set dcm.D_VALUE=3 "
         "--set dcm.JITTER_INPUT_TYPE=M_AND_D_STR",
         {{"CLKIN_IN", {10, 0, 5}}, {"CLKIN_IBUFG_OUT", {10, 0, 5}}, {"CLK0_OUT", {10, 0, 5}},
          {"CLKFX_OUT", {6, 0, 3}}}},
        {"input divided by 2 inside the DCM",
         "--wizard dcm --part t4a15-10 --set dcm.CLKIN_DIVIDE_BY_2=TRUE --set dcm.TESY_ONLY_CLKIN_VALUE=200",
         {{"CLKIN_IN", {5, 0, 2.5}}, {"CLKIN_IBUFG_OUT", {5, 0, 2.5}}, {"CLK0_OUT", {10, 0, 5}}}},
        {"PLL: VCO 800 MHz, dividers 1, 4 and 3 with phases and a duty cycle",
         "--wizard dcm_pll --part t5da1-1 --pin pll.CLKOUT1=on --set pll.CLKOUT1_DIVIDE=4 --set pll.CLKOUT1_PHASE=90 "
         "--set pll.CLKOUT1_DUTY_CYCLE=0.375 --pin pll.CLKOUT2=on --set pll.CLKOUT2_DIVIDE=3 "
         "--set pll.CLKOUT2_PHASE=180",
         {{"CLKIN1_IN", {10, 0, 5}}, {"CLKOUT0_OUT", {10, 0, 5}}, {"CLKOUT1_OUT", {5, 1.25, 3.125}},
          {"CLKOUT2_OUT", {3.75, 1.875, 3.75}}}},
        {"PMCD dividing CLK0 by 2 and 8, and passing CLK90",
         "--wizard dcm --part t4a15-10 --set dcm.TESY_ONLY_PMCD=SINGLE --pin pmcd.CLKA1D2=on --pin pmcd.CLKA1D8=on "
         "--pin dcm.CLK90=on --set pmcd.TESY_ONLY_PMCD_CLKB=CLK90 --pin pmcd.CLKB1=on",
         {{"CLKIN_IN", {10, 0, 5}}, {"CLKIN_IBUFG_OUT", {10, 0, 5}}, {"CLK0_OUT", {10, 0, 5}},
          {"CLK90_OUT", {10, 2.5, 7.5}}, {"PMCD_INST_CLKA1_OUT", {10, 0, 5}}, {"PMCD_INST_CLKA1D2_OUT", {20, 0, 10}},
          {"PMCD_INST_CLKA1D8_OUT", {80, 0, 40}}, {"PMCD_INST_CLKB1_OUT", {10, 2.5, 7.5}}}},
        {"cascading: the second DCM runs on the first one's CLKDV",
         "--wizard dcm_cascading --part t4a15-10",
         {{"U1_CLKIN_IN", {10, 0, 5}}, {"U1_CLKIN_IBUFG_OUT", {10, 0, 5}}, {"U1_CLK0_OUT", {10, 0, 5}},
          {"U1_CLKDV_OUT", {20, 0, 10}}, {"U2_CLK0_OUT", {20, 0, 10}}}},
        {"clock switching: the multiplexer's port carries both DCMs' clocks",
         "--wizard dcm_clkswitch --part t4a15-10 --set dcm2.TESY_ONLY_CLKIN_VALUE=50",
         {{"U1_CLKIN_IN", {10, 0, 5}}, {"U2_CLKIN_IN", {20, 0, 10}}, {"U1_CLKIN_IBUFG_OUT", {10, 0, 5}},
          {"U2_CLKIN_IBUFG_OUT", {20, 0, 10}}, {"U1_CLK0_OUT", {10, 0, 5}}, {"U2_CLK0_OUT", {20, 0, 10}},
          {"U1_U2_CLK_OUT_from_DCM_ADV_INST1_CLK0", {10, 0, 5}},
          {"U1_U2_CLK_OUT_from_DCM_ADV_INST2_CLK0", {20, 0, 10}}}},
        {"clock forwarding through the DDR flip-flop",
         "--wizard dcm_clkfwd --part t4a15-10",
         {{"CLKIN_IN", {10, 0, 5}}, {"CLKIN_IBUFG_OUT", {10, 0, 5}}, {"CLK0_OUT", {10, 0, 5}},
          {"DDR_CLK0_OUT", {10, 0, 5}}}},
        {"DCM to PLL: the PLL runs on the DCM's CLK0",
         "--wizard dcm_dcm2pll --part t5da1-1",
         {{"CLKIN_IN", {10, 0, 5}}, {"CLKIN_IBUFG_OUT", {10, 0, 5}}, {"CLKOUT0_OUT", {10, 0, 5}}}},
        {"PLL to DCM: the DCM runs on the PLL's CLKOUTDCM0",
         "--wizard dcm_pll2dcm --part t5da1-1",
         {{"CLKIN1_IN", {10, 0, 5}}, {"CLK0_OUT", {10, 0, 5}}}},
        {"board deskew: both DCMs on the first one's input",
         "--wizard dcm_bddeskew --part t4a15-10",
         {{"U1_CLKIN_IN", {10, 0, 5}}, {"U1_CLKIN_IBUFG_OUT", {10, 0, 5}}, {"U1_CLK0_OUT", {10, 0, 5}},
          {"DDR_CLK0_OUT", {10, 0, 5}}, {"U2_CLK0_OUT", {10, 0, 5}}}},
    };
    return cases;
}

// The analyser's clock report of one generated design, through its
// Verilog and constraints as written.
std::string analyse(const TempDir& dir, const std::string& module)
{
    // The analyser is given the netlist without its parameter lists. The .sdc is read unchanged.
    write(dir.File("sta_netlist.v"), withoutParameters(ReadTextFile(dir.File(module + ".v"))));
    // This analyser has no set_input_jitter; the stand-in keeps what the
    // file asks for, which the script prints after the report.
    write(dir.File("run.tcl"), "set jitters {}\n"
                               "proc set_input_jitter {clock jitter} { global jitters; lappend jitters \"$clock $jitter\" }\n"
                               "read_liberty " + dir.File("primitives.lib") + "\n"
                               "read_verilog " + dir.File("sta_netlist.v") + "\n"
                               "link_design " + module + "\n"
                               "read_sdc " + dir.File(module + ".sdc") + "\n"
                               "report_clock_properties\n"
                               "foreach j $jitters { puts \"input_jitter $j\" }\n"
                               "exit\n");
    // The script is named relatively, so the command first changes into the folder; -exit ends the
    // analyser after the script.
    CommandResult r = RunCommand("cd '" + dir.Path() + "' && sta -no_splash -exit run.tcl");
    EXPECT_EQ(r.status, 0) << r.err;
    // Both streams are returned together, so the caller sees the clock report and the complaints
    // wherever the analyser writes them.
    return r.out + r.err;
}

} // namespace

TEST(ClockConstraints, AnalyserIsInstalled)
{
    // "command -v" exits with a non-zero status when sta is not on PATH. This test then names the
    // missing tool, while the other tests fail on their run status.
    EXPECT_EQ(RunCommand("command -v sta").status, 0) << "install Debian's opensta (tools/install-deps.sh test)";
}

// For each case, the library, the generated design and the analyser's files are put in a fresh
// folder. The design is generated with the module name "clocks", which analyse is then given.
TEST(ClockConstraints, AnalyserListsEveryClockWithItsPeriodAndEdges)
{
    for (const StaCase& c : staCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write(dir.File("primitives.lib"), libertyOfPrimitives());
        CommandResult gen =
            RunCommand(PendraProgram() + " generate " + c.args + " --module clocks -o " + dir.Path());
        ASSERT_EQ(gen.status, 0) << gen.err << gen.out;
        const std::string log = analyse(dir, "clocks");
        // When there are complaints, the constraints file is printed to show which line caused
        // them.
        EXPECT_EQ(complaints(log), "") << ReadTextFile(dir.File("clocks.sdc"));
        const Clocks seen = clocksOf(log);
        // The count must match as well, so a clock the design makes beyond the expected ones also
        // fails.
        EXPECT_EQ(seen.size(), c.expected.size()) << log;
        for (const auto& [name, want] : c.expected) {
            auto it = seen.find(name);
            ASSERT_NE(it, seen.end()) << name << " missing from\n" << log;
            // A tolerance of 0.006 ns accepts two-decimal figures such as 6.67 against 20/3 =
            // 6.6667.
            EXPECT_NEAR(it->second.period, want.period, 0.006) << name;
            EXPECT_NEAR(it->second.rise, want.rise, 0.006) << name;
            EXPECT_NEAR(it->second.fall, want.fall, 0.006) << name;
        }
    }
}

TEST(ClockConstraints, InputJitterOfThePllReachesTheAnalyser)
{
    // 0.02 UI of reference jitter, counted 10000 ps to the UI: 0.2 ns.
    TempDir dir;
    write(dir.File("primitives.lib"), libertyOfPrimitives());
    CommandResult gen = RunCommand(PendraProgram() + " generate --wizard dcm_pll --part t5da1-1 "
                                                     "--set pll.REF_JITTER=0.02 --module clocks -o " + dir.Path());
    ASSERT_EQ(gen.status, 0) << gen.err << gen.out;
    const std::string log = analyse(dir, "clocks");
    // This line is printed by the recording Tcl proc defined in analyse, so it shows that the .sdc
    // calls set_input_jitter on CLKIN1_IN with 0.200.
    EXPECT_NE(log.find("input_jitter CLKIN1_IN 0.200"), std::string::npos) << log;
    EXPECT_EQ(complaints(log), "");
}
