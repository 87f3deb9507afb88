// pendra clock as a designer runs it: real-world clock sets on every family,
// each written design read back and its frequencies worked out again from
// the settings the pages stored; the tolerance at and beyond its edge; the
// messages of impossible requests; the JSON against its schema.

#include "support/BatchRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sys/stat.h>

using json = nlohmann::json;

namespace {

// "output wire   NAME," or "output wire NAME" at a line's end. std::regex
// is left out: GCC 12 warns inside it when optimising, and warnings fail
// the build.
bool DeclaresOutput(const std::string& verilog, const std::string& name)
{
    // Requires a comma or newline right after the name, so asking for pix does not match a port
    // named pix5. A name at the very end of the text is not found.
    const std::string head = "output wire ";
    // Searching on from at + 1 tries every occurrence of the head, not only the first.
    for (size_t at = verilog.find(head); at != std::string::npos; at = verilog.find(head, at + 1)) {
        size_t n = verilog.find_first_not_of(' ', at + head.size());
        if (n != std::string::npos && verilog.compare(n, name.size(), name) == 0) {
            const size_t end = n + name.size();
            if (end < verilog.size() && (verilog[end] == ',' || verilog[end] == '\n'))
                return true;
        }
    }
    return false;
}

struct ClockRun {
    CommandResult result;
    json report;
    json design; // null when nothing was written
    std::string verilog;
};

// Runs the program with the output folder and the JSON report in the temporary directory, both
// single-quoted for the shell. Fields are left empty or null when a file was not written.
ClockRun clockRun(const TempDir& dir, const std::string& args)
{
    ClockRun r;
    const std::string out = dir.File("out");
    r.result = RunCommand(PendraProgram() + " clock " + args + " -o '" + out + "' --json '" + dir.File("plan.json") +
                          "'");
    // Parsing without exceptions gives a discarded value for a missing or broken report, so the
    // callers' is_object assertions fail instead of the test throwing.
    r.report = json::parse(ReadTextFile(dir.File("plan.json")), nullptr, false);
    const std::string tsw = ReadTextFile(out + "/clkgen.tsw");
    if (!tsw.empty())
        r.design = json::parse(tsw);
    r.verilog = ReadTextFile(out + "/clkgen.v");
    return r;
}

// Attributes are stored as strings, and std::stod throws when one does not start with a number.
double number(const json& block, const char* attribute)
{
    return std::stod(block["attributes"][attribute].get<std::string>());
}

// The active clock block of a plan's target, as the design file holds it.
json blockOf(const json& design, const std::string& target)
{
    // Inactive blocks are skipped. "pll" takes the PLL_ADV block. Otherwise any DCM block matches:
    // "dcm2" needs instance number 2, and "dcm" takes any other number, with a missing number
    // counting as 1. A null json is returned when nothing matches.
    for (const auto& b : design["blocks"]) {
        if (!b["active"].get<bool>())
            continue;
        const std::string type = b["type"];
        const auto& a = b["attributes"];
        const std::string inst = a.contains("TESY_ONLY_INST_NUM") ? a["TESY_ONLY_INST_NUM"].get<std::string>() : "1";
        if (target == "pll" ? type == "PLL_ADV" : type.rfind("DCM", 0) == 0 && (target == "dcm2") == (inst == "2"))
            return b;
    }
    return json();
}

// A DCM output's frequency from the stored settings and the DCM's input.
double dcmOutput(const json& dcm, const std::string& pin, double fin)
{
    // Prefix tests make CLKFX180 follow CLKFX and CLK2X180 follow CLK2X. Every other pin, such as
    // CLK0 or CLK90, passes the input on unchanged. For example, CLKFX with 31/29 at 100 MHz gives
    // 106.897 MHz.
    if (pin == "CLKDV")
        return fin / number(dcm, "CLKDV_DIVIDE");
    if (pin.rfind("CLKFX", 0) == 0)
        return fin * number(dcm, "CLKFX_MULTIPLY") / number(dcm, "CLKFX_DIVIDE");
    if (pin.rfind("CLK2X", 0) == 0)
        return 2 * fin;
    return fin;
}

double pllOutput(const json& pll, int counter, double fin)
{
    // Input x M / D / that counter's divider. For example, 100 x 61 / 8 / 8 = 95.3125 MHz.
    return fin * number(pll, "CLKFBOUT_MULT") / number(pll, "DIVCLK_DIVIDE") /
           number(pll, ("CLKOUT" + std::to_string(counter) + "_DIVIDE").c_str());
}

// Every clock's frequency worked out from what the pages stored: the input
// as typed, M and D, the dividers and, where one block feeds another, the
// clock the first passes on.
double storedFrequency(const json& design, const json& clock)
{
    const std::string target = clock["block"], pin = clock["pin"], wizard = design["wizard"];
    const json block = blockOf(design, target);
    const json first = blockOf(design, "dcm");
    if (target == "pll") {
        // "CLKOUT" is six characters, so CLKOUT3 gives counter 3.
        const int n = std::stoi(pin.substr(6));
        // Here the PLL's input is the DCM output named by TSY_DCM2PLL_CLKOUT, at the DCM's typed
        // input, and not the PLL's own stored input.
        if (wizard == "dcm_dcm2pll")
            return pllOutput(block, n, dcmOutput(first, first["attributes"]["TSY_DCM2PLL_CLKOUT"],
                                                 number(first, "TESY_ONLY_CLKIN_VALUE")));
        return pllOutput(block, n, number(block, "TESY_ONLY_CLKIN1_VALUE"));
    }
    if (wizard == "dcm_pll2dcm") {
        const json pll = blockOf(design, "pll");
        const std::string feed = first["attributes"]["TSY_PLL2DCM_CLKOUT"];
        // The PLL counter feeding the DCM is the number after the first nine characters of
        // TSY_PLL2DCM_CLKOUT.
        return dcmOutput(first, pin, pllOutput(pll, std::stoi(feed.substr(9)), number(pll, "TESY_ONLY_CLKIN1_VALUE")));
    }
    const double fin1 = number(first, "TESY_ONLY_CLKIN_VALUE");
    if (target == "dcm")
        return dcmOutput(first, pin, fin1);
    // For a second DCM, its input is the first DCM's output named by TESY_ONLY_CASCADING_CLK.
    const double fin2 = dcmOutput(first, first["attributes"]["TESY_ONLY_CASCADING_CLK"], fin1);
    return dcmOutput(block, pin, fin2);
}

struct ClockSet {
    const char* name;
    const char* part;
    const char* args;
    // The expected exit status: 0 when a design is written, 1 when nothing is.
    int status;
};

} // namespace

