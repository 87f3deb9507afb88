/*
 * Turns a Tsy_ClockTable into three outputs: constraint text of create_clock, set_input_jitter and
 * create_generated_clock lines, the "Input clocks" and "Output clocks" text tables, and an
 * indented JSON document. Each public function reads table.inputs and then table.outputs in their
 * stored order. The helpers in the anonymous namespace format single values: fixed and rounded
 * turn non-finite numbers into 0, and figure, orDash and orNull turn unknown values into "-" or
 * JSON null. A generated clock is written only for an output that passes constrained, and its
 * source input is found by port name with inputOf. The functions only read the table and keep no
 * state between calls.
 */
#include "wizard/Tsy_ClockReport.h"

#include "wizard/Tsy_BufferRecords.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

// Formats with the given number of decimals. A NaN or infinite value is written as 0 (0.000 by
// default), so the constraints never carry a non-numeric period.
std::string fixed(double v, int decimals = 3)
{
    return StringBase::Printf("%.*f", decimals, std::isfinite(v) ? v : 0.0).str();
}

// Three decimals, as the pages show them.
double rounded(double v)
{
    // Example: 8.33333 becomes 8333.33, which rounds to 8333 and is stored as 8.333. Non-finite
    // values give 0.
    return std::isfinite(v) ? std::round(v * 1000.0) / 1000.0 : 0.0;
}

std::string portRef(const StringBase& port)
{
    // The braces keep the port name a single literal word for Tcl.
    return "[get_ports {" + port.str() + "}]";
}

const Tsy_InputClockRow* inputOf(const Tsy_ClockTable& table, const StringBase& port)
{
    // Linear search by port name. The first input with that port wins, and nullptr means that no
    // input has that port.
    for (const auto& in : table.inputs)
        if (in.port == port)
            return &in;
    return nullptr;
}

bool near(double a, double b, double scale)
{
    // The tolerance is 1e-6 absolute up to a scale of 1 and relative above it. With scale 20 (a 20
    // ns period), values within 2e-5 count as equal.
    return std::fabs(a - b) <= 1e-6 * (scale > 1.0 ? scale : 1.0);
}

// The waveform options of a generated clock: plain multiply or divide (with
// -invert for a half-period shift) where that says it, else the edges of its
// source it is made of, shifted.
std::string waveformOptions(const Tsy_ClockRelation& r, double sourcePeriod, double duty)
{
    // Generated period = source period x divideBy / multiplyBy. For example, a 10 ns source with
    // multiplyBy 2 and divideBy 1 gives 5 ns. Callers go through constrained, which ensures both
    // factors are positive.
    const double period = sourcePeriod * double(r.divideBy) / double(r.multiplyBy);
    const bool even = near(duty, 0.5, 1.0);
    // A delay of zero or of one whole period puts the rise on a source edge, so both count as no
    // shift.
    const bool onEdge = near(r.delayNs, 0.0, period) || near(r.delayNs, period, period);
    const bool halfway = near(r.delayNs, period / 2.0, period);
    // The short form needs a 50% duty cycle, a shift of none or exactly half a period, and a pure
    // integer ratio. For example, divideBy 4 with a half-period delay gives "-divide_by 4
    // -invert".
    if (even && (onEdge || halfway) && (r.multiplyBy == 1 || r.divideBy == 1)) {
        std::string o = r.multiplyBy == 1 ? "-divide_by " + std::to_string(r.divideBy)
                                          : "-multiply_by " + std::to_string(r.multiplyBy);
        return halfway ? o + " -invert" : o;
    }
    // Otherwise the edges are listed in ns. Period 8, duty 0.25 and delay 2 give {2.000 4.000
    // 10.000}. An on-edge delay counts as 0, so a full-period delay adds no shift.
    const double rise = onEdge ? 0.0 : r.delayNs;
    return "-edges {1 1 1} -edge_shift {" + fixed(rise) + " " + fixed(rise + duty * period) + " " +
           fixed(rise + period) + "}";
}

