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
#include <functional>
#include <numeric>
#include <set>

namespace PM = Tsy_PlanMath;
using Dcm = Tsy_DcmSearch;

namespace {

// One way the first DCM passes a clock on: the pin, the CLKDV divisor or
// synthesizer setting behind it, and the performance mode it runs in.
struct DcmLink {
    int pin;
    double mhz;
    double divide;
    Dcm::Synth synth;
    const Tsy_DcmLimits* mode;
};

void addLinks(const Dcm& dcm, const Tsy_DcmLimits* mode, std::vector<DcmLink>& links)
{
    if (dcm.Usable(Dcm::CLK0))
        links.push_back({Dcm::CLK0, dcm.InputMhz(), 0.0, {}, mode});
    if (dcm.Usable(Dcm::CLK2X))
        links.push_back({Dcm::CLK2X, 2.0 * dcm.InputMhz(), 0.0, {}, mode});
    for (const auto& d : dcm.Dividers())
        links.push_back({Dcm::CLKDV, d.mhz, d.divide, {}, mode});
    for (const auto& s : dcm.Synths())
        links.push_back({Dcm::CLKFX, s.mhz, 0.0, s, mode});
}

bool betterPll(const Tsy_PllSearch::Setting& a, const Tsy_PllSearch::Setting& b)
{
    return PM::BetterCandidate(a.worstPpm, a.jitterNs, a.stress, b.worstPpm, b.jitterNs, b.stress);
}

const char* const kNothingBetter = "an arrangement already makes every clock exactly";

// How far beyond the best found a branch is still worth searching: equal
// errors are decided by jitter while the best is a plan that could be
// written; a plan beyond the tolerance is only there to be explained.
PM::Bar barOf(const Tsy_PlanRequest& request, bool found, double bestPpm)
{
    PM::Bar bar;
    if (!request.tieBreaks)
        bar = PM::Bar{request.beatPpm, false};
    if (found) {
        bar.ppm = bestPpm;
        bar.ties = request.tieBreaks && bestPpm <= request.tolerancePpm;
    }
    return bar;
}

} // namespace

