// Why a request cannot be met, said in the designer's terms, with what
// comes nearest. Every figure here comes from the search itself, run on a
// part of the request, so it names only what the arrangements can make.

#include "planner/Tsy_ClockPlanner.h"
#include "planner/Tsy_PlanMath.h"

#include <cmath>

namespace PM = Tsy_PlanMath;

namespace {

std::string mhz(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", v);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s + " MHz";
}

std::string degrees(double v)
{
    return StringBase::Printf("%g", v).str() + " degrees";
}

Tsy_PlanRequest alone(const Tsy_PlanRequest& request, const Tsy_WantedClock& clock)
{
    Tsy_PlanRequest r = request;
    r.outputs = {clock};
    return r;
}

// The best plan's clock for a request of one clock; false when none.
bool nearest(const Tsy_ClockPlanner& planner, const Tsy_PlanRequest& request, Tsy_PlannedClock& out)
{
    Tsy_PlanAnswer a = planner.Plan(request);
    if (a.plans.empty())
        return false;
    out = a.plans.front().clocks.front();
    return true;
}

std::string frequencyProblem(const Tsy_ClockPlanner& planner, const Tsy_PlanRequest& request,
                             const Tsy_PlannedClock& got)
{
    Tsy_WantedClock probe{got.name, 1e9, 0.0, 0.5};
    Tsy_PlannedClock highest, lowest;
    const bool hasHigh = nearest(planner, alone(request, probe), highest);
    probe.mhz = 1e-9;
    const bool hasLow = nearest(planner, alone(request, probe), lowest);
    const std::string near = "; the nearest achievable is " + mhz(got.mhz) + " (" +
                             StringBase::Printf("%+.1f", got.errorPpm).str() + " ppm).";
    if (hasHigh && got.wantedMhz > highest.mhz)
        return mhz(got.wantedMhz) + " is above the highest output this part and speed grade can make from a " +
               mhz(request.inMhz) + " input (" + mhz(highest.mhz) + ")" + near;
    if (hasLow && got.wantedMhz < lowest.mhz) {
        std::string text = mhz(got.wantedMhz) + " is below the lowest output this part can make from a " +
                           mhz(request.inMhz) + " input (" + mhz(lowest.mhz) + ")";
        const auto& fx = planner.Limits().dcm.outFx[0];
        if (planner.Limits().dcm.present && fx.min > 0.0)
            text += ", and below the frequency synthesizer's minimum of " + mhz(fx.min);
        return text + near;
    }
    return "no setting comes within the tolerance of " + mhz(got.wantedMhz) + near;
}

// One clock the arrangements cannot make even on its own.
std::string placementProblem(const Tsy_ClockPlanner& planner, const Tsy_PlanRequest& request,
                             const Tsy_WantedClock& clock)
{
    Tsy_WantedClock plain = clock;
    plain.phase = 0.0;
    plain.duty = 0.5;
    Tsy_PlannedClock got;
    if (!nearest(planner, alone(request, plain), got))
        return "no arrangement of this part can make " + mhz(clock.mhz) + " from a " + mhz(request.inMhz) + " input.";
    Tsy_WantedClock phaseOnly = plain;
    phaseOnly.phase = clock.phase;
    Tsy_PlannedClock withPhase;
    if (nearest(planner, alone(request, phaseOnly), withPhase))
        return "a duty cycle of " + StringBase::Printf("%g", clock.duty * 100.0).str() +
               "% is on no list of the outputs that make " + mhz(clock.mhz) +
               " (a DCM keeps 50%; a PLL counter's list depends on its divide value); the nearest achievable is 50%.";
    std::string text = "the phase " + degrees(clock.phase) + " is on no divider's list for " + mhz(clock.mhz) +
                       " (a DCM offers 0, 90, 180 and 270 degrees; a PLL counter dividing by N steps by 45/N degrees)";
    if (got.divide > 0)
        return text + "; with the divide value " + std::to_string(got.divide) + " the nearest phases are multiples of " +
               StringBase::Printf("%g", 45.0 / got.divide).str() + " degrees.";
    return text + "; the nearest achievable is " + degrees(std::round(PM::NormalPhase(clock.phase) / 90.0) * 90.0) +
           ".";
}

} // namespace

void Tsy_ClockPlanner::explain(const Tsy_PlanRequest& request, Tsy_PlanAnswer& answer) const
{
    if (!(request.inMhz > 0.0)) {
        answer.problems.push_back({"", "the input clock needs a frequency above 0 MHz."});
        return;
    }
    if (!answer.plans.empty()) {
        for (const auto& c : answer.plans.front().clocks)
            if (std::fabs(c.errorPpm) > request.tolerancePpm)
                answer.problems.push_back({c.name, frequencyProblem(*this, request, c)});
        return;
    }
    bool eachAlone = true;
    for (const auto& clock : request.outputs) {
        if (!Plan(alone(request, clock)).plans.empty())
            continue;
        eachAlone = false;
        answer.problems.push_back({clock.name, placementProblem(*this, request, clock)});
    }
    if (eachAlone && !request.outputs.empty())
        answer.problems.push_back({"", std::to_string(request.outputs.size()) +
                                           " outputs of these phases are more than any arrangement of this part has: "
                                           "one DCM has nine outputs of fixed phase, one PLL six counters."});
}