// A port that carries one clock names it; one that carries several (a
// multiplexer's) names each after its origin, so none depends on the order.
std::string generatedClock(const Tsy_ClockPlanRow& row, const Tsy_InputClockRow& source, bool shared, bool another)
{
    // A shared port's clock name joins port, block and pin. Port clk_out, block DCM_1 and pin CLK0
    // give clk_out_from_DCM_1_CLK0, so the names stay distinct whatever the row order.
    const std::string name = shared ? (row.port + "_from_" + row.block + "_" + row.output).str() : row.port.str();
    std::string line = "create_generated_clock -name {" + name + "} -source " + portRef(source.port) + " ";
    // Every clock after the first on the same port gets -add so it does not replace the earlier
    // one, and -master_clock names the input it follows.
    if (another)
        line += "-add -master_clock {" + source.port.str() + "} ";
    return line + waveformOptions(row.relation, source.periodNs, row.dutyCycle) + " " + portRef(row.port);
}

// An output that reaches a port and whose relation to an input clock is known.
bool constrained(const Tsy_ClockTable& table, const Tsy_ClockPlanRow& row)
{
    // Rows get no generated clock if they have no port, no input of positive period, or a
    // non-positive multiply or divide. This check keeps the dereference in Tsy_ClockConstraints
    // away from null and the division in waveformOptions away from zero.
    const Tsy_InputClockRow* source = inputOf(table, row.relation.sourcePort);
    return !row.port.IsEmpty() && source && source->periodNs > 0.0 && row.relation.multiplyBy > 0 &&
           row.relation.divideBy > 0;
}

StringBase figure(double v, const char* unit)
{
    // Zero, negative and NaN values show as "-", because the comparison is false for all of them.
    return v > 0.0 ? StringBase::Printf("%.3f %s", v, unit) : StringBase("-");
}

StringBase orDash(const StringBase& s)
{
    return s.IsEmpty() ? StringBase("-") : s;
}

StringBase bufferList(const std::vector<StringBase>& buffers)
{
    StringBase text;
    for (const auto& b : buffers)
        text += (text.IsEmpty() ? StringBase() : StringBase(", ")) + Tsy_BufferRecords::ShownName(b);
    return orDash(text);
}

StringBase ratioText(const Tsy_ClockRelation& r)
{
    // Gives, for example, "clk_in x 2/1". A missing source or a non-positive factor shows "-".
    if (r.sourcePort.IsEmpty() || r.multiplyBy <= 0 || r.divideBy <= 0)
        return "-";
    return StringBase::Printf("%s x %ld/%ld", r.sourcePort.c_str(), r.multiplyBy, r.divideBy);
}

nlohmann::json orNull(const StringBase& s)
{
    // Empty text becomes JSON null instead of an empty string.
    return s.IsEmpty() ? nlohmann::json() : nlohmann::json(s.str());
}

nlohmann::json inputJson(const Tsy_InputClockRow& in)
{
    // A negative jitterNs means no input jitter and becomes null; a jitter of zero is kept as 0.
    return {{"port", orNull(in.port)},
            {"block", in.block.str()},
            {"pin", in.pin.str()},
            {"frequency_mhz", rounded(in.frequencyMhz)},
            {"period_ns", rounded(in.periodNs)},
            {"input_jitter_ns", in.jitterNs >= 0.0 ? nlohmann::json(rounded(in.jitterNs)) : nlohmann::json()}};
}

nlohmann::json outputJson(const Tsy_ClockPlanRow& row)
{
    nlohmann::json buffers = nlohmann::json::array();
    for (const auto& b : row.buffers)
        buffers.push_back(b.str());
    // multiply_by and divide_by are null unless a source port is named and multiplyBy is positive.
    // rise_ns is always written.
    const bool related = !row.relation.sourcePort.IsEmpty() && row.relation.multiplyBy > 0;
    return {{"port", orNull(row.port)},
            {"block", row.block.str()},
            {"pin", row.output.str()},
            {"frequency_mhz", rounded(row.frequencyMhz)},
            {"period_ns", rounded(row.periodNs)},
            {"phase_degrees", rounded(row.phaseDegrees)},
            {"duty_cycle", rounded(row.dutyCycle)},
            {"buffers", buffers},
            {"jitter", orNull(row.jitter)},
            {"source", orNull(row.relation.sourcePort)},
            {"multiply_by", related ? nlohmann::json(row.relation.multiplyBy) : nlohmann::json()},
            {"divide_by", related ? nlohmann::json(row.relation.divideBy) : nlohmann::json()},
            {"rise_ns", rounded(row.relation.delayNs)}};
}

} // namespace

