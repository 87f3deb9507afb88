/*
 * Turns wanted clock frequencies into a clock network for a part. Command-line text is parsed into
 * MHz, ppm and per-output JSON, put into a "plan" query, and sent to the plug-in through a wizard
 * session's Consult. Each returned plan then goes through a fresh session's pages and Finish, in
 * the order the answer gives, until one is accepted. A "figures" query on that same session adds
 * per-clock jitter to the plan before it is printed as a table or written as JSON. Files are
 * written only for a plan the planner marks within tolerance; otherwise the session keeps
 * everything in memory.
 */
#include "PendraClock.h"

#include "hdl/Tsy_HdlNames.h"
#include "run/Tsy_HostSession.h"
#include "wiz/Tsy_MessageStreams.h"
#include "wiz/Tsy_WizMain.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

using json = nlohmann::json;

namespace {

// The unsigned char cast keeps negative char values away from std::tolower, where they are
// undefined.
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The number at the front of the text and the rest, spaces dropped.
bool splitNumber(const std::string& text, double& value, std::string& unit)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod also skips leading whitespace and accepts forms such as "1e3"; end == begin means no
    // number was found at all.
    value = std::strtod(begin, &end);
    if (end == begin)
        return false;
    unit.clear();
    // Every non-space after the number is kept, so "12.288 MHz" gives 12.288 and "mhz", and "1 0
    // MHz" gives 1 and "0mhz", which the callers then reject.
    for (const char* p = end; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)))
            unit += *p;
    unit = lower(unit);
    // Infinite or NaN numbers, which strtod can produce, fail here even when the unit is fine.
    return std::isfinite(value);
}

int usage(const std::string& message)
{
    std::cerr << "pendra: " << message << std::endl;
    return Tsy_HostSession::kUsage;
}

// Six fixed decimals, then trailing zeros and a bare point are trimmed: 125.0 gives "125.000000"
// and then "125", and 12.288 gives "12.288".
std::string mhzText(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", v);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

// One --out: NAME=FREQ[@PHASE].
bool parseOut(const std::string& text, double duty, json& out, std::string& why)
{
    const size_t eq = text.find('=');
    // eq == 0 rejects an empty name, as in "=150".
    if (eq == std::string::npos || eq == 0) {
        why = "--out " + text + ": give NAME=FREQUENCY[@PHASE], as sys=150 or eth=125@90";
        return false;
    }
    std::string freq = text.substr(eq + 1), phaseText = "0";
    // Only the first @ splits, so "eth=125@90" gives the frequency "125" and the phase "90";
    // without an @ the phase text stays "0".
    if (size_t at = freq.find('@'); at != std::string::npos) {
        phaseText = freq.substr(at + 1);
        freq = freq.substr(0, at);
    }
    double mhz = 0.0, phase = 0.0;
    std::string unit;
    if (!Tsy_ParseFrequency(freq, mhz)) {
        why = "--out " + text + ": '" + freq + "' is not a frequency (MHz, or with a unit: 125MHz, 6.4ns)";
        return false;
    }
    // The phase may be a bare number or end in "deg", so "90 deg" gives 90; the value is not
    // limited to a range.
    if (!splitNumber(phaseText, phase, unit) || !(unit.empty() || unit == "deg")) {
        why = "--out " + text + ": the phase after @ is in degrees, as @90";
        return false;
    }
    const std::string name = text.substr(0, eq);
    if (std::string problem = Tsy_HdlNameProblem(name); !problem.empty()) {
        why = "--out " + text + ": the name becomes a port, and is not a legal Verilog and VHDL name: it " + problem;
        return false;
    }
    // Duty goes in as a fraction: the default 50 percent becomes 0.5, the same for every output.
    out = {{"name", name}, {"mhz", mhz}, {"phase", phase}, {"duty", duty / 100.0}};
    return true;
}

bool buildRequest(const Tsy_ClockOptions& o, json& request, double& tolerancePpm, std::string& why)
{
    double in = 0.0;
    if (!Tsy_ParseFrequency(o.input, in)) {
        why = "--in " + o.input + ": not a frequency (MHz, or with a unit: 125MHz, 6.4ns)";
        return false;
    }
    if (!Tsy_ParseTolerance(o.tolerance, tolerancePpm)) {
        why = "--tolerance " + o.tolerance + ": give a percentage (0.1%) or parts per million (50ppm)";
        return false;
    }
    // The negated form also rejects NaN, and the bounds 0 and 100 themselves fail.
    if (!(o.dutyPercent > 0.0 && o.dutyPercent < 100.0)) {
        why = "--duty must lie between 0 and 100 (percent)";
        return false;
    }
    json outputs = json::array();
    for (const auto& text : o.outs) {
        json out;
        if (!parseOut(text, o.dutyPercent, out, why))
            return false;
        // Names are compared exactly, so "sys" and "SYS" both pass this check.
        for (const auto& earlier : outputs)
            if (earlier["name"] == out["name"]) {
                why = "--out " + text + ": the name is given twice; each output becomes a port of its own";
                return false;
            }
        outputs.push_back(out);
    }
    request = Tsy_PlanRequest(in, outputs, tolerancePpm, o.use);
    return true;
}

} // namespace

