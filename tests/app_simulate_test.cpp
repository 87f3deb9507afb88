// pendra simulate as a user runs it: the bundled example proves its clocks,
// a model that is off is caught, and bad input or a missing simulator ends
// with one line and exit 2.

#include "support/BatchRun.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The bundled example, read from the source tree.
const std::string kExample = std::string(PENDRA_SOURCE_DIR) + "/examples/single_dcm.tsw";

// The environment text, such as "VAR=value", goes before the program in the shell command, so it
// applies to this one run only. An empty environment leaves only a harmless leading space.
CommandResult simulate(const std::string& args, const std::string& environment = "")
{
    return RunCommand(environment + " " + PendraProgram() + " simulate " + args);
}

// The line of the table for an output port.
std::string rowOf(const std::string& table, const std::string& port)
{
    // Searching for a newline, the port name and a space matches the name only at the start of a
    // line and only as a whole word, so "CLK0_OUT" cannot match "CLK0_OUT1". The first line of the
    // output can never match.
    size_t at = table.find("\n" + port + " ");
    if (at == std::string::npos)
        return "";
    // For the last line there is no following newline: npos - at - 1 is then huge, and substr
    // stops at the end of the string.
    return table.substr(at + 1, table.find('\n', at + 1) - at - 1);
}

// A copy of the data folder whose model file has one text replaced.
void copyDataWithModelChange(const TempDir& dir, const std::string& model, const std::string& from,
                             const std::string& to)
{
    // Copying "data/." brings the folder's contents, not the folder itself, into dir.
    ASSERT_EQ(RunCommand("cp -r " + std::string(PENDRA_SOURCE_DIR) + "/data/. " + dir.Path()).status, 0);
    std::string text = ReadTextFile(dir.File("sim/" + model));
    // Only the first occurrence is replaced. The assertion fails when the text is absent, so a
    // model that no longer contains it cannot pass silently.
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream truncates the model file and rewrites it with the edited text.
    std::ofstream(dir.File("sim/" + model)) << text;
}

} // namespace

TEST(PendraSimulate, TheBundledExampleShowsEveryClockItPromises)
{
    TempDir dir;
    // --vcd also asks for a waveform file, which is checked at the end.
    CommandResult r = simulate(kExample + " --vcd " + dir.File("run.vcd"));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    // 50 MHz in; CLK90 a quarter period late; CLKFX three times the input.
    for (const char* port : {"CLK0_OUT", "CLK90_OUT", "CLKFX_OUT"})
        EXPECT_NE(rowOf(r.out, port).find(" ok"), std::string::npos) << port << "\n" << r.out;
    EXPECT_NE(rowOf(r.out, "CLK90_OUT").find("20.000 / 20.000"), std::string::npos) << r.out;
    EXPECT_NE(rowOf(r.out, "CLK90_OUT").find("90.00 / 90.00"), std::string::npos) << r.out;
    // 6.667 ns is the 20 ns input period divided by three.
    EXPECT_NE(rowOf(r.out, "CLKFX_OUT").find("6.667 / 6.667"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("All clocks match."), std::string::npos) << r.out;
    // "$enddefinitions" closes a VCD header, so its presence shows that the file was written as a
    // VCD.
    EXPECT_NE(ReadTextFile(dir.File("run.vcd")).find("$enddefinitions"), std::string::npos);
}

TEST(PendraSimulate, AModelThatIsOffIsCaughtAndNamed)
{
    struct Case {
        std::string name, model, from, to, port, verdict;
    };
    // Each case edits one model so that one property of one port is off: phase, period or duty
    // cycle.
    const std::vector<Case> cases = {
        {"CLK90 placed at 0.26 of the period", "tsy_sim_dcm.v", ".PHASE(0.25)", ".PHASE(0.26)", "CLK90_OUT",
         "MISMATCH: phase"},
        {"CLKFX one output cycle short in every group", "tsy_sim_dcm.v", ".MULT(CLKFX_MULTIPLY)",
         ".MULT(CLKFX_MULTIPLY - 1)", "CLKFX_OUT", "MISMATCH: period"},
        {"outputs high for 51 percent", "tsy_sim_ratio_clock.v", "high = DUTY * period;",
         "high = (DUTY + 0.01) * period;", "CLK0_OUT", "MISMATCH: duty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the edits never add up across cases.
        TempDir data;
        copyDataWithModelChange(data, c.model, c.from, c.to);
        // PENDRA_DATA_DIR points this run at the edited copy instead of the source data.
        CommandResult r = simulate(kExample, "PENDRA_DATA_DIR=" + data.Path());
        // Exit 1 means the run worked but a clock did not match.
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(rowOf(r.out, c.port).find(c.verdict), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Some clocks do not match."), std::string::npos) << r.out;
    }
}

TEST(PendraSimulate, BadInputOrNoSimulatorEndsWithOneLine)
{
    TempDir dir;
    // JSON cut off in the middle, so the file cannot be parsed.
    std::ofstream(dir.File("broken.tsw")) << "{ \"format\": 1, ";
    // Well-formed JSON whose design the program refuses.
    std::ofstream(dir.File("refused.tsw"))
        << R"({"format": 1, "wizard": "dcm", "part": "t2a40-4", "module": "m",
              "blocks": [{"name": "DCM_INST", "attributes": {"TESY_ONLY_CLKIN_VALUE": "1000"}}]})";
    struct Case {
        std::string args, environment, says;
    };
    const std::vector<Case> cases = {
        {dir.File("missing.tsw"), "", "missing.tsw"},
        {dir.File("broken.tsw"), "", "broken.tsw"},
        {dir.File("refused.tsw"), "", "refused.tsw: "},
        {kExample + " --frobnicate", "", "--frobnicate"},
        {kExample, "PATH=/nonexistent", "iverilog was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CommandResult r = simulate(c.args, c.environment);
        // For every bad case: exit 2, nothing on stdout, and exactly one newline on stderr,
        // holding the expected text.
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}
