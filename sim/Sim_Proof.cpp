/*
 * Checks a netlist's clocks by simulation. It runs the testbench on Icarus once, or twice when a
 * port is promised two clocks, the second run with the multiplexers on their second input. Each
 * run's tagged output lines become per-output probes, which rowFor measures against the plan.
 * combined then merges the runs into one report, and Sim_ReportText prints it as a table with a
 * verdict per output.
 */
#include "sim/Sim_Proof.h"

#include "hdl/Tsy_HdlNetlist.h"
#include "hdl/Tsy_HdlWriter.h"
#include "sim/Sim_Icarus.h"
#include "sim/Sim_Testbench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Filled from one PENDRA_PROBE line: the count of rising edges and the times of the first and
// last, the count of high phases and their summed length. edges holds each PENDRA_RISE time for
// the phase check.
struct Probe {
    int rises = 0, highs = 0;
    double first = 0.0, last = 0.0, highSum = 0.0;
    std::vector<double> edges;
};

// Picoseconds per cycle, e.g. 100 MHz gives 10000 ps; zero marks an unknown frequency, which the
// checks skip.
double periodPs(double frequencyMhz)
{
    return frequencyMhz > 0.0 ? 1.0e6 / frequencyMhz : 0.0;
}

// value folded into (-range/2, range/2].
double centred(double value, double range)
{
    // Example with range 10: 7 becomes -3, and -7 (fmod keeps the sign) becomes 3; 5 stays, -5
    // becomes 5.
    double r = std::fmod(value, range);
    if (r > range / 2.0)
        r -= range;
    if (r <= -range / 2.0)
        r += range;
    return r;
}

// The smallest p with p/q = ratio for some whole q: a clock p/q times its
// source lines up with it again only every q source cycles, so its phase can
// be told from the source's edges only to a multiple of 1/p of a source
// period (a CLKDV divided by 2 rises on every other source edge, and which
// one is a matter of where it started).
long numeratorOf(double ratio)
{
    // Continued-fraction convergents of the ratio, stopping once one matches within 1e-9 relative,
    // after 40 terms, or past a denominator of 100000. Example: 1.5 gives 1/1, then 3/2, so 3; 0.5
    // gives 0/1, then 1/2, so 1; 2 gives 2. A ratio that is not positive and finite gives 1.
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return 1;
    long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double x = ratio;
    for (int i = 0; i < 40; ++i) {
        const double whole = std::floor(x);
        // Caps each term so the long products below cannot overflow.
        if (whole > 1e9)
            break;
        const long a = long(whole);
        const long p2 = a * p1 + p0, q2 = a * q1 + q0;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        if (q1 > 100000 || std::fabs(double(p1) / double(q1) - ratio) <= 1e-9 * ratio)
            break;
        x = 1.0 / (x - whole);
        if (!std::isfinite(x))
            break;
    }
    return p1 > 0 ? p1 : 1;
}

// Falls back to the first input when no input carries the named source; null only when the plan
// has no inputs.
const Sim_InputClock* sourceOf(const Sim_Plan& plan, const Sim_OutputClock& out)
{
    for (const Sim_InputClock& c : plan.inputs)
        if (c.port == out.source)
            return &c;
    return plan.inputs.empty() ? nullptr : &plan.inputs.front();
}