json Tsy_PlanRequest(double inMhz, const json& outputs, double tolerancePpm, const std::string& use)
{
    return {{"query", "plan"}, {"input_mhz", inMhz}, {"tolerance_ppm", tolerancePpm}, {"use", use},
            {"outputs", outputs}};
}

// The plans of the request, from a wizard of the part.
bool Tsy_AskPlanner(const std::string& part, const json& request, json& answer, std::string& why)
{
    // This session exists only as a channel to the plug-in through the "dcm" wizard; nothing is
    // run through pages, and Consult answers the query.
    Tsy_RecordingStream stream;
    Tsy_HostSession session(stream);
    Tsy_RunOptions run;
    run.wizard = "dcm";
    run.part = part;
    run.keepInMemory = true;
    if (session.Prepare(run, why) != Tsy_HostSession::kOk)
        return false;
    std::string text;
    if (!session.Wizard()->Consult(request.dump(), text)) {
        why = "the wizard plug-in cannot plan clocks: " + text;
        return false;
    }
    // Parsing without exceptions turns malformed text into a discarded value, which is handled
    // together with a missing "plans" key.
    answer = json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.contains("plans")) {
        why = "the wizard plug-in gave no plan";
        return false;
    }
    return true;
}

namespace {

struct RunResult {
    // rc starts at kFailed, so a result returned early never reads as success.
    Tsy_HostSession::ExitCode rc = Tsy_HostSession::kFailed;
    std::vector<std::string> messages;
    std::vector<std::string> written;
    std::string design; // the .tsw text
};

// The plan through the pages and Finish; the files are written only when
// write is set.
RunResult runPlan(const Tsy_ClockOptions& o, json& plan, bool write)
{
    RunResult result;
    Tsy_RecordingStream stream;
    Tsy_HostSession session(stream);
    Tsy_RunOptions run;
    // The plan chooses the wizard type, settings and pins, while part, module and folder come from
    // the options.
    run.wizard = plan["wizard"].get<std::string>();
    run.part = o.part;
    run.module = o.module;
    run.outDir = o.outDir;
    // keepInMemory is the inverse of write, so a trial run leaves the disk untouched.
    run.keepInMemory = !write;
    for (const auto& s : plan["sets"])
        run.sets.push_back(s.get<std::string>());
    for (const auto& p : plan["pins"])
        run.pins.push_back(p.get<std::string>());
    std::string why;
    result.rc = session.Prepare(run, why);
    if (result.rc != Tsy_HostSession::kOk) {
        result.messages.push_back(why);
        return result;
    }
    result.rc = session.Run();
    // On success only error entries are kept; on failure every entry, errors and info alike, is
    // kept with its prefix so the refusal reads in context.
    for (const auto& e : stream.Entries())
        if (e.isError || result.rc != Tsy_HostSession::kOk)
            result.messages.push_back((e.isError ? "ERROR: " : "INFO: ") + e.text.str());
    if (result.rc == Tsy_HostSession::kUsage)
        result.messages.push_back(session.Error());
    if (result.rc != Tsy_HostSession::kOk)
        return result;
    result.written = session.WrittenFiles();
    if (!session.Outputs().empty())
        result.design = session.Outputs().front();
    // The figures question goes to the same session after Run, naming each clock by block and pin
    // in plan order; the replies are matched back by index.
    json question = {{"query", "figures"}, {"clocks", json::array()}};
    for (const auto& c : plan["clocks"])
        question["clocks"].push_back({{"block", c["block"]}, {"pin", c["pin"]}});
    std::string text;
    json figures = session.Wizard()->Consult(question.dump(), text) ? json::parse(text, nullptr, false) : json();
    for (size_t i = 0; i < plan["clocks"].size(); ++i) {
        // Jitter is taken only when the reply is an object whose "jitter" array reaches index i;
        // otherwise the clock gets an empty string, which printPlan shows as "-".
        const bool has = figures.is_object() && figures.contains("jitter") && i < figures["jitter"].size();
        plan["clocks"][i]["jitter"] = has ? figures["jitter"][i] : json("");
    }
    return result;
}

void printPlan(const json& plan, double tolerancePpm)
{
    // The block count picks its plural: "1 block", "2 blocks".
    std::printf("Plan: %s (wizard %s), %d block%s, worst error %.3f ppm\n",
                plan["arrangement"].get<std::string>().c_str(), plan["wizard"].get<std::string>().c_str(),
                plan["blocks"].get<int>(), plan["blocks"].get<int>() == 1 ? "" : "s",
                plan["worst_ppm"].get<double>());
    std::printf("%-12s %14s %16s %12s %9s %6s  %-5s %-9s %s\n", "output", "requested MHz", "achieved MHz",
                "error ppm", "phase", "duty", "block", "pin", "jitter");
    for (const auto& c : plan["clocks"]) {
        // The row is flagged BEYOND TOLERANCE when the absolute error exceeds the tolerance, as
        // 1500 ppm against 0.1% (1000 ppm).
        const double ppm = c["error_ppm"].get<double>();
        std::printf("%-12s %14s %16.6f %12.3f %9.3f %5.1f%%  %-5s %-9s %s%s\n", c["name"].get<std::string>().c_str(),
                    mhzText(c["wanted_mhz"].get<double>()).c_str(), c["mhz"].get<double>(), ppm,
                    c["phase"].get<double>(), c["duty"].get<double>() * 100.0, c["block"].get<std::string>().c_str(),
                    c["pin"].get<std::string>().c_str(),
                    c.contains("jitter") && !c["jitter"].get<std::string>().empty()
                        ? c["jitter"].get<std::string>().c_str()
                        : "-",
                    std::fabs(ppm) > tolerancePpm ? "  BEYOND TOLERANCE" : "");
    }
    std::string settings;
    // Summary entries are joined as "name value, name value"; an empty summary prints no Settings
    // line.
    for (const auto& s : plan["summary"])
        settings += (settings.empty() ? "" : ", ") + s["name"].get<std::string>() + " " +
                    s["value"].get<std::string>();
    if (!settings.empty())
        std::printf("Settings: %s\n", settings.c_str());
}

bool writeJson(const std::string& file, const json& report)
{
    // "-" means standard output; both forms use two-space indentation.
    if (file == "-") {
        std::cout << report.dump(2) << std::endl;
        return true;
    }
    std::ofstream out(file);
    out << report.dump(2) << '\n';
    // The stream state reports a failure to open or to write the file.
    return static_cast<bool>(out);
}

} // namespace