class RealWorldClocks : public ::testing::TestWithParam<ClockSet> {};

TEST_P(RealWorldClocks, WriteWhatTheTableSaysOrNothing)
{
    const ClockSet& c = GetParam();
    TempDir dir;
    ClockRun r = clockRun(dir, std::string("--part ") + c.part + " " + c.args);
    ASSERT_EQ(r.result.status, c.status) << r.result.out << r.result.err;
    ASSERT_TRUE(r.report.is_object()) << r.result.out;
    const json& plan = r.report["plan"];
    ASSERT_TRUE(plan.is_object()) << r.result.out;
    const double tolerance = r.report["tolerance_ppm"];
    // A refused set must write no design, say so, and give a "name: " reason for every clock whose
    // error is beyond the tolerance.
    if (c.status != 0) {
        EXPECT_TRUE(r.design.is_null());
        EXPECT_NE(r.result.out.find("Nothing written."), std::string::npos);
        for (const auto& clock : plan["clocks"]) {
            if (std::fabs(clock["error_ppm"].get<double>()) > tolerance) {
                EXPECT_NE(r.result.out.find(clock["name"].get<std::string>() + ": "), std::string::npos)
                    << "no reason given for " << clock["name"];
            }
        }
        return;
    }
    ASSERT_TRUE(r.design.is_object());
    EXPECT_EQ(r.design["wizard"], plan["wizard"]);
    for (const auto& clock : plan["clocks"]) {
        const double achieved = clock["mhz"], wanted = clock["wanted_mhz"];
        // The relative bound of 1e-12 means the stored settings must give the reported frequency
        // down to rounding.
        EXPECT_NEAR(storedFrequency(r.design, clock), achieved, achieved * 1e-12) << clock["name"];
        // error_ppm must be (achieved - wanted) / wanted x 1e6; 33.33333 against 33.333 gives
        // +10.0001.
        EXPECT_NEAR(clock["error_ppm"].get<double>(), (achieved - wanted) / wanted * 1e6, 1e-6);
        EXPECT_LE(std::fabs(clock["error_ppm"].get<double>()), tolerance);
        EXPECT_TRUE(DeclaresOutput(r.verilog, clock["name"].get<std::string>())) << clock["name"] << " is not a port";
    }
}

