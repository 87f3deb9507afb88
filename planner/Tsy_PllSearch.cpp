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

bool Tsy_PllSearch::tryLoop(const std::vector<Tsy_WantedClock>& wanted,
                            const std::vector<std::vector<Choice>>& choices, int m, int d, Setting& out) const
{
    out.m = m;
    out.d = d;
    out.vco = fin_ * m / d;
    out.stress = out.vco / limits_.vco.max;
    out.worstPpm = 0.0;
    out.outputs.resize(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (!bestOutput(choices[i], out.vco, wanted[i].mhz, out.outputs[i]))
            return false;
        out.outputs[i].duty = wanted[i].duty;
        out.worstPpm = std::max(out.worstPpm, std::fabs(PM::ErrorPpm(out.outputs[i].mhz, wanted[i].mhz)));
    }
    return true;
}

bool Tsy_PllSearch::Best(const std::vector<Tsy_WantedClock>& wanted, Setting& out, std::string& why) const
{
    why = InputProblem();
    if (!why.empty())
        return false;
    if (wanted.size() > static_cast<size_t>(kCounters)) {
        why = "more outputs than one PLL has (6)";
        return false;
    }
    std::vector<std::vector<Choice>> choices;
    for (const auto& w : wanted) {
        choices.push_back(Choices(w));
        if (choices.back().empty()) {
            why = "no output counter offers the phase and duty cycle of " + w.name;
            return false;
        }
    }
    bool found = false;
    Setting candidate;
    for (int d = limits_.minD; d <= limits_.maxD; ++d)
        for (int m = limits_.minM; m <= limits_.maxM; ++m) {
            if (!limits_.vco.Contains(fin_ * m / d) || !tryLoop(wanted, choices, m, d, candidate))
                continue;
            // Jitter only decides between plans of equal error: estimate it
            // for those alone.
            const bool tie = found && std::fabs(candidate.worstPpm - out.worstPpm) <= PM::kExactPpm;
            if (tie)
                estimateJitter(candidate);
            if (!found || (tie ? PM::BetterCandidate(candidate.worstPpm, candidate.jitterNs, candidate.stress,
                                                     out.worstPpm, out.jitterNs, out.stress)
                               : candidate.worstPpm < out.worstPpm)) {
                if (!tie)
                    estimateJitter(candidate);
                out = candidate;
                found = true;
            }
        }
    if (!found)
        why = "no M and D put the VCO in range and every output within the PLL's output range";
    return found;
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
