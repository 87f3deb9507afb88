#include "planner/Tsy_PllSearch.h"

#include "planner/Tsy_PlanMath.h"

#include <algorithm>
#include <cmath>

namespace PM = Tsy_PlanMath;

namespace {

// The list entry equal to the value, if any.
bool onList(const std::vector<double>& list, double value, double& entry)
{
    auto it = std::lower_bound(list.begin(), list.end(), value - 0.0005);
    if (it == list.end() || std::fabs(*it - value) >= 0.0005)
        return false;
    entry = *it;
    return true;
}

} // namespace

Tsy_PllSearch::Tsy_PllSearch(const Tsy_PllLimits& limits, double finMhz) : limits_(limits), fin_(finMhz) {}

std::string Tsy_PllSearch::InputProblem() const
{
    if (!limits_.present)
        return "the part has no PLL";
    if (!limits_.clkin.Contains(fin_))
        return "the input clock lies outside the PLL's input range of " + PM::NumberText(limits_.clkin.min) + " to " +
               PM::NumberText(limits_.clkin.max) + " MHz";
    return std::string();
}

std::vector<Tsy_PllSearch::Choice> Tsy_PllSearch::Choices(const Tsy_WantedClock& wanted) const
{
    std::vector<Choice> out;
    const double phase = PM::NormalPhase(wanted.phase);
    for (int n = limits_.minDivide; n <= limits_.maxDivide && n < static_cast<int>(limits_.phases.size()); ++n) {
        const auto& phases = limits_.phases[static_cast<size_t>(n)];
        double p = 0.0, duty = 0.0;
        // A phase may stand on the list as itself or one turn earlier.
        bool phaseOk = onList(phases, phase, p) || onList(phases, phase - 360.0, p);
        if (phaseOk && onList(limits_.duties[static_cast<size_t>(n)], wanted.duty, duty))
            out.push_back({n, p});
    }
    return out;
}

bool Tsy_PllSearch::bestOutput(const std::vector<Choice>& choices, double vco, double wantedMhz, Output& out) const
{
    // The error falls towards the ideal divide value from either side, so
    // the nearest legal value on each side is all there is to compare.
    const double ideal = vco / wantedMhz;
    const auto above = std::lower_bound(choices.begin(), choices.end(), ideal,
                                        [](const Choice& c, double v) { return c.divide < v; });
    const size_t first = static_cast<size_t>(above - choices.begin());
    bool found = false;
    double bestError = 0.0;
    auto take = [&](size_t i) {
        const double f = vco / choices[i].divide;
        const double e = std::fabs(PM::ErrorPpm(f, wantedMhz));
        if (!found || e < bestError - PM::kExactPpm) {
            out = Output{choices[i].divide, f, choices[i].phase, 0.5, 0.0f};
            bestError = e;
            found = true;
        }
    };
    // From the ideal value outwards the error only grows: the first value
    // in the output range on each side is all there is to compare.
    for (size_t i = first; i < choices.size(); ++i)
        if (limits_.out.Contains(vco / choices[i].divide)) {
            take(i);
            break;
        }
    for (size_t i = first; i-- > 0;)
        if (limits_.out.Contains(vco / choices[i].divide)) {
            take(i);
            break;
        }
    return found;
}

void Tsy_PllSearch::estimateJitter(Setting& s) const
{
    s.jitterNs = 0.0;
    const auto& k = static_cast<size_t>(s.m) < limits_.jitter.size() ? limits_.jitter[static_cast<size_t>(s.m)]
                                                                       : Tsy_PllOutputMath::JitterConstants();
    for (auto& o : s.outputs) {
        float j = 0.0f;
        if (Tsy_PllOutputMath::EstimateJitter(k, static_cast<float>(fin_), s.m, s.d, limits_.refJitterUi, o.divide,
                                               j) == Tsy_PllOutputMath::JitterFailure::None)
            o.jitterNs = j;
        s.jitterNs = std::max(s.jitterNs, static_cast<double>(o.jitterNs));
    }
}

