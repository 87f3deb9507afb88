// Two cascaded DCMs: one output of the first (CLK0, CLK2X or CLKDV with any
// divisor) drives the second; the wanted clocks are shared between the two
// in every way there is.

#include "planner/Tsy_ClockPlanner.h"
#include "planner/Tsy_DcmSearch.h"
#include "planner/Tsy_PlanMath.h"

#include <algorithm>

namespace PM = Tsy_PlanMath;
using Dcm = Tsy_DcmSearch;

namespace {

// A cascade runs both DCMs in their low frequency modes only.
Tsy_DcmLimits lowModesOnly(const Tsy_DcmLimits& limits)
{
    Tsy_DcmLimits low = limits;
    low.dllIn[1] = low.dfsIn[1] = Tsy_MhzRange();
    return low;
}

struct Link {
    int pin;
    double mhz;
    double divide; // CLKDV only
};

std::vector<Link> linksOf(const Dcm& first, const Tsy_DcmLimits& limits)
{
    std::vector<Link> links;
    // Clocks of another phase only move the second DCM's outputs against
    // the first's; they make no frequency the in-phase ones do not.
    auto offered = [&](const char* name) {
        return std::find(limits.cascadingClocks.begin(), limits.cascadingClocks.end(), name) !=
               limits.cascadingClocks.end();
    };
    if (offered("CLK0") && first.Usable(Dcm::CLK0))
        links.push_back({Dcm::CLK0, first.InputMhz(), 0.0});
    if (offered("CLK2X") && first.Usable(Dcm::CLK2X))
        links.push_back({Dcm::CLK2X, 2.0 * first.InputMhz(), 0.0});
    if (offered("CLKDV"))
        for (const auto& d : first.Dividers())
            links.push_back({Dcm::CLKDV, d.mhz, d.divide});
    return links;
}

std::vector<Tsy_WantedClock> pick(const std::vector<Tsy_WantedClock>& all, const std::vector<size_t>& order)
{
    std::vector<Tsy_WantedClock> out;
    for (size_t i : order)
        out.push_back(all[i]);
    return out;
}

constexpr size_t kMaxCascadeOutputs = 9;

struct Split {
    Link link;
    // The performance modes the two DCMs run in.
    const Tsy_DcmLimits* firstMode = nullptr;
    const Tsy_DcmLimits* secondMode = nullptr;
    std::vector<size_t> order1, order2;
    Dcm::Assignment a1, a2;
    double worst = 0.0;
    double jitter = 0.0;
};


// The first DCM's best for every set of clocks it may keep (bit i clear:
// clock i stays on it), with one pin serving the cascade. It does not depend
// on the link's frequency, so each pin's table serves every divisor.
struct FirstTable {
    std::vector<char> ok;
    std::vector<Dcm::Assignment> best;
};

FirstTable firstTable(const Tsy_PlanRequest& request, const Dcm& first, int reservedPin)
{
    const unsigned masks = 1u << request.outputs.size();
    FirstTable t{std::vector<char>(masks, 0), std::vector<Dcm::Assignment>(masks)};
    std::vector<size_t> order;
    std::string why;
    for (unsigned mask = 1; mask < masks; ++mask) {
        order.clear();
        for (size_t i = 0; i < request.outputs.size(); ++i)
            if (!((mask >> i) & 1u))
                order.push_back(i);
        t.ok[mask] = first.Best(pick(request.outputs, order), t.best[mask], why, 1u << reservedPin);
    }
    return t;
}

// The best way to share the clocks between the DCMs for one link; false
// when no way beats the best found so far.
bool bestSplit(const Tsy_PlanRequest& request, const FirstTable& firstBest, const Link& link,
               const Tsy_DcmLimits& limits, const Split& modes, bool found, Split& best)
{
    const Dcm second(limits, link.mhz);
    // The second DCM keeps its internal feedback: its DLL must take the clock.
    if (!second.Usable(Dcm::CLK0))
        return false;
    const size_t n = request.outputs.size();
    bool better = false;
    std::string why;
    // Every clock on the second DCM at least once: a cascade with nothing
    // behind it is one DCM.
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
        if (!firstBest.ok[mask] || (found && firstBest.best[mask].worstPpm > best.worst + PM::kExactPpm))
            continue;
        Split s = modes;
        s.link = link;
        for (size_t i = 0; i < n; ++i)
            ((mask >> i) & 1u ? s.order2 : s.order1).push_back(i);
        s.a1 = firstBest.best[mask];
        if (!second.Best(pick(request.outputs, s.order2), s.a2, why))
            continue;
        s.worst = std::max(s.a1.worstPpm, s.a2.worstPpm);
        s.jitter = s.a1.synth.m + s.a2.synth.m;
        if (!found || PM::BetterCandidate(s.worst, s.jitter, 0, best.worst, best.jitter, 0)) {
            best = s;
            found = better = true;
        }
    }
    return better;
}

