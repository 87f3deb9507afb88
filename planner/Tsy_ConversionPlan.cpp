// The two conversion arrangements: a DCM whose one output feeds a PLL that
// makes every wanted clock, and a PLL whose one CLKOUTDCM output feeds a DCM
// that makes them. The clock between the blocks takes every frequency the
// first block can pass on within the second block's input range, and the
// second block is searched for each.

#include "planner/Tsy_ClockPlanner.h"
#include "planner/Tsy_DcmSearch.h"
#include "planner/Tsy_PlanMath.h"
#include "planner/Tsy_PllSearch.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace PM = Tsy_PlanMath;
using Dcm = Tsy_DcmSearch;

namespace {

// One way the first DCM passes a clock on: the pin, and the CLKDV divisor
// or synthesizer setting behind it.
struct DcmLink {
    int pin;
    double mhz;
    double divide;
    Dcm::Synth synth;
};

std::vector<DcmLink> dcmLinks(const Dcm& dcm)
{
    std::vector<DcmLink> links;
    if (dcm.Usable(Dcm::CLK0))
        links.push_back({Dcm::CLK0, dcm.InputMhz(), 0.0, {}});
    if (dcm.Usable(Dcm::CLK2X))
        links.push_back({Dcm::CLK2X, 2.0 * dcm.InputMhz(), 0.0, {}});
    for (const auto& d : dcm.Dividers())
        links.push_back({Dcm::CLKDV, d.mhz, d.divide, {}});
    for (const auto& s : dcm.Synths())
        links.push_back({Dcm::CLKFX, s.mhz, 0.0, s});
    return links;
}

bool betterPll(const Tsy_PllSearch::Setting& a, const Tsy_PllSearch::Setting& b)
{
    return PM::BetterCandidate(a.worstPpm, a.jitterNs, a.stress, b.worstPpm, b.jitterNs, b.stress);
}

} // namespace

