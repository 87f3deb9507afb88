/*
 * Runs each clock arrangement the request allows, collects the plans that succeed and ranks them
 * with Before; the one-DCM and one-PLL arrangements are built here. After each success, Plan
 * tightens the error a later arrangement must beat, unless ties are to be broken. It then calls
 * explain once, guarded by explaining_, so the plans made while explaining explain nothing
 * further. When no arrangement succeeds, each arrangement's reason becomes a problem of the
 * answer.
 */
#include "planner/Tsy_ClockPlanner.h"

#include "planner/Tsy_DcmSearch.h"
#include "planner/Tsy_PlanMath.h"
#include "planner/Tsy_PllSearch.h"

#include <algorithm>
#include <cmath>

namespace PM = Tsy_PlanMath;

namespace {

using Dcm = Tsy_DcmSearch;

std::vector<size_t> identity(size_t n)
{
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    return order;
}

bool allowed(const Tsy_PlanRequest& r, const char* kind)
{
    // "auto" lets every entry run. Otherwise only entries of the asked kind run, so the "auto"
    // conversion entries run only for an "auto" request.
    return r.use == "auto" || r.use == kind;
}


} // namespace

double Tsy_ClockPlanner::ErrorPpm(double achieved, double wanted)
{
    return PM::ErrorPpm(achieved, wanted);
}

bool Tsy_ClockPlanner::PlanOneDcm(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const
{
    // Each performance mode the part has is a setting of its own: the
    // maximum range mode takes lower input clocks.
    const Dcm speed(limits_.dcm, request.inMhz), range(limits_.dcmMaxRange, request.inMhz);
    Dcm::Assignment a, b;
    std::string whyRange;
    const bool bySpeed = speed.Best(request.outputs, a, why);
    // The maximum range mode is tried only when the part has one.
    const bool byRange = limits_.dcmMaxRange.present && range.Best(request.outputs, b, whyRange);
    if (!bySpeed && !byRange)
        return false;
    // The range mode is chosen when it alone works, or when BetterCandidate prefers its error and
    // M over the default mode's. Otherwise the default mode is kept.
    const bool useRange = byRange && (!bySpeed || PM::BetterCandidate(b.worstPpm, b.synth.m, 0, a.worstPpm, a.synth.m, 0));
    plan = Tsy_Plan();
    plan.arrangement = "one DCM";
    plan.wizard = "dcm";
    plan.blocks = 1;
    plan.clocks.resize(request.outputs.size());
    PM::AddSet(plan, "dcm.TESY_ONLY_CLKIN_VALUE=" + PM::NumberText(request.inMhz));
    if (useRange) {
        PM::AddSet(plan, "dcm.DCM_PERFORMANCE_MODE=MAX_RANGE");
        plan.summary.push_back({"dcm performance mode", "MAX_RANGE"});
    }
    const Dcm::Assignment& chosen = useRange ? b : a;
    Dcm::AddToPlan(plan, useRange ? limits_.dcmMaxRange : limits_.dcm, "dcm", chosen, request.outputs,
                   identity(request.outputs.size()), false);
    // A lower synthesizer M ranks as lower jitter.
    plan.jitterRank = chosen.synth.m;
    PM::Finish(plan);
    return true;
}

bool Tsy_ClockPlanner::PlanOnePll(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const
{
    Tsy_PllSearch search(limits_.pll, request.inMhz);
    Tsy_PllSearch::Setting s;
    if (!search.Best(request.outputs, s, why))
        return false;
    plan = Tsy_Plan();
    plan.arrangement = "one PLL";
    plan.wizard = "dcm_pll";
    plan.blocks = 1;
    plan.jitterRank = s.jitterNs;
    plan.vcoStress = s.stress;
    PM::AddSet(plan, "pll.TESY_ONLY_CLKIN1_VALUE=" + PM::NumberText(request.inMhz));
    Tsy_PllSearch::AddToPlan(plan, s, request.outputs);
    PM::Finish(plan);
    return true;
}

bool Tsy_ClockPlanner::Before(const Tsy_Plan& a, const Tsy_Plan& b, double tolerancePpm)
{
    // Fitting the tolerance outranks everything else: a plan within it comes before one outside
    // it, whatever its blocks or error.
    const bool aFits = a.worstPpm <= tolerancePpm, bFits = b.worstPpm <= tolerancePpm;
    if (aFits != bFits)
        return aFits;
    // Among fitting plans, fewer blocks win. With tolerance 10, a one-block plan at 5 ppm comes
    // before a two-block plan at 0 ppm. Among misfits, the error decides first.
    if (aFits && a.blocks != b.blocks)
        return a.blocks < b.blocks;
    // Errors within kExactPpm of each other count as equal and fall through to blocks, jitter rank
    // and VCO stress.
    if (std::fabs(a.worstPpm - b.worstPpm) > PM::kExactPpm)
        return a.worstPpm < b.worstPpm;
    if (a.blocks != b.blocks)
        return a.blocks < b.blocks;
    if (std::fabs(a.jitterRank - b.jitterRank) > 1e-9)
        return a.jitterRank < b.jitterRank;
    return a.vcoStress < b.vcoStress;
}

Tsy_PlanAnswer Tsy_ClockPlanner::Plan(const Tsy_PlanRequest& request) const
{
    Tsy_PlanAnswer answer;
    using Arrangement = bool (Tsy_ClockPlanner::*)(const Tsy_PlanRequest&, Tsy_Plan&, std::string&) const;
    struct Entry {
        const char* kind;
        const char* name;
        Arrangement plan;
    };
    const Entry entries[] = {{"dcm", "one DCM", &Tsy_ClockPlanner::PlanOneDcm},
                             {"pll", "one PLL", &Tsy_ClockPlanner::PlanOnePll},
                             {"dcm", "two cascaded DCMs", &Tsy_ClockPlanner::PlanCascadedDcms},
                             {"auto", "a DCM into a PLL", &Tsy_ClockPlanner::PlanDcmToPll},
                             {"auto", "a PLL into a DCM", &Tsy_ClockPlanner::PlanPllToDcm}};
    std::vector<std::string> whyNot;
    // This is a copy, so its beatPpm can be tightened without changing the caller's request.
    Tsy_PlanRequest asked = request;
    for (const auto& e : entries) {
        if (!allowed(request, e.kind))
            continue;
        Tsy_Plan plan;
        std::string why;
        if ((this->*e.plan)(asked, plan, why)) {
            answer.plans.push_back(plan);
            if (!request.tieBreaks)
                asked.beatPpm = std::min(asked.beatPpm, plan.worstPpm);
        } else {
            whyNot.push_back(std::string(e.name) + ": " + why);
        }
    }
    // stable_sort keeps the entries' order for plans that Before cannot tell apart.
    std::stable_sort(answer.plans.begin(), answer.plans.end(),
                     [&](const Tsy_Plan& a, const Tsy_Plan& b) { return Before(a, b, request.tolerancePpm); });
    if (!explaining_) {
        explaining_ = true;
        explain(request, answer);
        explaining_ = false;
    }
    if (answer.plans.empty())
        for (const auto& w : whyNot)
            answer.problems.push_back({"", w});
    return answer;
}
