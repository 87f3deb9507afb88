#pragma once
// Small shared pieces of the planner's arrangements: error figures, phase
// normalising, the text of a setting, and the comparison of two candidate
// settings of one arrangement.

#include "planner/Tsy_PlanTypes.h"

#include <string>

namespace Tsy_PlanMath {

// Errors below this many ppm are rounding, not a miss: such a plan is exact.
constexpr double kExactPpm = 1e-6;

// Inline: the searches work it out millions of times.
inline double ErrorPpm(double achieved, double wanted)
{
    if (!(wanted > 0.0))
        return achieved == wanted ? 0.0 : 1e12;
    return (achieved - wanted) / wanted * 1e6;
}
// Degrees in [0, 360).
double NormalPhase(double degrees);
bool SamePhase(double a, double b);
// A number as a setting's text: no trailing zeros, enough digits to give the
// same value back ("100", "33.333", "12.288").
std::string NumberText(double v);
// "33.333333 MHz": six decimals at most, no trailing zeros.
std::string MhzText(double mhz);

// Within one arrangement: less worst error, then lower jitter, then lower
// VCO stress.
bool BetterCandidate(double worstA, double jitterA, double stressA, double worstB, double jitterB, double stressB);

// What a candidate must do to be worth keeping: come below ppm, or level
// with it while ties are still decided (by jitter, then VCO stress). A
// search that only needs the least error, or whose best already misses the
// tolerance, stops deciding ties.
struct Bar {
    double ppm = 1e300;
    bool ties = true;
    bool Passes(double worstPpm) const
    {
        return worstPpm < ppm - kExactPpm || (ties && worstPpm <= ppm + kExactPpm);
    }
};

void AddSet(Tsy_Plan& plan, const std::string& text);
void AddPin(Tsy_Plan& plan, const std::string& target, const std::string& pin, bool on);
// The output's port takes the designer's name: its first buffer's output
// signal.
void NamePort(Tsy_Plan& plan, const std::string& target, const std::string& pin, const std::string& name);
void Finish(Tsy_Plan& plan);

} // namespace Tsy_PlanMath
