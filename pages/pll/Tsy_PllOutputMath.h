#pragma once
// The arithmetic of the PLL output counters: the phases and duty cycles a
// counter can make for its divide value, the output frequency it gives, and
// the estimate of its output jitter. Nothing here reads the design; the
// Output Clock Settings page feeds it the block's values.

#include "port/StringBase.h"

#include <vector>

namespace Tsy_PllOutputMath {

// Phases in degrees, "%3.3f": the negative ones from -360.000 up, then
// 0.000 and the positive ones up to the counter's largest phase. Empty for a
// divide value below 1, which no counter has.
std::vector<StringBase> PhaseList(int divide);

// The duty-cycle limits of a divide value with the counter's longest high or
// low time maxHighLow (O_MAX_HT_LT). When the lowest duty cycle lies above
// the highest the counter cannot divide by that value at all.
struct DutyLimits {
    float lowest = 0;
    float highest = 0;
    float step = 0;
};
// False for a divide value below 1.
bool DutyCycleLimits(int divide, float maxHighLow, DutyLimits& out);
// Duty cycles as fractions, "%3.3f"; empty when the limits hold no value.
std::vector<StringBase> DutyList(int divide, float maxHighLow);

// The highest output frequency of the speed grade and device, and its
// period as the range message shows it. False without a grade, when the
// figures are those of the fastest grade.
bool OutputLimits(const StringBase& grade, const StringBase& device, float& maxFreq, StringBase& minPeriod);
// The lowest output frequency any counter may give, MHz.
constexpr float kLowestOutputMhz = 3.125f;

// VCO = fin x M / D; 0 when any of them is not positive.
float VcoFrequency(float fin, int m, int d);
// The output cell: "%3.3f MHz", or the period "%3.3f ns" for an input
// entered in ns; "0.0 MHz" / "0.0 ns" when there is no frequency.
StringBase OutputText(float vco, int divide, bool ns);
// The frequency in MHz a cell shows; 0 for "0.0" or an unreadable cell.
float FrequencyOfText(const StringBase& text);

// The speed-data constants of the jitter model for one M and bandwidth.
struct JitterConstants {
    float k1 = 0, k2 = 0, k3 = 0, k4 = 0, k5 = 0, k6 = 0, k7 = 0, k12 = 0;
    // False when a constant is missing from the speed data.
    bool complete = false;
};
// The loop's part of the estimate, shared by all outputs.
struct JitterLoop {
    float a = 0, b = 0, c = 0, e = 0, f = 0;
};
enum class JitterFailure { None, NoVco, MissingConstant, BadDivide, OutOfRange };
// The estimate in ns of an output with divide value n, or the reason there is
// none; never a figure that is not finite.
JitterFailure EstimateJitter(const JitterConstants& k, float fin, int m, int d, float refJitterUi, int n, float& out);
// "%3.3f ns", or "no estimate: " and the reason.
StringBase JitterText(JitterFailure failure, float jitter);
// Why there is no figure ("the VCO frequency is 0" ...); empty when there is.
StringBase JitterReason(JitterFailure failure);

} // namespace Tsy_PllOutputMath