// The last argument names each generated test after its ClockSet name.
INSTANTIATE_TEST_SUITE_P(
    Families, RealWorldClocks,
    ::testing::Values(
        ClockSet{"VideoT5", "t5da1-1", "--in 27 --out pix=74.25 --out pix5=371.25", 0},
        ClockSet{"VideoSdT2", "t2a40-4", "--in 27 --out sd=13.5 --out sd2=54", 0},
        ClockSet{"VideoSdT2p", "t2p7-5", "--in 27MHz --out sd=13.5 --out sd2=54", 0},
        ClockSet{"VideoSdM3e", "m3e60-4", "--in 37.037ns --out sd=13.5 --out sd2=54 --tolerance 10ppm", 0},
        ClockSet{"VideoSdT4", "t4a15-10", "--in 27 --out sd=13.5 --out sd2=54", 0},
        ClockSet{"VideoHdM3e", "m3e60-4", "--in 27 --out pix=74.25 --out pix5=371.25", 1},
        ClockSet{"EthernetT2", "t2a40-4", "--in 50 --out gtx=125 --out mii=25 --out slow=2.5", 0},
        ClockSet{"EthernetM3", "m3s50-4", "--in 50 --out gtx=125 --out mii=25 --out slow=2.5", 0},
        // 50 / 2 = 25 drives a second DCM in the maximum range mode, below
        // the default mode's input range: CLK0 25, CLKDV / 10 = 2.5.
        ClockSet{"EthernetT5", "t5da1-1", "--in 50 --out gtx=125 --out mii=25 --out slow=2.5", 0},
        ClockSet{"AudioT5", "t5da1-1", "--in 100 --out bclk48=12.288 --out bclk44=11.2896", 0},
        ClockSet{"AudioT2", "t2a40-4", "--in 100 --out bclk48=12.288 --out bclk44=11.2896", 1},
        ClockSet{"CpuMemoryT4", "t4a15-10", "--in 100 --out cpu=200 --out mem=133.333", 0},
        ClockSet{"CpuMemoryT5", "t5da1-1", "--in 10ns --out cpu=200 --out mem=133.333", 0},
        ClockSet{"SynthT4", "t4a15-10", "--use dcm --in 100 --out fx=150 --out dv=50 --out x2=200", 0},
        ClockSet{"PllDividersT5", "t5da1-1", "--in 100 --out sys=150 --out eth=125@90 --out slow=25", 0},
        ClockSet{"CascadeT2", "t2a40-4", "--in 100 --out a=150 --out b=133.333333", 0},
        // 100 x 31/29 x 61/8 / 8: a ratio for the DCM's synthesizer and one
        // for the PLL, each with a prime neither block alone multiplies by.
        ClockSet{"DcmIntoPllT5", "t5da1-1", "--in 100 --out a=101.885775862069 --tolerance 1ppm", 0},
        // 100 x 61/8 / 8 = 95.3125 into a DCM whose CLKFX makes 31/29 of it.
        ClockSet{"PllIntoDcmT5", "t5da1-1", "--in 100 --out a=101.885775862069 --out b=95.3125 --tolerance 1ppm",
                 0}),
    [](const ::testing::TestParamInfo<ClockSet>& info) { return info.param.name; });