bool Tsy_ClockPlanner::PlanDcmToPll(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const
{
    std::vector<DcmLink> passed;
    for (const Tsy_DcmLimits* mode : Dcm::Modes(limits_)) {
        const Dcm dcm(*mode, request.inMhz);
        if (mode == &limits_.dcm)
            why = dcm.InputProblem();
        else if (dcm.InputProblem().empty())
            why.clear();
        addLinks(dcm, mode, passed);
    }
    if (why.empty() && !limits_.pll.present)
        why = "the part has no PLL";
    Tsy_PllSearch::ChoiceLists choices;
    if (why.empty() && request.outputs.size() > static_cast<size_t>(Tsy_PllSearch::kCounters))
        why = "more outputs than one PLL has (6)";
    // The counters' lists are the part's, whatever clock the PLL takes.
    if (!why.empty() || !Tsy_PllSearch(limits_.pll, request.inMhz).ChoicesOf(request.outputs, choices, why))
        return false;
    if (!barOf(request, false, 0.0).Passes(0.0)) {
        why = kNothingBetter;
        return false;
    }
    // Each clock the DCM can pass on, with the least worst error any PLL
    // setting could make from it; searched from the most promising on, so
    // that once the best found beats a clock's bound it beats every clock
    // after it.
    std::vector<std::pair<double, DcmLink>> links;
    std::set<double> seen;
    for (const DcmLink& link : passed) {
        // The PLL's CLKIN1 range holds for the DCM output it takes.
        if (!limits_.pll.clkin.Contains(link.mhz) || !seen.insert(link.mhz).second)
            continue;
        const Tsy_PllSearch pll(limits_.pll, link.mhz);
        double bound = 0.0;
        for (size_t i = 0; i < choices.size(); ++i)
            bound = std::max(bound, pll.LeastPpmAlone(choices[i], request.outputs[i].mhz));
        links.push_back({bound, link});
    }
    std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    DcmLink bestLink{};
    Tsy_PllSearch::Setting best;
    bool found = false;
    std::string whyPll = "no output of the DCM lies in the PLL's input range";
    for (const auto& [bound, link] : links) {
        const PM::Bar bar = barOf(request, found, best.worstPpm);
        if (!bar.Passes(bound))
            break;
        Tsy_PllSearch::Setting s;
        if (!Tsy_PllSearch(limits_.pll, link.mhz).Best(request.outputs, choices, s, whyPll, bar))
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
    Dcm::AddMode(plan, limits_, *bestLink.mode, "dcm");
    plan.summary.push_back({"dcm output into the PLL", pin});
    Dcm::Assignment a;
    a.divide = bestLink.divide;
    a.synth = bestLink.synth;
    Dcm::AddToPlan(plan, *bestLink.mode, "dcm", a, {}, {}, true);
    Tsy_PllSearch::AddToPlan(plan, best, request.outputs);
    PM::Finish(plan);
    return true;
}

namespace {

bool dcmTakes(const std::vector<const Tsy_DcmLimits*>& modes, double mhz)
{
    for (const Tsy_DcmLimits* dcm : modes)
        if (dcm->dllIn[0].Contains(mhz) || dcm->dllIn[1].Contains(mhz) || dcm->dfsIn[0].Contains(mhz) ||
            dcm->dfsIn[1].Contains(mhz))
            return true;
    return false;
}

// What any DCM of the part makes of its input, in any mode, as ratios of
// output to input by rising value: the DLL's (CLK0, CLK2X, CLKDV) and the
// synthesizer's, with the span the synthesizer's outputs stay in.
struct DcmReach {
    std::vector<double> dll, fx;
    Tsy_MhzRange fxSpan{1e300, 0.0};
};

DcmReach dcmReach(const std::vector<const Tsy_DcmLimits*>& modes)
{
    DcmReach r;
    const Tsy_DcmLimits& dcm = *modes.front();
    r.dll = {1.0, 2.0};
    for (double divide : dcm.clkdvDivides)
        if (divide > 0.0)
            r.dll.push_back(1.0 / divide);
    for (int m = dcm.minM; m <= dcm.maxM; ++m)
        for (int d = std::max(dcm.minD, 1); d <= dcm.maxD; ++d)
            r.fx.push_back(double(m) / d);
    std::sort(r.dll.begin(), r.dll.end());
    std::sort(r.fx.begin(), r.fx.end());
    for (const Tsy_DcmLimits* mode : modes)
        for (const Tsy_MhzRange& out : mode->outFx)
            if (out.min > 0.0 && out.max >= out.min) {
                r.fxSpan.min = std::min(r.fxSpan.min, out.min);
                r.fxSpan.max = std::max(r.fxSpan.max, out.max);
            }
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

double outsidePpm(const Tsy_MhzRange& span, double wantedMhz)
{
    if (wantedMhz < span.min)
        return std::fabs(PM::ErrorPpm(span.min, wantedMhz));
    if (wantedMhz > span.max)
        return std::fabs(PM::ErrorPpm(span.max, wantedMhz));
    return 0.0;
}

// The least worst error any DCM fed at finMhz could make, in either mode: a
// bound that spares building the DCMs that cannot beat the best found. The
// DLL's outputs count only where a DLL takes the clock, the synthesizer's
// only where a synthesizer does, and within the span of its outputs.
// The wanted clocks as the bound sees them, worked out once per request.
struct BoundClocks {
    struct Clock {
        double mhz;
        bool quarter;  // 90 or 270 degrees: CLK90 or CLK270 alone
        bool sharable; // 0 or 180 degrees: a free pin may take it
    };
    std::vector<Clock> clocks;
    size_t atZero = 0, atHalf = 0;
};

BoundClocks boundClocks(const std::vector<Tsy_WantedClock>& wanted)
{
    BoundClocks b;
    for (const auto& w : wanted) {
        const double phase = PM::NormalPhase(w.phase);
        const bool zero = PM::SamePhase(phase, 0), half = PM::SamePhase(phase, 180);
        b.atZero += zero;
        b.atHalf += half;
        b.clocks.push_back({w.mhz, PM::SamePhase(phase, 90) || PM::SamePhase(phase, 270), zero || half});
    }
    return b;
}

double lowerBoundPpm(const DcmReach& reach, const std::vector<const Tsy_DcmLimits*>& modes, double finMhz,
                     const BoundClocks& wanted)
{
    bool dll = false, dfs = false;
    for (const Tsy_DcmLimits* mode : modes)
        for (int i = 0; i < 2; ++i) {
            dll = dll || mode->dllIn[i].Contains(finMhz);
            dfs = dfs || mode->dfsIn[i].Contains(finMhz);
        }
    double worst = 0.0;
    // The pins of fixed ratio (CLK0 and CLK2X with their shifted twins) can
    // serve any number of clocks; CLKDV and CLKFX one frequency each, CLKDV
    // and CLKFX at phase 0, CLKFX180 at 180. The clocks the fixed pins miss
    // most are the ones those few pins must take: past them, the fixed
    // pins' error stands.
    double fixedMiss[Dcm::PinCount];
    size_t misses = 0;
    for (const auto& w : wanted.clocks) {
        double least = INFINITY;
        if (dll)
            least = nearestPpm(reach.dll, finMhz, w.mhz);
        if (dfs && reach.fxSpan.max >= reach.fxSpan.min)
            least = std::min(least, std::max(outsidePpm(reach.fxSpan, w.mhz), nearestPpm(reach.fx, finMhz, w.mhz)));
        worst = std::max(worst, least);
        const double once = std::fabs(PM::ErrorPpm(finMhz, w.mhz));
        const double fixed = !dll ? INFINITY : w.quarter ? once : std::min(once, std::fabs(PM::ErrorPpm(2 * finMhz, w.mhz)));
        if (w.sharable && misses < Dcm::PinCount)
            fixedMiss[misses++] = fixed;
        else if (!w.sharable)
            worst = std::max(worst, fixed);
    }
    const size_t free = std::min<size_t>(wanted.atZero, dll ? 2 : 1) + std::min<size_t>(wanted.atHalf, 1);
    if (misses > free) {
        std::nth_element(fixedMiss, fixedMiss + free, fixedMiss + misses, std::greater<double>());
        worst = std::max(worst, fixedMiss[free]);
    }
    return worst;
}

// One way the PLL passes a clock on through a CLKOUTDCM output.
struct PllLink {
    int m, d, divide;
    double mhz;
};

std::vector<PllLink> pllLinks(const Tsy_PllLimits& L, double fin, const std::vector<const Tsy_DcmLimits*>& modes)
{
    std::vector<PllLink> links;
    const Tsy_PllSearch pll(L, fin);
    // The DCM's input clock runs at phase 0 and half duty.
    const auto choices = pll.Choices(Tsy_WantedClock{"", 1.0, 0.0, 0.5});
    for (int d = L.minD; d <= L.maxD; ++d)
        for (int m = L.minM; m <= L.maxM; ++m) {
            const double vco = fin * m / d;
            // A fraction that reduces gives the VCO its lowest terms gave
            // already, as they come first.
            if (std::gcd(m, d) != 1 || !L.vco.Contains(vco))
                continue;
            for (const auto& c : choices) {
                const double f = vco / c.divide;
                // The DCM's input range holds for the PLL output it takes.
                if (L.out.Contains(f) && dcmTakes(modes, f))
                    links.push_back({m, d, c.divide, f});
            }
        }
    // Each frequency once, with the first setting that makes it, in the
    // order they were found.
    std::vector<size_t> order(links.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return links[a].mhz < links[b].mhz; });
    order.erase(std::unique(order.begin(), order.end(), [&](size_t a, size_t b) { return links[a].mhz == links[b].mhz; }),
                order.end());
    std::sort(order.begin(), order.end());
    std::vector<PllLink> unique;
    unique.reserve(order.size());
    for (size_t i : order)
        unique.push_back(links[i]);
    return unique;
}

} // namespace

struct Tsy_ClockPlanner::PllLinks {
    double finMhz = 0.0;
    std::vector<PllLink> links;
};

bool Tsy_ClockPlanner::PlanPllToDcm(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const
{
    why = Tsy_PllSearch(limits_.pll, request.inMhz).InputProblem();
    if (why.empty() && !limits_.dcm.present)
        why = "the part has no DCM";
    // Which pins can take which clocks does not hang on the frequency:
    // when no DCM can place them, none of the PLL's clocks is worth a try.
    if (why.empty() && request.outputs.size() > static_cast<size_t>(Dcm::PinCount))
        why = "more outputs than one DCM has (9)";
    if (why.empty() && !Dcm::Placeable(request.outputs))
        why = Dcm::kNoPlacement;
    if (why.empty() && !barOf(request, false, 0.0).Passes(0.0))
        why = kNothingBetter;
    if (!why.empty())
        return false;
    PllLink bestLink{};
    const Tsy_DcmLimits* bestMode = &limits_.dcm;
    Dcm::Assignment best;
    bool found = false;
    std::string whyDcm = "no PLL output lies in the DCM's input range";
    // The most promising clocks first: once the best found beats a link's
    // bound, it beats every link after it.
    const std::vector<const Tsy_DcmLimits*> modes = Dcm::Modes(limits_);
    const DcmReach reach = dcmReach(modes);
    struct Ranked {
        double bound;
        size_t order; // equal bounds in the order the links were found
        PllLink link;
    };
    std::vector<Ranked> links;
    if (!pllLinks_ || pllLinks_->finMhz != request.inMhz)
        pllLinks_ = std::make_shared<PllLinks>(PllLinks{request.inMhz, pllLinks(limits_.pll, request.inMhz, modes)});
    const BoundClocks clocks = boundClocks(request.outputs);
    for (const PllLink& link : pllLinks_->links)
        links.push_back({lowerBoundPpm(reach, modes, link.mhz, clocks), links.size(), link});
    // A heap rather than a sort: most links are never taken from it.
    const auto later = [](const Ranked& a, const Ranked& b) {
        return a.bound > b.bound || (a.bound == b.bound && a.order > b.order);
    };
    std::make_heap(links.begin(), links.end(), later);
    for (auto end = links.end(); end != links.begin(); --end) {
        std::pop_heap(links.begin(), end, later);
        const Ranked& ranked = *(end - 1);
        const PM::Bar bar = barOf(request, found, best.worstPpm);
        if (!bar.Passes(ranked.bound))
            break;
        for (const Tsy_DcmLimits* mode : modes) {
            const Dcm dcm(*mode, ranked.link.mhz);
            Dcm::Assignment a;
            if (!dcm.Best(request.outputs, a, whyDcm, 0, bar))
                continue;
            if (!found || PM::BetterCandidate(a.worstPpm, a.synth.m, 0, best.worstPpm, best.synth.m, 0)) {
                best = a;
                bestLink = ranked.link;
                bestMode = mode;
                found = true;
            }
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
    Dcm::AddMode(plan, limits_, *bestMode, "dcm");
    PM::AddSet(plan, "pll.CLKOUT0_DIVIDE=" + std::to_string(bestLink.divide));
    PM::AddPin(plan, "pll", "CLKOUT0", false);
    plan.summary.push_back({"pll M", std::to_string(bestLink.m)});
    plan.summary.push_back({"pll D", std::to_string(bestLink.d)});
    plan.summary.push_back({"pll VCO", PM::MhzText(request.inMhz * bestLink.m / bestLink.d)});
    plan.summary.push_back({"pll CLKOUTDCM0 divide", std::to_string(bestLink.divide)});
    std::vector<size_t> order(request.outputs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    Dcm::AddToPlan(plan, *bestMode, "dcm", best, request.outputs, order, true);
    PM::Finish(plan);
    return true;
}