bool Tsy_ClockPlanner::PlanDcmToPll(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const
{
    const Dcm dcm(limits_.dcm, request.inMhz);
    why = dcm.InputProblem();
    if (why.empty() && !limits_.pll.present)
        why = "the part has no PLL";
    if (!why.empty())
        return false;
    DcmLink bestLink{};
    Tsy_PllSearch::Setting best;
    bool found = false;
    std::set<double> tried;
    std::string whyPll = "no output of the DCM lies in the PLL's input range";
    for (const DcmLink& link : dcmLinks(dcm)) {
        // The PLL's CLKIN1 range holds for the DCM output it takes.
        if (!limits_.pll.clkin.Contains(link.mhz) || !tried.insert(link.mhz).second)
            continue;
        Tsy_PllSearch pll(limits_.pll, link.mhz);
        Tsy_PllSearch::Setting s;
        if (!pll.Best(request.outputs, s, whyPll))
            continue;
        if (!found || betterPll(s, best)) {
            best = s;
            bestLink = link;
            found = true;
        }
    }
    if (!found) {
        why = whyPll;
        return false;
    }
    plan = Tsy_Plan();
    plan.arrangement = "a DCM into a PLL";
    plan.wizard = "dcm_dcm2pll";
    plan.blocks = 2;
    plan.jitterRank = best.jitterNs;
    plan.vcoStress = best.stress;
    const char* pin = Dcm::PinName(bestLink.pin);
    PM::AddSet(plan, "dcm.TESY_ONLY_CLKIN_VALUE=" + PM::NumberText(request.inMhz));
    PM::AddSet(plan, std::string("dcm.TSY_DCM2PLL_CLKOUT=") + pin);
    plan.summary.push_back({"dcm output into the PLL", pin});
    Dcm::Assignment a;
    a.divide = bestLink.divide;
    a.synth = bestLink.synth;
    Dcm::AddToPlan(plan, limits_.dcm, "dcm", a, {}, {}, true);
    Tsy_PllSearch::AddToPlan(plan, best, request.outputs);
    PM::Finish(plan);
    return true;
}

namespace {

bool dcmTakes(const Tsy_DcmLimits& dcm, double mhz)
{
    return dcm.dllIn[0].Contains(mhz) || dcm.dllIn[1].Contains(mhz) || dcm.dfsIn[0].Contains(mhz) ||
           dcm.dfsIn[1].Contains(mhz);
}

// Every ratio of output to input any DCM output has, by rising value,
// whatever the mode allows: the nearest of them bounds from below the error
// a DCM fed at some frequency can make for a clock.
std::vector<double> dcmRatios(const Tsy_DcmLimits& dcm)
{
    std::vector<double> r = {1.0, 2.0};
    for (double divide : dcm.clkdvDivides)
        if (divide > 0.0)
            r.push_back(1.0 / divide);
    for (int m = dcm.minM; m <= dcm.maxM; ++m)
        for (int d = std::max(dcm.minD, 1); d <= dcm.maxD; ++d)
            r.push_back(double(m) / d);
    std::sort(r.begin(), r.end());
    return r;
}

double nearestPpm(const std::vector<double>& ratios, double finMhz, double wantedMhz)
{
    const auto at = std::lower_bound(ratios.begin(), ratios.end(), wantedMhz / finMhz);
    double best = INFINITY;
    if (at != ratios.end())
        best = std::fabs(PM::ErrorPpm(finMhz * *at, wantedMhz));
    if (at != ratios.begin())
        best = std::min(best, std::fabs(PM::ErrorPpm(finMhz * *(at - 1), wantedMhz)));
    return best;
}

// The least worst error any DCM fed at finMhz could make: a bound that
// spares building the DCMs that cannot beat the best found.
double lowerBoundPpm(const std::vector<double>& ratios, double finMhz, const std::vector<Tsy_WantedClock>& wanted)
{
    double worst = 0.0;
    for (const auto& w : wanted)
        worst = std::max(worst, nearestPpm(ratios, finMhz, w.mhz));
    return worst;
}

// One way the PLL passes a clock on through a CLKOUTDCM output.
struct PllLink {
    int m, d, divide;
    double mhz;
};

std::vector<PllLink> pllLinks(const Tsy_PllLimits& L, double fin, const Tsy_DcmLimits& dcm)
{
    std::vector<PllLink> links;
    std::set<double> seen;
    const Tsy_PllSearch pll(L, fin);
    // The DCM's input clock runs at phase 0 and half duty.
    const auto choices = pll.Choices(Tsy_WantedClock{"", 1.0, 0.0, 0.5});
    for (int d = L.minD; d <= L.maxD; ++d)
        for (int m = L.minM; m <= L.maxM; ++m) {
            const double vco = fin * m / d;
            if (!L.vco.Contains(vco))
                continue;
            for (const auto& c : choices) {
                const double f = vco / c.divide;
                // The DCM's input range holds for the PLL output it takes.
                if (L.out.Contains(f) && dcmTakes(dcm, f) && seen.insert(f).second)
                    links.push_back({m, d, c.divide, f});
            }
        }
    return links;
}

} // namespace

bool Tsy_ClockPlanner::PlanPllToDcm(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const
{
    why = Tsy_PllSearch(limits_.pll, request.inMhz).InputProblem();
    if (why.empty() && !limits_.dcm.present)
        why = "the part has no DCM";
    if (!why.empty())
        return false;
    PllLink bestLink{};
    Dcm::Assignment best;
    bool found = false;
    std::string whyDcm = "no PLL output lies in the DCM's input range";
    const std::vector<double> ratios = dcmRatios(limits_.dcm);
    // The most promising clocks first: once the best found beats a link's
    // bound, it beats every link after it.
    std::vector<std::pair<double, PllLink>> links;
    for (const PllLink& link : pllLinks(limits_.pll, request.inMhz, limits_.dcm))
        links.push_back({lowerBoundPpm(ratios, link.mhz, request.outputs), link});
    std::stable_sort(links.begin(), links.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [bound, link] : links) {
        if (found && bound > best.worstPpm + PM::kExactPpm)
            break;
        const Dcm dcm(limits_.dcm, link.mhz);
        Dcm::Assignment a;
        if (!dcm.Best(request.outputs, a, whyDcm))
            continue;
        if (!found || PM::BetterCandidate(a.worstPpm, a.synth.m, 0, best.worstPpm, best.synth.m, 0)) {
            best = a;
            bestLink = link;
            found = true;
        }
    }
    if (!found) {
        why = whyDcm;
        return false;
    }
    plan = Tsy_Plan();
    plan.arrangement = "a PLL into a DCM";
    plan.wizard = "dcm_pll2dcm";
    plan.blocks = 2;
    plan.jitterRank = best.synth.m;
    plan.clocks.resize(request.outputs.size());
    PM::AddSet(plan, "pll.TESY_ONLY_CLKIN1_VALUE=" + PM::NumberText(request.inMhz));
    PM::AddSet(plan, "pll.CLKFBOUT_MULT=" + std::to_string(bestLink.m));
    PM::AddSet(plan, "pll.DIVCLK_DIVIDE=" + std::to_string(bestLink.d));
    // CLKOUTDCM0 shares the counter of CLKOUT0.
    PM::AddSet(plan, "dcm.TSY_PLL2DCM_CLKOUT=CLKOUTDCM0");
    PM::AddSet(plan, "pll.CLKOUT0_DIVIDE=" + std::to_string(bestLink.divide));
    PM::AddPin(plan, "pll", "CLKOUT0", false);
    plan.summary.push_back({"pll M", std::to_string(bestLink.m)});
    plan.summary.push_back({"pll D", std::to_string(bestLink.d)});
    plan.summary.push_back({"pll VCO", PM::MhzText(request.inMhz * bestLink.m / bestLink.d)});
    plan.summary.push_back({"pll CLKOUTDCM0 divide", std::to_string(bestLink.divide)});
    std::vector<size_t> order(request.outputs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    Dcm::AddToPlan(plan, limits_.dcm, "dcm", best, request.outputs, order, true);
    PM::Finish(plan);
    return true;
}
