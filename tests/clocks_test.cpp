// The clock table as a designer gets it from `pendra report`: every input
// and output clock of a generated design with the figures worked out by
// hand, and one plain line for a design that cannot be reported.

#include "run/Tsy_HostSession.h"
#include "support/BatchRun.h"
#include "wiz/Tsy_MessageStreams.h"
#include "wiz/Tsy_WizMain.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using nlohmann::json;

// One expected output row: the port, the pin of the block that drives it, the frequency in MHz,
// the period in ns, the phase in degrees, the duty cycle as a fraction, the input clock it comes
// from, its ratio to that input as multiply and divide, and the time of its rising edge in ns.
struct OutputClock {
    std::string port, pin;
    double mhz, periodNs, phase, duty;
    std::string source;
    long multiply, divide;
    double riseNs;
};

// The inputs are checked all together, by count and by port; the outputs only for the ports listed
// here.
struct TableCase {
    std::string name;
    std::string args; // of pendra generate
    std::vector<std::pair<std::string, double>> inputs; // port, MHz
    std::vector<OutputClock> outputs;                   // the clocks checked, by port
};

const std::vector<TableCase>& tableCases()
{
    // Worked examples. At 120 MHz, CLKDV 1.5 gives 80 MHz and 12.5 ns, a ratio of 2/3, and the
    // same 2.083 ns shift is 2.083/12.5·360 = 60 degrees. An input given as a 4 ns period is 250
    // MHz; divided by 2, CLK0 is 125 MHz (1/2), and CLK2X brings it back to 250 (1/1). For the
    // PLL, 100·8/3 = 266.667 MHz, or 3.75 ns, and 180 degrees rises at 1.875. PMCD D8 gives 12.5
    // MHz, or 80 ns. In cascading, U2's CLK2X is traced back to U1_CLKIN_IN as 1/1.
    static const std::vector<TableCase> cases = {
        {"single DCM: CLK90 of 50 MHz and CLKFX of 150 MHz",
         std::string(PENDRA_SOURCE_DIR) + "/examples/single_dcm.tsw",
         {{"CLKIN_IN", 50}},
         {{"CLK0_OUT", "CLK0", 50, 20, 0, 0.5, "CLKIN_IN", 1, 1, 0},
          {"CLK90_OUT", "CLK90", 50, 20, 90, 0.5, "CLKIN_IN", 1, 1, 5},
          {"CLKFX_OUT", "CLKFX", 150, 6.667, 0, 0.5, "CLKIN_IN", 3, 1, 0}}},
        {"fixed shift of 64/256 on CLK2X180 and CLKDV 1.5 at 120 MHz",
         "--wizard dcm --part t4a15-10 --set dcm.TESY_ONLY_CLKIN_VALUE=120 --pin dcm.CLK2X180=on "
         "--pin dcm.CLKDV=on --set dcm.CLKDV_DIVIDE=1.5 --set dcm.CLKOUT_PHASE_SHIFT=FIXED --set dcm.PHASE_SHIFT=64",
         {{"CLKIN_IN", 120}},
         // The shift is a quarter of the 8.333 ns input period: 2.083 ns.
         {{"CLK0_OUT", "CLK0", 120, 8.333, 90, 0.5, "CLKIN_IN", 1, 1, 2.083},
          {"CLK2X180_OUT", "CLK2X180", 240, 4.167, 0, 0.5, "CLKIN_IN", 2, 1, 0},
          {"CLKDV_OUT", "CLKDV", 80, 12.5, 60, 0.5, "CLKIN_IN", 2, 3, 2.083}}},
        {"input given as a period and divided by 2",
         "--wizard dcm --part t4a15-10 --set dcm.FIN_UNITS=NS --set dcm.TESY_ONLY_CLKIN_VALUE=4 "
         "--set dcm.CLKIN_DIVIDE_BY_2=TRUE --pin dcm.CLK2X=on",
         {{"CLKIN_IN", 250}},
         {{"CLK0_OUT", "CLK0", 125, 8, 0, 0.5, "CLKIN_IN", 1, 2, 0},
          {"CLK2X_OUT", "CLK2X", 250, 4, 0, 0.5, "CLKIN_IN", 1, 1, 0}}},
        {"PLL: 100 MHz x 8 / 1 through dividers 4 and 3",
         "--wizard dcm_pll --part t5da1-1 --pin pll.CLKOUT1=on --set pll.CLKOUT1_DIVIDE=4 --set pll.CLKOUT1_PHASE=90 "
         "--set pll.CLKOUT1_DUTY_CYCLE=0.375 --pin pll.CLKOUT2=on --set pll.CLKOUT2_DIVIDE=3 "
         "--set pll.CLKOUT2_PHASE=180",
         {{"CLKIN1_IN", 100}},
         {{"CLKOUT0_OUT", "CLKOUT0", 100, 10, 0, 0.5, "CLKIN1_IN", 1, 1, 0},
          {"CLKOUT1_OUT", "CLKOUT1", 200, 5, 90, 0.375, "CLKIN1_IN", 2, 1, 1.25},
          {"CLKOUT2_OUT", "CLKOUT2", 266.667, 3.75, 180, 0.5, "CLKIN1_IN", 8, 3, 1.875}}},
        {"PMCD dividing CLK0 by 8",
         "--wizard dcm --part t4a15-10 --set dcm.TESY_ONLY_PMCD=SINGLE --pin pmcd.CLKA1D8=on",
         {{"CLKIN_IN", 100}},
         {{"PMCD_INST_CLKA1_OUT", "CLKA1", 100, 10, 0, 0.5, "CLKIN_IN", 1, 1, 0},
          {"PMCD_INST_CLKA1D8_OUT", "CLKA1D8", 12.5, 80, 0, 0.5, "CLKIN_IN", 1, 8, 0}}},
        {"cascading: CLKDV of the first DCM feeds the second",
         "--wizard dcm_cascading --part t4a15-10 --set dcm2.TESY_ONLY_CLKIN_VALUE=50 --pin dcm2.CLK2X=on",
         {{"U1_CLKIN_IN", 100}},
         {{"U1_CLKDV_OUT", "CLKDV", 50, 20, 0, 0.5, "U1_CLKIN_IN", 1, 2, 0},
          {"U2_CLK2X_OUT", "CLK2X", 100, 10, 0, 0.5, "U1_CLKIN_IN", 1, 1, 0}}},
    };
    return cases;
}