bool Tsy_PlannedDesign(const std::string& part, const json& plan, const std::string& module, std::string& text,
                       std::string& why)
{
    Tsy_ClockOptions o;
    o.part = part;
    o.module = module;
    // runPlan writes jitter into the plan it gets, so it works on a copy and the caller's plan
    // stays unchanged.
    json copy = plan;
    RunResult r = runPlan(o, copy, false);
    text = r.design;
    why.clear();
    // why gets one message per line, and stays empty when there were none.
    for (const auto& m : r.messages)
        why += (why.empty() ? "" : "\n") + m;
    // Success needs both kOk and a non-empty design text.
    return r.rc == Tsy_HostSession::kOk && !text.empty();
}

bool Tsy_ParseFrequency(const std::string& text, double& mhz)
{
    double v = 0.0;
    std::string unit;
    // !(v > 0.0) rejects zero and negative values as well as NaN.
    if (!splitNumber(text, v, unit) || !(v > 0.0))
        return false;
    // The unit, already lower-cased, sets the scale: "800kHz" gives 0.8, "6.4ns" gives 1000/6.4 =
    // 156.25, and "2GHz" gives 2000.
    if (unit.empty() || unit == "mhz")
        mhz = v;
    else if (unit == "ghz")
        mhz = v * 1000.0;
    else if (unit == "khz")
        mhz = v / 1000.0;
    else if (unit == "hz")
        mhz = v / 1e6;
    else if (unit == "ns")
        mhz = 1000.0 / v;
    else if (unit == "ps")
        mhz = 1e6 / v;
    else if (unit == "us")
        mhz = 1.0 / v;
    else
        return false;
    // Catches a conversion that overflows to infinity, such as a period too tiny to invert.
    return std::isfinite(mhz) && mhz > 0.0;
}