std::string Tsy_ClockConstraints(const Tsy_ClockTable& table, const Tsy_ClockReportHead& head)
{
    // The header is two "#" comment lines naming module, part and wizard.
    std::string text = "# " + head.module.str() + ": clocks of part " + head.part.str() + ", made by the '" +
                       head.wizard.str() + "' wizard.\n# Periods in ns; each output clock is generated from the " +
                       "input clock it is derived from.\n";
    for (const auto& in : table.inputs) {
        // Inputs are skipped if they have no port or a period that is zero, negative or NaN; the
        // negated comparison is what catches NaN.
        if (in.port.IsEmpty() || !(in.periodNs > 0.0))
            continue;
        text += "create_clock -name {" + in.port.str() + "} -period " + fixed(in.periodNs) + " " + portRef(in.port) +
                "\n";
        // A negative jitter means none; a jitter of zero is still written.
        if (in.jitterNs >= 0.0)
            text += "set_input_jitter {" + in.port.str() + "} " + fixed(in.jitterNs) + "\n";
    }
    // The first pass counts constrained clocks per port. The second pass then knows, before
    // writing the first clock on a port, whether that port is shared and needs origin-based names.
    std::map<std::string, int> clocksAt;
    for (const auto& row : table.outputs)
        if (constrained(table, row))
            ++clocksAt[row.port.str()];
    std::set<std::string> clocked;
    for (const auto& row : table.outputs) {
        if (!constrained(table, row))
            continue;
        // insert returns false for the second and later rows on a port, and those rows get -add.
        const bool another = !clocked.insert(row.port.str()).second;
        // inputOf cannot return null here, because constrained already made the same lookup
        // succeed.
        text += generatedClock(row, *inputOf(table, row.relation.sourcePort), clocksAt[row.port.str()] > 1, another) +
                "\n";
    }
    return text;
}

std::vector<Tsy_TextTable> Tsy_ClockTextTables(const Tsy_ClockTable& table)
{
    // Each table holds a title, its column heads and rows filled in below; the cells follow the
    // heads in order.
    Tsy_TextTable inputs{"Input clocks", {"Port", "Block", "Pin", "Frequency", "Period", "Input jitter"}, {}};
    for (const auto& in : table.inputs)
        inputs.rows.push_back({orDash(in.port), in.block, in.pin, figure(in.frequencyMhz, "MHz"),
                               figure(in.periodNs, "ns"),
                               in.jitterNs >= 0.0 ? StringBase::Printf("%.3f ns", in.jitterNs) : StringBase("-")});
    Tsy_TextTable outputs{"Output clocks",
                          {"Port", "Block", "Pin", "Frequency", "Period", "Phase", "Duty cycle", "Buffers", "Jitter",
                           "From"},
                          {}};
    for (const auto& row : table.outputs)
        outputs.rows.push_back({orDash(row.port), row.block, row.output, figure(row.frequencyMhz, "MHz"),
                                figure(row.periodNs, "ns"), StringBase::Printf("%.1f deg", row.phaseDegrees),
                                StringBase::Printf("%.1f %%", 100.0 * row.dutyCycle), bufferList(row.buffers),
                                orDash(row.jitter), ratioText(row.relation)});
    return {inputs, outputs};
}

std::string Tsy_ClockReportJson(const Tsy_ClockTable& table, const Tsy_ClockReportHead& head)
{
    // The arrays are created up front, so an empty table still yields "inputs": [] and "outputs":
    // [].
    nlohmann::json doc = {{"module", head.module.str()},
                          {"part", head.part.str()},
                          {"wizard", head.wizard.str()},
                          {"inputs", nlohmann::json::array()},
                          {"outputs", nlohmann::json::array()}};
    for (const auto& in : table.inputs)
        doc["inputs"].push_back(inputJson(in));
    for (const auto& row : table.outputs)
        doc["outputs"].push_back(outputJson(row));
    // Two-space indent, with a trailing newline.
    return doc.dump(2) + "\n";
}