// The synthesizer page holds the second DCM's CLKFX to half the low mode's
// top when the first doubles an input above 50 MHz: the second then runs
// within limits that say so, taken from the same range the page halves.
constexpr double kDoubledInputMhz = 50.0;

bool halvesSecondSynth(const Link& link, double inMhz)
{
    return link.pin == Dcm::CLK2X && inMhz > kDoubledInputMhz;
}

} // namespace

bool Tsy_ClockPlanner::PlanCascadedDcms(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const
{
    // Each DCM runs in the performance mode that suits its own input: a
    // second DCM fed below the default mode's range runs in the maximum
    // range mode.
    const std::vector<const Tsy_DcmLimits*> modes = Dcm::Modes(limits_);
    std::vector<Tsy_DcmLimits> low, lowHalved;
    for (const Tsy_DcmLimits* mode : modes) {
        low.push_back(lowModesOnly(*mode));
        lowHalved.push_back(low.back());
        lowHalved.back().outFx[0].max /= 2.0;
    }
    Split best;
    bool found = false;
    why.clear();
    for (size_t m1 = 0; m1 < modes.size(); ++m1) {
        const Dcm first(low[m1], request.inMhz);
        if (!first.InputProblem().empty()) {
            if (why.empty())
                why = first.InputProblem();
            continue;
        }
        // Every way to share n clocks is 2^n splits: past nine the search
        // would take too long to run as the designer types.
        if (request.outputs.size() > kMaxCascadeOutputs) {
            why = "more outputs than the cascade search takes (" + std::to_string(kMaxCascadeOutputs) + ")";
            return false;
        }
        why.clear();
        std::vector<std::pair<int, FirstTable>> tables;
        for (const Link& link : linksOf(first, low[m1])) {
            auto table = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == link.pin; });
            if (table == tables.end())
                table = tables.insert(tables.end(), {link.pin, firstTable(request, first, link.pin)});
            for (size_t m2 = 0; m2 < modes.size(); ++m2) {
                Split which;
                which.firstMode = modes[m1];
                which.secondMode = modes[m2];
                const Tsy_DcmLimits& second = halvesSecondSynth(link, request.inMhz) ? lowHalved[m2] : low[m2];
                found = bestSplit(request, table->second, link, second, which, found, best) || found;
            }
        }
    }
    if (!found) {
        if (why.empty())
            why = "no output of the first DCM drives a second that makes the clocks asked";
        return false;
    }
    plan = Tsy_Plan();
    plan.arrangement = "two cascaded DCMs";
    plan.wizard = "dcm_cascading";
    plan.blocks = 2;
    plan.jitterRank = best.jitter;
    plan.clocks.resize(request.outputs.size());
    PM::AddSet(plan, "dcm.TESY_ONLY_CLKIN_VALUE=" + PM::NumberText(request.inMhz));
    Dcm::AddMode(plan, limits_, *best.firstMode, "dcm");
    Dcm::AddMode(plan, limits_, *best.secondMode, "dcm2");
    PM::AddSet(plan, std::string("dcm.TESY_ONLY_CASCADING_CLK=") + Dcm::PinName(best.link.pin));
    // The cascading page turns the clock's pin on when the designer leaves
    // it; a batch run never leaves it, so the plan says so itself.
    PM::AddPin(plan, "dcm", Dcm::PinName(best.link.pin), true);
    plan.summary.push_back({"dcm cascading clock", Dcm::PinName(best.link.pin)});
    if (best.link.pin == Dcm::CLKDV)
        best.a1.divide = best.link.divide;
    // Only the divisors' texts are read here, which every mode shares.
    Dcm::AddToPlan(plan, *best.firstMode, "dcm", best.a1, pick(request.outputs, best.order1), best.order1, true);
    // The second DCM of a cascade keeps its internal feedback, so its DLL
    // runs too.
    Dcm::AddToPlan(plan, *best.secondMode, "dcm2", best.a2, pick(request.outputs, best.order2), best.order2, true);
    PM::Finish(plan);
    return true;
}