// Each rising edge's offset from the first source edge, less the promised delay, is folded onto
// the grid. The worst offset decides phaseOk, and the mean is reported as the measured phase.
// Example: source 100 MHz and output 200 MHz at 90 degrees give a 10000 ps source period, a 5000
// ps output period, a 1250 ps delay and a 5000 ps grid, so edges at 6250, 11250 and so on show
// zero error. An unknown period or phase, or no edges, returns without touching phaseOk or
// phaseDegrees.
void checkPhase(Sim_Row& row, const Probe& probe, const Sim_InputClock& source)
{
    const double sourcePeriod = periodPs(source.frequencyMhz);
    const double promisedPeriod = periodPs(row.promised.frequencyMhz);
    if (sourcePeriod <= 0.0 || promisedPeriod <= 0.0 || probe.edges.empty()
        || !std::isfinite(row.promised.phaseDegrees))
        return;
    // The bench drives the source's rising edges half a period in, then every period.
    const double firstSourceEdge = sourcePeriod / 2.0;
    const double grid = sourcePeriod / double(numeratorOf(row.promised.frequencyMhz / source.frequencyMhz));
    const double promisedDelay = row.promised.phaseDegrees / 360.0 * promisedPeriod;
    double worst = 0.0, sum = 0.0;
    for (double edge : probe.edges) {
        const double error = centred(edge - firstSourceEdge - promisedDelay, grid);
        sum += error;
        worst = std::max(worst, std::fabs(error));
    }
    row.phaseOk = worst <= kSim_TolerancePs;
    row.phaseDegrees = row.promised.phaseDegrees + 360.0 * (sum / double(probe.edges.size())) / promisedPeriod;
}

// At least two rises and one high phase are needed; otherwise the row stays unseen. Example: 11
// rises from 0 to 100000 ps give a period of 10000 ps. Duty is the mean high time over that
// measured period.
Sim_Row rowFor(const Sim_OutputClock& promised, const Probe* probe, const Sim_Plan& plan)
{
    Sim_Row row;
    row.promised = promised;
    if (!probe || probe->rises < 2 || probe->highs < 1)
        return row;
    row.seen = true;
    row.periodPs = (probe->last - probe->first) / double(probe->rises - 1);
    const double high = probe->highSum / double(probe->highs);
    row.dutyPercent = 100.0 * high / row.periodPs;
    const double promisedPeriod = periodPs(promised.frequencyMhz);
    row.periodOk = std::fabs(row.periodPs - promisedPeriod) <= kSim_TolerancePs;
    // Of the period measured, so a wrong period is not also called a wrong duty cycle.
    const double dutySlack = kSim_TolerancePs + std::fabs(promised.dutyRoundingPercent) / 100.0 * row.periodPs;
    row.dutyOk = std::isnan(promised.dutyPercent)
                 || std::fabs(high - promised.dutyPercent / 100.0 * row.periodPs) <= dutySlack;
    if (const Sim_InputClock* source = sourceOf(plan, promised))
        checkPhase(row, *probe, *source);
    return row;
}

// With 2 decimals the threshold is 0.005, so -0.004 prints as 0.00.
std::string fixed(double value, int decimals)
{
    // No "-0.00" for a value that rounds to zero.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string padded(const std::string& text, size_t width)
{
    // Text at or beyond the width still gets one space, so columns never run together.
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// Each failed check is named, the trailing space is trimmed, and the stray-clock flag is reported
// only when all three checks pass.
std::string verdictOf(const Sim_Row& r)
{
    if (!r.seen)
        return "NO CLOCK";
    std::string wrong;
    if (!r.periodOk)
        wrong += "period ";
    if (!r.dutyOk)
        wrong += "duty ";
    if (!r.phaseOk)
        wrong += "phase ";
    if (!wrong.empty())
        return "MISMATCH: " + wrong.substr(0, wrong.size() - 1);
    return r.strayRun ? "MISMATCH: the multiplexer's other input shows an unpromised clock" : "ok";
}

} // namespace

// An unfinished run never matches, even with every row passing; a finished run with no rows does.
bool Sim_Report::AllMatch() const
{
    return finished && std::all_of(rows.begin(), rows.end(), [](const Sim_Row& r) { return r.Matches(); });
}

// Reads one tag per line. Probe ids beyond the plan are ignored. A probe line that fails to parse
// resets that probe, so its row shows as unseen. A NOTE keeps the rest of the line after its tag
// and one space. Probes count only when DONE arrived and no TIMEOUT did; otherwise every row is
// left unseen.
Sim_Report Sim_ReadRun(const std::string& output, const Sim_Plan& plan)
{
    std::vector<Probe> probes(plan.outputs.size());
    Sim_Report report;
    bool done = false, timedOut = false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        size_t id = 0;
        if (tag == "PENDRA_LOCKED")
            in >> report.lockedAtPs;
        else if (tag == "PENDRA_DONE")
            done = true;
        else if (tag == "PENDRA_TIMEOUT")
            timedOut = true;
        else if (tag == "PENDRA_NOTE")
            report.notes.push_back(line.substr(tag.size() + 1));
        else if (tag == "PENDRA_RISE" && (in >> id) && id < probes.size()) {
            double at = 0.0;
            if (in >> at)
                probes[id].edges.push_back(at);
        } else if (tag == "PENDRA_PROBE" && (in >> id) && id < probes.size()) {
            Probe& p = probes[id];
            in >> p.rises >> p.first >> p.last >> p.highs >> p.highSum;
            if (!in)
                p = Probe();
        }
    }
    report.finished = done && !timedOut;
    for (size_t i = 0; i < plan.outputs.size(); ++i)
        report.rows.push_back(rowFor(plan.outputs[i], report.finished ? &probes[i] : nullptr, plan));
    return report;
}