// The synthesizer page holds the second DCM's CLKFX to half the low mode's
// top (105 MHz here) when the first doubles an input above 50 MHz. 200 x 29/31
// = 187.0968 is then out of the cascade's reach; 80 x 29/31 = 74.8387 is not.
TEST(PendraClock, CascadesStayWithinWhatTheSynthesizerPageAllows)
{
    struct Case {
        const char* args;
        int status;
        const char* written; // the arrangement written, "" for none
    } cases[] = {
        {"--in 100 --out a=187.096774193548", 1, ""},
        {"--in 40 --out a=74.838709677419", 0, "two cascaded DCMs"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ClockRun r = clockRun(dir, std::string("--part t2a40-4 ") + c.args);
        EXPECT_EQ(r.result.status, c.status) << c.args << r.result.out;
        ASSERT_TRUE(r.report.is_object()) << c.args;
        // No page refusal is expected in either case: the first fails on error alone.
        EXPECT_TRUE(r.report["refused"].empty()) << c.args << r.result.out;
        EXPECT_EQ(r.result.out.find("The pages refused"), std::string::npos) << r.result.out;
        // An arrangement counts as written only when the chosen plan is within tolerance.
        const std::string written = r.report["plan"]["within_tolerance"].get<bool>()
                                        ? r.report["plan"]["arrangement"].get<std::string>()
                                        : std::string();
        EXPECT_EQ(written, c.written) << c.args;
        for (const auto& plan : r.report["plans"]) {
            // In the refused case every cascade plan must still be far off, by more than 1000 ppm.
            if (plan["arrangement"] == "two cascaded DCMs" && c.status == 1) {
                EXPECT_GT(std::fabs(plan["clocks"][0]["error_ppm"].get<double>()), 1000.0);
            }
        }
    }
}

// 100 MHz / 3 = 33.3333... is +10.0001 ppm from 33.333.
TEST(PendraClock, ToleranceAtAndBeyondItsEdge)
{
    struct Case {
        const char* tolerance;
        int status;
    };
    // 0.001% is 10 ppm, so the first two fail against +10.0001 ppm; 10.001 ppm and 0.0011% (11
    // ppm) pass.
    for (const Case& c : {Case{"10ppm", 1}, Case{"0.001%", 1}, Case{"10.001ppm", 0}, Case{"0.0011%", 0}}) {
        TempDir dir;
        ClockRun r = clockRun(dir, std::string("--part t5da1-1 --use pll --in 100 --out slow=33.333 --tolerance ") +
                                       c.tolerance);
        EXPECT_EQ(r.result.status, c.status) << c.tolerance << r.result.out;
        EXPECT_EQ(r.design.is_null(), c.status != 0) << c.tolerance;
        EXPECT_EQ(r.result.out.find("BEYOND TOLERANCE") != std::string::npos, c.status != 0) << c.tolerance;
        // The error itself does not depend on the tolerance given.
        EXPECT_NEAR(r.report["plan"]["clocks"][0]["error_ppm"].get<double>(), 10.0001, 1e-4);
    }
}

TEST(PendraClock, ImpossibleRequestsSayWhyAndWhatComesNearest)
{
    struct Case {
        const char* args;
        const char* message;
    };
    // Messages are matched as substrings, so a case may check only the tail of its sentence.
    const Case cases[] = {
        {"--part t5da1-1 --use pll --in 100 --out f=900",
         "f: 900 MHz is above the highest output this part and speed grade can make from a 100 MHz input (600 MHz); "
         "the nearest achievable is 600 MHz (-333333.3 ppm)."},
        // 100 / 5 = 20 MHz into a second DCM in the maximum range mode, whose
        // CLKDV divides it by 16: 1.25 MHz.
        {"--part t4a15-10 --use dcm --in 100 --out f=0.5",
         "and below the frequency synthesizer's minimum of 32 MHz; the nearest achievable is 1.25 MHz"},
        {"--part t5da1-1 --use pll --in 100 --out a=1 --out b=2 --out c=3 --out d=4 --out e=5 --out f=6 --out g=7",
         "one PLL: more outputs than one PLL has (6)"},
        {"--part t4a15-10 --use dcm --in 100 --out f=100@45",
         "f: the phase 45 degrees is on no divider's list for 100 MHz (a DCM offers 0, 90, 180 and 270 degrees at "
         "50%)"},
        {"--part t5da1-1 --use pll --in 100 --out f=100@13 --duty 30",
         "f: the phase 13 degrees with a duty cycle of 30% is offered only where 100 MHz cannot be made"},
        {"--part t2a40-4 --use pll --in 100 --out f=100", "one PLL: the part has no PLL"},
        {"--part t5da1-1 --use pll --in 1000 --out f=100", "one PLL: the input clock lies outside the PLL's input range"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ClockRun r = clockRun(dir, c.args);
        // Impossible requests end with status 1, unlike the usage errors below, which end with 2.
        EXPECT_EQ(r.result.status, 1) << c.args;
        EXPECT_NE(r.result.out.find(c.message), std::string::npos) << c.args << "\n" << r.result.out;
        EXPECT_NE(r.result.out.find("Nothing written."), std::string::npos) << c.args;
        struct stat st;
        // stat failing shows that no output folder was created.
        EXPECT_NE(::stat(dir.File("out").c_str(), &st), 0) << c.args << ": a folder was made";
    }
}

TEST(PendraClock, UsageErrorsNameTheOption)
{
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--part t5da1-1 --in 100", "give at least one --out"},
        {"--part t5da1-1 --in fast --out a=1", "--in fast: not a frequency"},
        {"--part t5da1-1 --in 100 --out a", "--out a: give NAME=FREQUENCY"},
        {"--part t5da1-1 --in 100 --out a=12furlongs", "'12furlongs' is not a frequency"},
        {"--part t5da1-1 --in 100 --out a=1@north", "the phase after @ is in degrees"},
        {"--part t5da1-1 --in 100 --out a=1 --out a=2", "the name is given twice"},
        {"--part t5da1-1 --in 100 --out 9x=1", "--out 9x=1: the name becomes a port, and is not a legal Verilog"},
        {"--part t5da1-1 --in 100 --out a=1 --tolerance lots", "--tolerance lots"},
        {"--part t5da1-1 --in 100 --out a=1 --duty 100", "--duty must lie between 0 and 100"},
        {"--part t5da1-1 --in 100 --out a=1 --use fpga", "--use fpga"},
        {"--part nosuch --in 100 --out a=1", "nosuch"},
        {"--part t5da1-1 --in -5 --out a=1", "--in -5: not a frequency"},
    };
    for (const Case& c : cases) {
        // Usage errors are looked for on standard error, and no output or JSON path is given.
        CommandResult r = RunCommand(PendraProgram() + " clock " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << r.out << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
}

namespace {

// The parts of JSON Schema the plan's schema uses: type, required,
// properties, items and local $ref.
void checkAgainst(const json& schema, const json& root, const json& value, const std::string& where)
{
    // A list of types passes when any one matches. integer uses is_number_integer, so a value
    // parsed as a float fails it.
    if (schema.contains("type")) {
        std::vector<std::string> types;
        if (schema["type"].is_array())
            types = schema["type"].get<std::vector<std::string>>();
        else
            types.push_back(schema["type"]);
        auto is = [&](const std::string& t) {
            return (t == "object" && value.is_object()) || (t == "array" && value.is_array()) ||
                   (t == "string" && value.is_string()) || (t == "number" && value.is_number()) ||
                   (t == "integer" && value.is_number_integer()) || (t == "boolean" && value.is_boolean()) ||
                   (t == "null" && value.is_null());
        };
        bool ok = false;
        for (const auto& t : types)
            ok = ok || is(t);
        EXPECT_TRUE(ok) << where << " is not " << schema["type"];
        // A null that passed the type check skips every other keyword of this schema.
        if (value.is_null())
            return;
    }
    if (schema.contains("$ref")) {
        const std::string ref = schema["$ref"];
        // Only the last path segment of $ref is looked up under $defs, and the keywords of the
        // schema holding the reference are still checked afterwards.
        checkAgainst(root["$defs"][ref.substr(ref.rfind('/') + 1)], root, value, where);
    }
    // A required key on a value that is not an object is reported as lacking, since contains is
    // false there.
    for (const auto& r : schema.value("required", json::array()))
        EXPECT_TRUE(value.contains(r.get<std::string>())) << where << " lacks " << r;
    // Only properties present in the value are checked; absent ones are left to required.
    if (schema.contains("properties") && value.is_object())
        for (const auto& [key, sub] : schema["properties"].items())
            if (value.contains(key))
                checkAgainst(sub, root, value[key], where + "." + key);
    // items is one schema applied to every element.
    if (schema.contains("items") && value.is_array())
        for (size_t i = 0; i < value.size(); ++i)
            checkAgainst(schema["items"], root, value[i], where + "[" + std::to_string(i) + "]");
}

} // namespace

TEST(PendraClock, JsonFollowsItsSchema)
{
    const json schema = json::parse(ReadTextFile(std::string(PENDRA_SOURCE_DIR) + "/docs/clock-plan.schema.json"));
    // The runs cover a plain PLL, a cascade, and two impossible requests, so both success and
    // refusal reports are checked.
    for (const char* args : {"--part t5da1-1 --in 100 --out sys=150 --out eth=125@90", "--part t2a40-4 --in 100 --out a=150 --out b=133.333333",
                             "--part t5da1-1 --use pll --in 100 --out f=900", "--part t4a15-10 --use dcm --in 100 --out f=100@45"}) {
        TempDir dir;
        ClockRun r = clockRun(dir, args);
        ASSERT_TRUE(r.report.is_object()) << args;
        checkAgainst(schema, schema, r.report, args);
    }
    // On standard output the JSON replaces the table.
    CommandResult out = RunCommand(PendraProgram() + " clock --part t5da1-1 --in 100 --out a=50 --json - -o /nonexistent/x");
    // Any table text on standard output alongside the JSON makes the parse fail.
    json j = json::parse(out.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << out.out;
    checkAgainst(schema, schema, j, "stdout");
}