// The report run, its JSON table, and the design file that generate wrote.
struct Reported {
    CommandResult run;
    json table;
    json design; // the .tsw written
};

Reported report(const std::string& args, const TempDir& dir)
{
    Reported r;
    CommandResult gen = RunCommand(PendraProgram() + " generate " + args + " --module clocks -o " + dir.Path());
    EXPECT_EQ(gen.status, 0) << gen.err << gen.out;
    // The report is made from the .tsw file that generate just wrote into the folder.
    r.run = RunCommand(PendraProgram() + " report " + dir.File("clocks.tsw") + " --json");
    EXPECT_EQ(r.run.status, 0) << r.run.err;
    // Parsing without exceptions yields a discarded value on bad text instead of throwing, so
    // callers check is_object before reading fields.
    r.table = json::parse(r.run.out, nullptr, false);
    r.design = json::parse(ReadTextFile(dir.File("clocks.tsw")), nullptr, false);
    return r;
}

// value("port", json()) yields null for a row without a port, and null never equals a string. The
// pointer refers into rows, so it is valid only as long as rows is.
const json* rowOf(const json& rows, const std::string& port)
{
    for (const auto& row : rows)
        if (row.value("port", json()) == port)
            return &row;
    return nullptr;
}

// Returns "(none)" when the block or the attribute is missing, so the comparison fails with a
// readable value. get<std::string> requires the attribute to be a string.
std::string blockAttr(const json& design, const std::string& block, const std::string& attr)
{
    for (const auto& b : design["blocks"])
        if (b["name"] == block && b.contains("attributes") && b["attributes"].contains(attr))
            return b["attributes"][attr].get<std::string>();
    return "(none)";
}

} // namespace

TEST(ClockTable, ReportsEveryClockWithTheFiguresWorkedOutByHand)
{
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Reported r = report(c.args, dir);
        ASSERT_TRUE(r.table.is_object()) << r.run.out;
        ASSERT_EQ(r.table["inputs"].size(), c.inputs.size()) << r.run.out;
        for (const auto& [port, mhz] : c.inputs) {
            const json* in = rowOf(r.table["inputs"], port);
            ASSERT_NE(in, nullptr) << port;
            EXPECT_NEAR((*in)["frequency_mhz"].get<double>(), mhz, 1e-3);
            // The period must be 1000/MHz; for example, 50 MHz gives 20 ns.
            EXPECT_NEAR((*in)["period_ns"].get<double>(), 1000.0 / mhz, 1e-3);
        }
        for (const OutputClock& o : c.outputs) {
            const json* row = rowOf(r.table["outputs"], o.port);
            ASSERT_NE(row, nullptr) << o.port << " in " << r.run.out;
            EXPECT_EQ((*row)["pin"], o.pin) << o.port;
            EXPECT_NEAR((*row)["frequency_mhz"].get<double>(), o.mhz, 1e-3) << o.port;
            EXPECT_NEAR((*row)["period_ns"].get<double>(), o.periodNs, 1e-3) << o.port;
            EXPECT_NEAR((*row)["phase_degrees"].get<double>(), o.phase, 1e-3) << o.port;
            EXPECT_NEAR((*row)["duty_cycle"].get<double>(), o.duty, 1e-3) << o.port;
            EXPECT_EQ((*row)["source"], o.source) << o.port;
            EXPECT_EQ((*row)["multiply_by"], o.multiply) << o.port;
            EXPECT_EQ((*row)["divide_by"], o.divide) << o.port;
            EXPECT_NEAR((*row)["rise_ns"].get<double>(), o.riseNs, 1e-3) << o.port;
        }
    }
}