// order: the clocks in the order to try them. The one that misses the bar
// moves to the front, as it is the likeliest to miss it again on the next
// setting, which then costs one clock rather than all.
bool Tsy_PllSearch::tryLoop(const std::vector<Tsy_WantedClock>& wanted, const ChoiceLists& choices, int m, int d,
                            const PM::Bar& bar, std::vector<size_t>& order, Setting& out) const
{
    out.m = m;
    out.d = d;
    out.vco = fin_ * m / d;
    out.stress = out.vco / limits_.vco.max;
    out.worstPpm = 0.0;
    out.outputs.resize(wanted.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        const bool made = bestOutput(choices[i], out.vco, wanted[i].mhz, out.outputs[i]);
        const double error = made ? std::fabs(PM::ErrorPpm(out.outputs[i].mhz, wanted[i].mhz)) : 0.0;
        if (!made || !bar.Passes(error)) {
            std::rotate(order.begin(), order.begin() + static_cast<long>(k), order.begin() + static_cast<long>(k) + 1);
            return false;
        }
        out.outputs[i].duty = wanted[i].duty;
        out.worstPpm = std::max(out.worstPpm, error);
    }
    return true;
}

bool Tsy_PllSearch::ChoicesOf(const std::vector<Tsy_WantedClock>& wanted, ChoiceLists& out, std::string& why) const
{
    out.clear();
    for (const auto& w : wanted) {
        out.push_back(Choices(w));
        if (out.back().empty()) {
            why = "no output counter offers the phase and duty cycle of " + w.name;
            return false;
        }
    }
    return true;
}

bool Tsy_PllSearch::Best(const std::vector<Tsy_WantedClock>& wanted, Setting& out, std::string& why,
                         PM::Bar bar) const
{
    ChoiceLists choices;
    why = InputProblem();
    if (why.empty() && wanted.size() > static_cast<size_t>(kCounters))
        why = "more outputs than one PLL has (6)";
    if (!why.empty() || !ChoicesOf(wanted, choices, why))
        return false;
    return Best(wanted, choices, out, why, bar);
}

