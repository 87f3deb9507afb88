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
    return PM::MhzText(v);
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
                             const Tsy_WantedClock& asked, const Tsy_PlannedClock& got)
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
    Tsy_PlannedClock single;
    if (request.outputs.size() > 1 && nearest(planner, alone(request, asked), single) &&
        std::fabs(single.errorPpm) <= request.tolerancePpm)
        return mhz(got.wantedMhz) + " is made to within " + StringBase::Printf("%.1f", std::fabs(single.errorPpm)).str() +
               " ppm on its own, but no arrangement of this part makes it together with the other outputs" + near;
    return "no setting comes within the tolerance of " + mhz(got.wantedMhz) + near;
}

// What the blocks the request may use offer as phases, for the messages.
std::string phaseOffer(const Tsy_ClockPlanner& planner, const Tsy_PlanRequest& request)
{
    const bool dcm = planner.Limits().dcm.present && request.use != "pll";
    const bool pll = planner.Limits().pll.present && request.use != "dcm";
    std::string dcmText = "a DCM offers 0, 90, 180 and 270 degrees at 50%";
    std::string pllText = "a PLL counter dividing by N steps by 45/N degrees, with duty cycles that depend on N";
    return dcm && pll ? dcmText + "; " + pllText : dcm ? dcmText : pllText;
}

// An output the blocks make at 0 degrees and 50% but not at the phase and
// duty cycle asked; empty when that is not what stands in the way.
std::string phaseOrDutyProblem(const Tsy_ClockPlanner& planner, const Tsy_PlanRequest& request,
                               const Tsy_WantedClock& clock, double errorPpm)
{
    Tsy_WantedClock plain{clock.name, clock.mhz, 0.0, 0.5};
    Tsy_PlannedClock got;
    if (!nearest(planner, alone(request, plain), got) || std::fabs(got.errorPpm) >= std::fabs(errorPpm) ||
        std::fabs(got.errorPpm) > request.tolerancePpm)
        return std::string();
    return "the phase " + degrees(clock.phase) + " with a duty cycle of " +
           StringBase::Printf("%g", clock.duty * 100.0).str() + "% is offered only where " + mhz(clock.mhz) +
           " cannot be made (" + phaseOffer(planner, request) + "); at 0 degrees and 50% it is made to within " +
           StringBase::Printf("%.1f", std::fabs(got.errorPpm)).str() + " ppm.";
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
               "% is on no list of the outputs that make " + mhz(clock.mhz) + " (" + phaseOffer(planner, request) +
               "); the nearest achievable is 50%.";
    std::string text = "the phase " + degrees(clock.phase) + " is on no divider's list for " + mhz(clock.mhz) + " (" +
                       phaseOffer(planner, request) + ")";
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
        const Tsy_Plan& best = answer.plans.front();
        for (size_t i = 0; i < best.clocks.size(); ++i) {
            const Tsy_PlannedClock& c = best.clocks[i];
            if (std::fabs(c.errorPpm) <= request.tolerancePpm)
                continue;
            const Tsy_WantedClock& asked = request.outputs[i];
            const bool plainAsked = PM::SamePhase(PM::NormalPhase(asked.phase), 0.0) && std::fabs(asked.duty - 0.5) < 0.0005;
            std::string text = plainAsked ? std::string() : phaseOrDutyProblem(*this, request, asked, c.errorPpm);
            answer.problems.push_back({c.name, text.empty() ? frequencyProblem(*this, request, asked, c) : text});
        }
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
                                           " outputs of these phases are more than the arrangements can make together "
                                           "(one DCM has nine outputs of fixed phase, one PLL six counters)."});
}