TEST(ClockTable, BuffersAndJitterAreTheOnesTheDesignHolds)
{
    TempDir dir;
    // CLKFX at 150 and CLK90 switched on, with CLK0's buffer type set to BUFGCE.
    Reported r = report("--wizard dcm --part t5da1-1 --pin dcm.CLKFX=on --set dcm.FOUT_VALUE=150 "
                        "--pin dcm.CLK90=on --set dcm.CLK0.TSY_CLKBUFTYPE1=BUFGCE",
                        dir);
    ASSERT_TRUE(r.table.is_object()) << r.run.out;
    const json* fx = rowOf(r.table["outputs"], "CLKFX_OUT");
    const json* ninety = rowOf(r.table["outputs"], "CLK90_OUT");
    // CLK0 leaves twice: through the feedback buffer and through its own.
    const json* zero = rowOf(r.table["outputs"], "CLK0_OUT");
    // CLK0's second output port, the one that leaves through the BUFGCE.
    const json* enabled = rowOf(r.table["outputs"], "CLK0_OUT1");
    ASSERT_TRUE(fx && ninety && zero && enabled) << r.run.out;
    // This family keeps the noise-free figure.
    EXPECT_EQ((*fx)["jitter"], blockAttr(r.design, "DCM_ADV_INST", "TESY_ONLY_JITTER_PK2PK_NONOISE") + " ns");
    // An output whose block attribute gives no jitter has a null jitter.
    EXPECT_EQ((*ninety)["jitter"], json());
    EXPECT_EQ((*zero)["buffers"], json::array({"BUFG"}));
    EXPECT_EQ((*enabled)["buffers"], json::array({"BUFGCE"}));
    EXPECT_EQ((*ninety)["buffers"], json::array({"BUFG"}));
    EXPECT_EQ((*fx)["buffers"], json::array({"BUFG"}));

    TempDir pllDir;
    Reported pll = report("--wizard dcm_pll --part t5da1-1 --set pll.REF_JITTER=0.02", pllDir);
    ASSERT_TRUE(pll.table.is_object()) << pll.run.out;
    // 0.02 UI becomes 0.2 ns, the same figure the analyser test expects.
    EXPECT_NEAR(pll.table["inputs"][0]["input_jitter_ns"].get<double>(), 0.2, 1e-9);
    const json* out0 = rowOf(pll.table["outputs"], "CLKOUT0_OUT");
    ASSERT_NE(out0, nullptr);
    // The PLL's jitter is the attribute taken verbatim, without the " ns" suffix the DCM row adds.
    EXPECT_EQ((*out0)["jitter"], blockAttr(pll.design, "PLL_ADV_INST", "TSY_PLL_EST_JITTER_CLKOUT0"));
}

