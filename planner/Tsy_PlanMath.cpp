/*
 * Carries out the planner's small helpers: phase folding with a 0.0005-degree match, shortest
 * round-trip number text, MHz text, the three-level candidate order, and appending settings to a
 * plan. Finish takes worstPpm from the clocks, so it must run after they are filled.
 */
#include "planner/Tsy_PlanMath.h"

#include <cmath>
#include <cstdio>

namespace Tsy_PlanMath {

double NormalPhase(double degrees)
{
    // -90 gives -90 from fmod, then 270 after adding 360.
    double p = std::fmod(degrees, 360.0);
    if (p < 0.0)
        p += 360.0;
    // fmod of a value a hair below 360 stays there; call it 0.
    return SamePhase(p, 360.0) ? 0.0 : p;
}

bool SamePhase(double a, double b)
{
    // The lists hold phases to three decimals.
    return std::fabs(a - b) < 0.0005;
}

std::string NumberText(double v)
{
    char text[64];
    // Tries 6 to 17 significant digits and keeps the first text that reads back equal; 0.1 stops
    // at 6 digits, and the 17-digit text stands if none matches.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        double back = 0.0;
        if (std::sscanf(text, "%lf", &back) == 1 && back == v)
            break;
    }
    return text;
}

std::string MhzText(double mhz)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", mhz);
    std::string s = text;
    // 150 prints as "150.000000", which trims to "150"; 33.3333333 gives "33.333333".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s + " MHz";
}

bool BetterCandidate(double worstA, double jitterA, double stressA, double worstB, double jitterB, double stressB)
{
    // Worst errors within kExactPpm count as equal, so jitter decides; jitter within 1e-9 then
    // falls through to stress.
    if (std::fabs(worstA - worstB) > kExactPpm)
        return worstA < worstB;
    if (std::fabs(jitterA - jitterB) > 1e-9)
        return jitterA < jitterB;
    return stressA < stressB;
}

void AddSet(Tsy_Plan& plan, const std::string& text)
{
    plan.settings.push_back({false, text});
}

void AddPin(Tsy_Plan& plan, const std::string& target, const std::string& pin, bool on)
{
    plan.settings.push_back({true, target + "." + pin + (on ? "=on" : "=off")});
}

void NamePort(Tsy_Plan& plan, const std::string& target, const std::string& pin, const std::string& name)
{
    AddSet(plan, target + "." + pin + ".TSY_CLKBUF1_O_SIGNAME=" + name);
}

void Finish(Tsy_Plan& plan)
{
    // Starting from 0 means a plan with no clocks reports 0.
    plan.worstPpm = 0.0;
    for (const auto& c : plan.clocks)
        plan.worstPpm = std::fmax(plan.worstPpm, std::fabs(c.errorPpm));
}

} // namespace Tsy_PlanMath
