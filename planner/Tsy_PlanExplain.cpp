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

// The best plan of one clock alone: what the clock can be at all, which is
// all an explanation needs. Only its error counts, so ties are not decided.
class Probe {
public:
    Probe(const Tsy_ClockPlanner& planner, const Tsy_PlanRequest& request) : planner_(planner), request_(request)
    {
        request_.tieBreaks = false;
    }

    const Tsy_ClockPlanner& Planner() const { return planner_; }

    // The best plan's clock; false when none.
    bool Nearest(const Tsy_WantedClock& clock, Tsy_PlannedClock& out) const
    {
        Tsy_PlanRequest r = request_;
        r.outputs = {clock};
        Tsy_PlanAnswer a = planner_.Plan(r);
        if (a.plans.empty())
            return false;
        out = a.plans.front().clocks.front();
        return true;
    }

    // The highest and lowest clock the arrangements make from the input:
    // the same for every output, so worked out once, when first asked.
    bool Highest(Tsy_PlannedClock& out) const { return reach(1e9, high_, out); }
    bool Lowest(Tsy_PlannedClock& out) const { return reach(1e-9, low_, out); }

private:
    struct Reach {
        bool known = false, found = false;
        Tsy_PlannedClock clock;
    };
    bool reach(double mhz, Reach& r, Tsy_PlannedClock& out) const
    {
        if (!r.known) {
            r.found = Nearest(Tsy_WantedClock{"", mhz, 0.0, 0.5}, r.clock);
            r.known = true;
        }
        out = r.clock;
        return r.found;
    }

    const Tsy_ClockPlanner& planner_;
    Tsy_PlanRequest request_;
    mutable Reach high_, low_;
};

std::string frequencyProblem(const Probe& probe, const Tsy_PlanRequest& request, const Tsy_WantedClock& asked,
                             const Tsy_PlannedClock& got)
{
    Tsy_PlannedClock highest, lowest;
    const bool hasHigh = probe.Highest(highest);
    const bool hasLow = probe.Lowest(lowest);
    const std::string near = "; the nearest achievable is " + mhz(got.mhz) + " (" +
                             StringBase::Printf("%+.1f", got.errorPpm).str() + " ppm).";
    if (hasHigh && got.wantedMhz > highest.mhz)
        return mhz(got.wantedMhz) + " is above the highest output this part and speed grade can make from a " +
               mhz(request.inMhz) + " input (" + mhz(highest.mhz) + ")" + near;
    if (hasLow && got.wantedMhz < lowest.mhz) {
        std::string text = mhz(got.wantedMhz) + " is below the lowest output this part can make from a " +
                           mhz(request.inMhz) + " input (" + mhz(lowest.mhz) + ")";
        const auto& fx = probe.Planner().Limits().dcm.outFx[0];
        if (probe.Planner().Limits().dcm.present && fx.min > 0.0)
            text += ", and below the frequency synthesizer's minimum of " + mhz(fx.min);
        return text + near;
    }
    Tsy_PlannedClock single;
    if (request.outputs.size() > 1 && probe.Nearest(asked, single) &&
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
std::string phaseOrDutyProblem(const Probe& probe, const Tsy_PlanRequest& request, const Tsy_WantedClock& clock,
                               double errorPpm)
{
    Tsy_WantedClock plain{clock.name, clock.mhz, 0.0, 0.5};
    Tsy_PlannedClock got;
    if (!probe.Nearest(plain, got) || std::fabs(got.errorPpm) >= std::fabs(errorPpm) ||
        std::fabs(got.errorPpm) > request.tolerancePpm)
        return std::string();
    return "the phase " + degrees(clock.phase) + " with a duty cycle of " +
           StringBase::Printf("%g", clock.duty * 100.0).str() + "% is offered only where " + mhz(clock.mhz) +
           " cannot be made (" + phaseOffer(probe.Planner(), request) + "); at 0 degrees and 50% it is made to within " +
           StringBase::Printf("%.1f", std::fabs(got.errorPpm)).str() + " ppm.";
}

// One clock the arrangements cannot make even on its own.
std::string placementProblem(const Probe& probe, const Tsy_PlanRequest& request, const Tsy_WantedClock& clock)
{
    Tsy_WantedClock plain = clock;
    plain.phase = 0.0;
    plain.duty = 0.5;
    Tsy_PlannedClock got;
    if (!probe.Nearest(plain, got))
        return "no arrangement of this part can make " + mhz(clock.mhz) + " from a " + mhz(request.inMhz) + " input.";
    Tsy_WantedClock phaseOnly = plain;
    phaseOnly.phase = clock.phase;
    Tsy_PlannedClock withPhase;
    if (probe.Nearest(phaseOnly, withPhase))
        return "a duty cycle of " + StringBase::Printf("%g", clock.duty * 100.0).str() +
               "% is on no list of the outputs that make " + mhz(clock.mhz) + " (" +
               phaseOffer(probe.Planner(), request) +
               "); the nearest achievable is 50%.";
    std::string text = "the phase " + degrees(clock.phase) + " is on no divider's list for " + mhz(clock.mhz) + " (" +
                       phaseOffer(probe.Planner(), request) + ")";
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
    const Probe probe(*this, request);
    if (!answer.plans.empty()) {
        const Tsy_Plan& best = answer.plans.front();
        for (size_t i = 0; i < best.clocks.size(); ++i) {
            const Tsy_PlannedClock& c = best.clocks[i];
            if (std::fabs(c.errorPpm) <= request.tolerancePpm)
                continue;
            const Tsy_WantedClock& asked = request.outputs[i];
            const bool plainAsked = PM::SamePhase(PM::NormalPhase(asked.phase), 0.0) && std::fabs(asked.duty - 0.5) < 0.0005;
            std::string text = plainAsked ? std::string() : phaseOrDutyProblem(probe, request, asked, c.errorPpm);
            answer.problems.push_back({c.name, text.empty() ? frequencyProblem(probe, request, asked, c) : text});
        }
        return;
    }
    bool eachAlone = true;
    Tsy_PlannedClock got;
    for (const auto& clock : request.outputs) {
        if (probe.Nearest(clock, got))
            continue;
        eachAlone = false;
        answer.problems.push_back({clock.name, placementProblem(probe, request, clock)});
    }
    if (eachAlone && !request.outputs.empty())
        answer.problems.push_back({"", std::to_string(request.outputs.size()) +
                                           " outputs of these phases are more than the arrangements can make together "
                                           "(one DCM has nine outputs of fixed phase, one PLL six counters)."});
}
