#include "sim/Sim_PlanOfReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Json = nlohmann::json;

std::string text(const Json& row, const char* key)
{
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double number(const Json& row, const char* key, double otherwise = 0.0)
{
    auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : otherwise;
}

// The report rounds periods to the picosecond, which is exact for input
// periods as the pages store them; frequencies are rounded coarser.
double frequencyOf(const Json& row)
{
    const double period = number(row, "period_ns");
    return period > 0.0 ? 1000.0 / period : number(row, "frequency_mhz");
}

void readInputs(const Json& inputs, Sim_Plan& plan)
{
    for (const Json& in : inputs) {
        const std::string port = text(in, "port");
        const bool known = std::any_of(plan.inputs.begin(), plan.inputs.end(),
                                       [&](const Sim_InputClock& c) { return c.port == port; });
        if (!port.empty() && !known)
            plan.inputs.push_back({port, "", frequencyOf(in)});
    }
}

// An output whose ratio to its source is known takes its frequency from
// it, free of the report's rounding.
double outputFrequency(const Json& row, const Sim_Plan& plan, const std::string& source)
{
    const double multiply = number(row, "multiply_by"), divide = number(row, "divide_by");
    for (const Sim_InputClock& c : plan.inputs)
        if (c.port == source && multiply > 0.0 && divide > 0.0)
            return c.frequencyMhz * multiply / divide;
    return frequencyOf(row);
}

// The phase column is against the block's own input; against the source
// port it is the rising edge's delay, which also carries the shift of a
// clock another block hands on (a PLL filtering the DCM's CLK90 runs 90
// degrees of the DCM's input late).
double phaseAgainstSource(const Json& row, const Sim_OutputClock& c)
{
    const double rise = number(row, "rise_ns", -1.0);
    if (c.source.empty() || rise < 0.0 || !(c.frequencyMhz > 0.0))
        return number(row, "phase_degrees");
    const double degrees = std::fmod(rise * c.frequencyMhz * 360.0 / 1000.0, 360.0);
    return degrees > 180.0 ? degrees - 360.0 : degrees;
}

void readOutputs(const Json& outputs, Sim_Plan& plan)
{
    for (const Json& row : outputs) {
        Sim_OutputClock c;
        c.port = text(row, "port");
        if (c.port.empty())
            continue;
        c.source = text(row, "source");
        c.frequencyMhz = outputFrequency(row, plan, c.source);
        c.phaseDegrees = phaseAgainstSource(row, c);
        const double duty = number(row, "duty_cycle", -1.0);
        if (duty >= 0.0) {
            c.dutyPercent = 100.0 * duty;
            // The report gives it to three decimals.
            c.dutyRoundingPercent = 0.05;
        }
        plan.outputs.push_back(c);
    }
}

} // namespace

bool Sim_PlanOfReport(const std::string& reportJson, Sim_Plan& plan, std::string& error)
{
    const Json doc = Json::parse(reportJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("inputs") || !doc.contains("outputs")
        || !doc["inputs"].is_array() || !doc["outputs"].is_array()) {
        error = "the wizard gives no clock table for this design";
        return false;
    }
    plan = Sim_Plan();
    readInputs(doc["inputs"], plan);
    readOutputs(doc["outputs"], plan);
    if (plan.inputs.empty() || plan.outputs.empty()) {
        error = "the design's clock table lists no input and output clock ports to simulate";
        return false;
    }
    return true;
}