bool Tsy_PllSearch::Best(const std::vector<Tsy_WantedClock>& wanted, const ChoiceLists& choices, Setting& out,
                         std::string& why, PM::Bar bar) const
{
    why = InputProblem();
    if (why.empty() && wanted.size() > static_cast<size_t>(kCounters))
        why = "more outputs than one PLL has (6)";
    if (!why.empty())
        return false;
    bool found = false;
    Setting candidate;
    std::vector<size_t> order(wanted.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    for (int d = limits_.minD; d <= limits_.maxD; ++d)
        for (int m = firstM(d), last = lastM(d); m <= last; ++m) {
            if (!limits_.vco.Contains(fin_ * m / d))
                continue;
            // Every clock is held to the best found so far as it is worked
            // out: most settings are given up after their first clock, and
            // the ones that clock would fail again are passed over.
            if (!tryLoop(wanted, choices, m, d, bar, order, candidate)) {
                m = lastToSkip(choices[order.front()], wanted[order.front()].mhz, bar, m, d);
                continue;
            }
            // Jitter only decides between plans of equal error: estimate it
            // for those alone.
            const bool tie = found && std::fabs(candidate.worstPpm - out.worstPpm) <= PM::kExactPpm;
            estimateJitter(candidate);
            if (!tie || PM::BetterCandidate(candidate.worstPpm, candidate.jitterNs, candidate.stress, out.worstPpm,
                                            out.jitterNs, out.stress)) {
                out = candidate;
                found = true;
                bar.ppm = out.worstPpm;
            }
        }
    if (!found)
        why = "no M and D put the VCO in range and every output within the PLL's output range";
    return found;
}

// The M range that can put the VCO in range for D, a step wider on each
// side than the arithmetic says, so that rounding never narrows it.
int Tsy_PllSearch::firstM(int d) const
{
    const double m = std::floor(limits_.vco.min * d / fin_) - 1.0;
    return fin_ > 0.0 && m > limits_.minM ? (m < limits_.maxM ? static_cast<int>(m) : limits_.maxM) : limits_.minM;
}

int Tsy_PllSearch::lastM(int d) const
{
    const double m = std::ceil(limits_.vco.max * d / fin_) + 1.0;
    return fin_ > 0.0 && m < limits_.maxM ? (m > limits_.minM ? static_cast<int>(m) : limits_.minM) : limits_.maxM;
}

// The clock that failed at M can pass the bar again only where the VCO
// comes near enough to one of its counters' multiples of it; the VCO grows
// with M, so every M below the next such multiple fails it too. Leaves M
// as it is when it cannot tell; the last M that surely fails otherwise.
int Tsy_PllSearch::lastToSkip(const std::vector<Choice>& choices, double wantedMhz, const PM::Bar& bar, int m,
                              int d) const
{
    // A hair of room, so that rounding never skips a setting that passes.
    const double room = (bar.ppm + PM::kExactPpm) * 1e-6 * (1.0 + 1e-9) + 1e-12;
    if (!(wantedMhz > 0.0) || !(room < 0.5) || !(fin_ > 0.0))
        return m;
    const double vco = fin_ * m / d;
    // The first counter whose window [n f (1 - room), n f (1 + room)] still
    // reaches beyond this VCO.
    const double divide = vco / (wantedMhz * (1.0 + room));
    const auto next = std::lower_bound(choices.begin(), choices.end(), divide,
                                       [](const Choice& c, double v) { return c.divide < v; });
    if (next == choices.end())
        return limits_.maxM;
    const double firstVco = next->divide * wantedMhz * (1.0 - room);
    // Every M whose VCO lies below the window fails; the one at its floor
    // is tried again, for safety's sake.
    const double lastM = std::floor(firstVco * d / fin_) - 1.0;
    if (!(lastM > m))
        return m;
    return lastM >= limits_.maxM ? limits_.maxM : static_cast<int>(lastM);
}

double Tsy_PllSearch::LeastPpmAlone(const std::vector<Choice>& choices, double wantedMhz) const
{
    const std::vector<double>& ratios = limits_.loopRatios;
    // Zero bounds every error: what the bound cannot know, it leaves open.
    if (ratios.empty() || !(wantedMhz > 0.0) || !(fin_ > 0.0))
        return 0.0;
    // A hair of room at the range edges, so that rounding never makes the
    // bound miss a ratio the search takes.
    const double low = 1.0 - 1e-12, high = 1.0 + 1e-12;
    const double qLow = limits_.vco.min / fin_ * low, qHigh = limits_.vco.max / fin_ * high;
    auto ppm = [&](double mhz) { return std::fabs(PM::ErrorPpm(mhz, wantedMhz)); };
    double least = 1e300;
    for (const Choice& c : choices) {
        const double n = c.divide;
        // A counter whose every output lies on one side of the clock comes
        // no nearer than the VCO's edge over it, nor than the output range.
        if (n * wantedMhz < limits_.vco.min) {
            least = std::min(least, ppm(std::max(limits_.vco.min / n, limits_.out.min)));
            continue;
        }
        if (n * wantedMhz > limits_.vco.max) {
            least = std::min(least, ppm(std::min(limits_.vco.max / n, limits_.out.max)));
            continue;
        }
        const double lo = std::max(qLow, limits_.out.min * n / fin_ * low);
        const double hi = std::min(qHigh, limits_.out.max * n / fin_ * high);
        if (lo > hi)
            continue;
        const auto at = std::lower_bound(ratios.begin(), ratios.end(), std::min(std::max(wantedMhz * n / fin_, lo), hi));
        if (at != ratios.end() && *at <= hi)
            least = std::min(least, ppm(fin_ * *at / n));
        if (at != ratios.begin() && *(at - 1) >= lo)
            least = std::min(least, ppm(fin_ * *(at - 1) / n));
    }
    return least;
}

void Tsy_PllSearch::AddToPlan(Tsy_Plan& plan, const Setting& s, const std::vector<Tsy_WantedClock>& wanted)
{
    PM::AddSet(plan, "pll.CLKFBOUT_MULT=" + std::to_string(s.m));
    PM::AddSet(plan, "pll.DIVCLK_DIVIDE=" + std::to_string(s.d));
    plan.summary.push_back({"pll M", std::to_string(s.m)});
    plan.summary.push_back({"pll D", std::to_string(s.d)});
    plan.summary.push_back({"pll VCO", PM::MhzText(s.vco)});
    for (size_t i = 0; i < wanted.size(); ++i) {
        const auto& w = wanted[i];
        const auto& o = s.outputs[i];
        const std::string pin = "CLKOUT" + std::to_string(i);
        plan.clocks.push_back({w.name, w.mhz, o.mhz, PM::ErrorPpm(o.mhz, w.mhz), o.phase, o.duty, "pll", pin, o.divide});
        PM::AddPin(plan, "pll", pin, true);
        PM::AddSet(plan, "pll." + pin + "_DIVIDE=" + std::to_string(o.divide));
        PM::AddSet(plan, "pll." + pin + "_PHASE=" + StringBase::Printf("%3.3f", o.phase).str());
        PM::AddSet(plan, "pll." + pin + "_DUTY_CYCLE=" + StringBase::Printf("%3.3f", o.duty).str());
        PM::NamePort(plan, "pll", pin, w.name);
        plan.summary.push_back({"pll " + pin + " divide", std::to_string(o.divide)});
    }
    // The default setup turns CLKOUT0 on; a plan without it turns it off.
    if (wanted.empty())
        PM::AddPin(plan, "pll", "CLKOUT0", false);
}