bool Tsy_ParseTolerance(const std::string& text, double& ppm)
{
    double v = 0.0;
    std::string unit;
    // Zero tolerance is accepted; negative values are not.
    if (!splitNumber(text, v, unit) || v < 0.0)
        return false;
    // "0.1%" gives 0.1 × 1e4 = 1000 ppm, and a bare "50" means 50 ppm.
    if (unit == "%")
        ppm = v * 1e4;
    else if (unit == "ppm" || unit.empty())
        ppm = v;
    else
        return false;
    return std::isfinite(ppm);
}

int PendraClock(const Tsy_ClockOptions& o)
{
    // These checks come before any plug-in work, so a bad command line costs nothing.
    if (o.outs.empty())
        return usage("clock: give at least one --out NAME=FREQUENCY");
    if (o.use != "auto" && o.use != "dcm" && o.use != "pll")
        return usage("--use " + o.use + ": give auto, dcm or pll");
    json request, answer;
    double tolerancePpm = 0.0;
    std::string why;
    // Either failure returns the usage code, with why set by whichever step failed.
    if (!buildRequest(o, request, tolerancePpm, why) || !Tsy_AskPlanner(o.part, request, answer, why))
        return usage(why);
    // The plan starts as null and stays so when every plan is refused; "refused" gathers the
    // arrangements the pages rejected, with their messages.
    json report = {{"part", o.part},   {"input_mhz", request["input_mhz"]}, {"tolerance_ppm", tolerancePpm},
                   {"plan", nullptr},  {"plans", answer["plans"]},         {"problems", answer["problems"]},
                   {"refused", json::array()}, {"written", json::array()}};
    int rc = Tsy_HostSession::kFailed;
    // Plans are tried in answer order, and the first the pages accept wins. A plan within
    // tolerance is written and gives kOk; an accepted plan beyond tolerance is run only in memory
    // and keeps rc at kFailed, as does refusal of every plan.
    for (auto& plan : report["plans"]) {
        const bool fits = plan["within_tolerance"].get<bool>();
        RunResult r = runPlan(o, plan, fits);
        if (r.rc != Tsy_HostSession::kOk) {
            report["refused"].push_back({{"arrangement", plan["arrangement"]}, {"messages", r.messages}});
            continue;
        }
        report["plan"] = plan;
        report["written"] = r.written;
        rc = fits ? Tsy_HostSession::kOk : Tsy_HostSession::kFailed;
        break;
    }
    // With --json - the table is skipped, so standard output carries only the JSON.
    const bool jsonOut = o.jsonFile == "-";
    if (!jsonOut) {
        std::printf("Part %s, input %s MHz, tolerance %g ppm\n", o.part.c_str(),
                    mhzText(request["input_mhz"].get<double>()).c_str(), tolerancePpm);
        if (!report["plan"].is_null())
            printPlan(report["plan"], tolerancePpm);
        for (const auto& r : report["refused"])
            for (const auto& m : r["messages"])
                std::printf("The pages refused %s: %s\n", r["arrangement"].get<std::string>().c_str(),
                            m.get<std::string>().c_str());
        for (const auto& p : report["problems"])
            std::printf("%s%s\n", p["output"].get<std::string>().empty() ? "" : (p["output"].get<std::string>() + ": ").c_str(),
                        p["text"].get<std::string>().c_str());
        if (rc != Tsy_HostSession::kOk)
            std::printf("Nothing written.\n");
        for (const auto& f : report["written"])
            std::printf("%s\n", f.get<std::string>().c_str());
    }
    // A named JSON file is written in addition to the table, and a failed write becomes a usage
    // error.
    if (!o.jsonFile.empty() && !writeJson(o.jsonFile, report))
        return usage("--json " + o.jsonFile + ": cannot be written");
    return rc;
}