std::string Sim_ReportText(const Sim_Report& report)
{
    std::ostringstream t;
    // Columns are at least 6 wide and two wider than the longest port or source name.
    size_t portWidth = 6, sourceWidth = 6;
    for (const Sim_Row& r : report.rows) {
        portWidth = std::max(portWidth, r.promised.port.size() + 2);
        sourceWidth = std::max(sourceWidth, r.promised.source.size() + 2);
    }
    t << padded("Output", portWidth) << padded("Source", sourceWidth)
      << "Period ns (promised/measured)  Duty % (promised/measured)  Phase deg (promised/measured)\n";
    for (const Sim_Row& r : report.rows) {
        const double promisedPeriodNs = periodPs(r.promised.frequencyMhz) / 1000.0;
        const std::string duty = std::isnan(r.promised.dutyPercent) ? "-" : fixed(r.promised.dutyPercent, 2);
        t << padded(r.promised.port, portWidth) << padded(r.promised.source, sourceWidth)
          << padded(fixed(promisedPeriodNs, 3) + " / " + (r.seen ? fixed(r.periodPs / 1000.0, 3) : "-"), 31)
          << padded(duty + " / " + (r.seen ? fixed(r.dutyPercent, 2) : "-"), 28)
          << padded(fixed(r.promised.phaseDegrees, 2) + " / " + (r.seen ? fixed(r.phaseDegrees, 2) : "-"), 31)
          << verdictOf(r) << (r.run ? " (multiplexers on their second input)" : "") << "\n";
    }
    if (!report.finished)
        t << "The design did not lock: no LOCKED output rose in time, so nothing was measured.\n";
    else
        t << "Locked at " << fixed(report.lockedAtPs / 1000.0, 3) << " ns.\n";
    for (const std::string& note : report.notes)
        t << "Note: " << note << "\n";
    t << "Tolerance: " << fixed(kSim_TolerancePs, 0)
      << " ps on every period, high time and edge (the simulator resolves 1 ps).\n"
      << (report.AllMatch() ? "All clocks match.\n" : "Some clocks do not match.\n");
    return t.str();
}