TEST(ClockTable, TextReportListsInputAndOutputClocks)
{
    CommandResult r =
        RunCommand(PendraProgram() + " report " + std::string(PENDRA_SOURCE_DIR) + "/examples/single_dcm.tsw");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Input clocks\n"), std::string::npos) << r.out;
    // The search matches literal spacing, so any change in column widths breaks it.
    EXPECT_NE(r.out.find("CLKIN_IN  DCM_ADV_INST  CLKIN  50.000 MHz  20.000 ns"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Output clocks\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("CLKFX_OUT        DCM_ADV_INST  CLKFX  150.000 MHz  6.667 ns   0.0 deg"),
              std::string::npos)
        << r.out;
}

TEST(ClockTable, ADesignThatCannotBeReportedIsNamedOnOneLine)
{
    TempDir dir;
    std::ofstream(dir.File("broken.tsw")) << "{\"format\": 1, \"wizard\": ";
    std::ofstream(dir.File("refused.tsw"))
        << R"({"format": 1, "wizard": "dcm", "part": "t5da1-1", "module": "m", "blocks": [{"name": "DCM_ADV_INST",
              "attributes": {"TESY_ONLY_CLKIN_VALUE": "5000", "CLKIN_PERIOD": "0.200"}}]})";
    struct Bad {
        std::string file;
        int status;
        std::string says;
    };
    // Files that cannot be read exit with 2; a design that is read and then refused exits with 1.
    const std::vector<Bad> cases = {
        {dir.File("missing.tsw"), 2, "missing.tsw"},
        {dir.File("broken.tsw"), 2, "broken.tsw"},
        {dir.File("refused.tsw"), 1, "refused.tsw: "},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.file);
        // Both text and JSON modes must fail the same way.
        for (const char* mode : {"", " --json"}) {
            CommandResult r = RunCommand(PendraProgram() + " report " + b.file + mode);
            EXPECT_EQ(r.status, b.status);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
            // The first newline must be the last character, so stderr holds exactly one line. An
            // empty stderr also passes this comparison, but the find check above catches it.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
}

namespace {

// The report of a saved design as the summary page sees it before Finish,
// and as it is once Finish has built the netlist.
std::pair<json, json> beforeAndAfterFinish(const std::string& designFile)
{
    // Loads the saved design into a session held in memory, takes the report before Run, lets Run
    // do what Finish does, and takes the report again. With no wizard it returns two null values,
    // which fails the caller's is_object assertion.
    Tsy_RecordingStream stream;
    Tsy_HostSession session(stream);
    Tsy_RunOptions o;
    o.designFile = designFile;
    o.keepInMemory = true;
    std::string error;
    // Prepare must succeed before Wizard() can give anything to report.
    EXPECT_EQ(session.Prepare(o, error), Tsy_HostSession::kOk) << error;
    if (!session.Wizard())
        return {};
    json before = json::parse(session.Wizard()->DesignReportJson(), nullptr, false);
    EXPECT_EQ(session.Run(), Tsy_HostSession::kOk);
    return {before, json::parse(session.Wizard()->DesignReportJson(), nullptr, false)};
}

} // namespace

TEST(ClockTable, PortsNamedBeforeFinishAreTheOnesFinishBuilds)
{
    const std::vector<std::pair<std::string, std::string>> designs = {
        {"single DCM", "--wizard dcm --part t4a15-10 --pin dcm.CLK90=on --pin dcm.CLKFX=on --pin dcm.CLKDV=on"},
        {"board deskew", "--wizard dcm_bddeskew --part t4a15-10"},
        {"cascading", "--wizard dcm_cascading --part t4a15-10 --pin dcm2.CLK2X=on"},
        {"clock switching", "--wizard dcm_clkswitch --part t4a15-10"},
        {"PLL", "--wizard dcm_pll --part t5da1-1 --pin pll.CLKOUT3=on --set pll.CLKOUT3_DIVIDE=5"},
        {"PMCD", "--wizard dcm --part t4a15-10 --set dcm.TESY_ONLY_PMCD=SINGLE --pin pmcd.CLKA1D4=on"},
        {"DCM to PLL", "--wizard dcm_dcm2pll --part t5da1-1"},
        {"PLL to DCM", "--wizard dcm_pll2dcm --part t5da1-1"},
    };
    for (const auto& [name, args] : designs) {
        SCOPED_TRACE(name);
        TempDir dir;
        ASSERT_EQ(RunCommand(PendraProgram() + " generate " + args + " --module clocks -o " + dir.Path()).status, 0);
        auto [before, after] = beforeAndAfterFinish(dir.File("clocks.tsw"));
        // Both reports must have parsed, which also catches the empty pair returned when there is
        // no wizard.
        ASSERT_TRUE(before.is_object() && after.is_object());
        // The input rows must come out the same before and after Finish.
        EXPECT_EQ(before["inputs"], after["inputs"]);
        int named = 0;
        for (const auto& row : before["outputs"]) {
            // Rows with no port before Finish are skipped; only ports already named must match.
            if (row["port"].is_null())
                continue;
            ++named;
            const json* built = rowOf(after["outputs"], row["port"].get<std::string>());
            ASSERT_NE(built, nullptr) << row.dump() << " not in " << after.dump(1);
            // The whole row must match after Finish, not just the port name.
            EXPECT_EQ(*built, row);
        }
        // At least one named port must have been checked, so a report with no ports cannot pass by
        // default.
        EXPECT_GT(named, 0) << before.dump(1);
    }
}