namespace {

// A port listed twice means a multiplexer chooses between two promised clocks, so a second run is
// needed.
bool switchesSources(const Sim_Plan& plan)
{
    for (size_t i = 0; i < plan.outputs.size(); ++i)
        for (size_t j = i + 1; j < plan.outputs.size(); ++j)
            if (plan.outputs[i].port == plan.outputs[j].port)
                return true;
    return false;
}

// Each row as the run that shows it; in every run each port must show one
// of its rows, or the multiplexer passed something nobody promised.
Sim_Report combined(const std::vector<Sim_Report>& runs)
{
    Sim_Report all = runs.front();
    if (runs.size() == 1)
        return all;
    for (size_t k = 1; k < runs.size(); ++k) {
        all.finished = all.finished && runs[k].finished;
        all.lockedAtPs = std::max(all.lockedAtPs, runs[k].lockedAtPs);
        for (const std::string& note : runs[k].notes)
            if (std::find(all.notes.begin(), all.notes.end(), note) == all.notes.end())
                all.notes.push_back(note);
        for (size_t i = 0; i < all.rows.size(); ++i)
            if (!all.rows[i].Matches() && runs[k].rows[i].Matches()) {
                all.rows[i] = runs[k].rows[i];
                all.rows[i].run = int(k);
            }
    }
    // A run in which none of a port's rows matched marks every seen row of that port as stray.
    for (const Sim_Report& run : runs)
        for (const Sim_Row& r : run.rows) {
            const bool shown = std::any_of(run.rows.begin(), run.rows.end(), [&](const Sim_Row& other) {
                return other.promised.port == r.promised.port && other.Matches();
            });
            if (shown)
                continue;
            for (Sim_Row& mark : all.rows)
                if (mark.promised.port == r.promised.port && mark.seen)
                    mark.strayRun = true;
        }
    return all;
}

} // namespace

// Works on a copy of the plan, so completing differential inputs leaves the caller's plan alone. A
// missing tool or failed run ends the proof with its error. A compile failure records its error
// but still reads the run's output, which yields an unfinished report and so a mismatch.
Sim_Proof Sim_ProveNetlist(const Tsy_HdlNetlist& netlist, const std::string& verilog, const Sim_Plan& promised,
                           const Sim_Options& options)
{
    Sim_Proof proof;
    Sim_Plan plan = promised;
    Sim_CompleteDifferentialInputs(netlist, plan);
    if (!Sim_CheckPlanAgainstPorts(netlist, plan, proof.error))
        return proof;
    if (plan.outputs.empty()) {
        proof.error = "the design promises no output clock to simulate";
        return proof;
    }
    const std::string dumpName = "run.vcd";
    const std::string modelsDir = options.modelsDir.empty() ? Sim_ModelsDir() : options.modelsDir;
    std::vector<Sim_Report> reports;
    for (bool second : {false, true}) {
        if (second && !switchesSources(plan))
            break;
        // Only the first run's waveform is kept.
        const std::string dump = second ? "" : options.dumpFile;
        const std::string bench =
            Sim_TestbenchText(netlist, plan, Sim_ScheduleFor(plan), second, dump.empty() ? "" : dumpName);
        Sim_IcarusRun run = Sim_RunIcarus(bench, verilog, modelsDir, dumpName, dump);
        if (run.status == Sim_IcarusRun::ToolMissing || run.status == Sim_IcarusRun::RunFailed) {
            proof.error = run.error;
            return proof;
        }
        if (run.status == Sim_IcarusRun::CompileFailed)
            proof.error = run.error;
        reports.push_back(Sim_ReadRun(run.output, plan));
    }
    proof.report = combined(reports);
    proof.outcome = proof.report.AllMatch() ? Sim_Proof::Match : Sim_Proof::Mismatch;
    return proof;
}

// Builds the netlist for the module, writes it as Verilog with default options and proves it; a
// build failure returns at once with the build's error.
Sim_Proof Sim_ProveDesign(const Tsy_WizData& data, const std::string& module, const Sim_Plan& plan,
                          const Sim_Options& options)
{
    Sim_Proof proof;
    Tsy_HdlNetlist netlist;
    if (!Tsy_BuildHdlNetlist(data, module, netlist, proof.error))
        return proof;
    const std::string verilog = Tsy_WriteVerilog(netlist, {});
    return Sim_ProveNetlist(netlist, verilog, plan, options);
}
