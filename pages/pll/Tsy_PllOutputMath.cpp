/*
 * Pure functions that turn a PLL counter's divide value and clock figures into the lists and texts
 * the output page shows. Phase and duty-cycle lists are walked in even steps and formatted
 * "%3.3f". Output text is converted to and from MHz or ns. A jitter estimate is computed from
 * speed-data constants. Limits are compared after the same rounding the lists display, so a bound
 * falls on the figure the designer sees.
 */
#include "pages/pll/Tsy_PllOutputMath.h"

#include "port/UtStr.h"

#include <algorithm>
#include <cmath>

namespace Tsy_PllOutputMath {

namespace {

// A value as the lists show it, read back: the lists compare what the
// designer sees, not the unrounded figure.
double rounded(double v)
{
    double out = 0;
    // Printing and then parsing gives back exactly the figure shown: 45.0004 prints as "45.000"
    // and reads back as 45.0.
    UT_STR::ParseDouble(StringBase::Printf("%3.3f", v), out);
    return out;
}

StringBase shown(double v)
{
    StringBase text = StringBase::Printf("%3.3f", v);
    // A tiny negative value such as -0.0001 prints as "-0.000", so it is replaced with "0.000".
    return text == "-0.000" ? StringBase("0.000") : text;
}

// A counter of eight phase taps and 64 steps of the VCO reaches no further
// than 63 7/8 VCO periods.
constexpr double kLongestDelayInVcoPeriods = 63.0 + 7.0 / 8.0;

// The devices whose PLL outputs reach the higher figure of their grade.
const char* const kFastDevices[] = {"da1", "da1e", "da2", "da2e", "da3", "da3e", "da4", "da4e", "db1e", "db2e"};

} // namespace

bool OutputLimits(const StringBase& grade, const StringBase& device, float& maxFreq, StringBase& minPeriod)
{
    bool fast = false;
    for (const char* d : kFastDevices)
        fast = fast || device.EqualsNoCase(d);
    if (grade == "-1") {
        maxFreq = fast ? 600.0f : 450.0f;
        minPeriod = fast ? "1.666" : "2.222";
    } else if (grade == "-2") {
        maxFreq = fast ? 650.0f : 500.0f;
        minPeriod = fast ? "1.538" : "2.0";
    } else {
        maxFreq = fast ? 710.0f : 550.0f;
        minPeriod = fast ? "1.408" : "1.818";
    }
    return !grade.IsEmpty();
}

std::vector<StringBase> PhaseList(int divide)
{
    std::vector<StringBase> negative, positive;
    if (divide < 1)
        return positive;
    // A counter moves in eighths of a VCO period, so one step is 360 / (8 x divide) degrees.
    // Divide 4 gives steps of 11.25 degrees.
    const double step = 360.0 / (8.0 * divide);
    // For divide 64 and above the longest delay is less than one output period, so the phases stop
    // short of 360. Divide 100 gives 360 x 63.875 / 100 = 229.95.
    const double largest = rounded(std::min(360.0, 360.0 * kLongestDelayInVcoPeriods / divide));
    // Either limit is reached within 8 x 64 steps; the bound keeps rounding
    // from ever stretching the walk.
    const int lastStep = 8 * 64;
    for (int i = 0; i <= lastStep; ++i) {
        const double p = rounded(i * step);
        if (p > largest)
            break;
        positive.push_back(shown(p));
        // Only phases below 360 get a negative twin, p - 360. So p = 0 adds -360.000, and p = 360
        // adds no second 0.000.
        if (p < 360.0)
            negative.push_back(shown(p - 360.0));
    }
    // Negatives come first in rising order, then 0.000 and upward, giving one sorted list.
    std::vector<StringBase> list(negative.begin(), negative.end());
    list.insert(list.end(), positive.begin(), positive.end());
    return list;
}

bool DutyCycleLimits(int divide, float maxHighLow, DutyLimits& out)
{
    if (divide < 1)
        return false;
    const float n = static_cast<float>(divide);
    if (divide == 1) {
        out = {0.5f, 0.5f, 0.5f};
        return true;
    }
    // Here one half must last at least n - maxHighLow cycles. With n = 100 and maxHighLow = 64,
    // lowest is 0.36 and highest is 64.5 / 100 = 0.645.
    if (n > maxHighLow) {
        out.lowest = (n - maxHighLow) / n;
        out.highest = (maxHighLow + 0.5f) / n;
    } else {
        out.lowest = 1.0f / n;
        out.highest = (n - 0.5f) / n;
    }
    out.highest = std::min(out.highest, 1.0f);
    // Duty moves in half output cycles. Divide 4 gives step 0.125 and the values 0.250 to 0.875.
    out.step = 0.5f / n;
    return true;
}

std::vector<StringBase> DutyList(int divide, float maxHighLow)
{
    std::vector<StringBase> list;
    DutyLimits limits;
    if (!DutyCycleLimits(divide, maxHighLow, limits))
        return list;
    if (divide == 1) {
        list.push_back("0.500");
        return list;
    }
    // Counted in steps rather than summed, so that the highest value is not
    // lost to a rounding error of the sum; a step is at most one half.
    const double tolerance = 1e-6;
    for (int i = 0;; ++i) {
        const double d = static_cast<double>(limits.lowest) + i * static_cast<double>(limits.step);
        // Going from lowest to at most 1.0 takes no more than 2 x divide steps of 0.5/divide, so
        // the i guard only bounds the loop. When lowest lies above highest, the list stays empty.
        if (d > limits.highest + tolerance || i > 2LL * divide)
            break;
        list.push_back(shown(d));
    }
    return list;
}

float VcoFrequency(float fin, int m, int d)
{
    // The negated comparison also rejects a NaN input.
    if (!(fin > 0.0f) || m < 1 || d < 1)
        return 0.0f;
    const float vco = fin * static_cast<float>(m) / static_cast<float>(d);
    // A product that overflows to infinity is returned as 0, the same as no VCO.
    return std::isfinite(vco) ? vco : 0.0f;
}

StringBase OutputText(float vco, int divide, bool ns)
{
    const char* unit = ns ? "ns" : "MHz";
    if (!(vco > 0.0f) || divide < 1)
        return StringBase::Printf("0.0 %s", unit);
    const double f = static_cast<double>(vco) / divide;
    // ns shows the output's period, 1000 / MHz, so 250 MHz shows 4.000 ns.
    return StringBase::Printf("%3.3f %s", ns ? 1000.0 / f : f, unit);
}

float FrequencyOfText(const StringBase& text)
{
    StringBase t = text;
    t.Trim();
    int space = t.GetIndexOfString(" ");
    double value = 0;
    // After the trim, a missing space means there is no unit, so the text is rejected. "0.0 MHz"
    // parses to 0, which the value > 0 test rejects.
    if (space <= 0 || !UT_STR::ParseDouble(t.Left(static_cast<size_t>(space)), value) || !(value > 0.0))
        return 0.0f;
    // Any unit other than ns is read as MHz.
    const bool ns = t.Mid(static_cast<size_t>(space) + 1).EqualsNoCase("ns");
    return static_cast<float>(ns ? 1000.0 / value : value);
}

JitterFailure EstimateJitter(const JitterConstants& k, float fin, int m, int d, float refJitterUi, int n, float& out)
{
    out = 0.0f;
    const float vco = VcoFrequency(fin, m, d);
    if (!(vco > 0.0f))
        return JitterFailure::NoVco;
    if (!k.complete)
        return JitterFailure::MissingConstant;
    if (n < 1)
        return JitterFailure::BadDivide;
    const float fn = static_cast<float>(n);
    const float a = k.k1 * std::pow(vco, k.k2);
    const float r = refJitterUi * 10000.0f * 0.001f;
    const float b = std::sqrt(static_cast<float>(d)) * r;
    const float c = k.k4 * std::log(vco) + k.k5;
    const float e = std::pow(400.0f / vco, 0.25f);
    const float f = k.k12 * e;
    const float g = c + k.k6 * e * std::log(fn);
    const float h = c * std::pow(fn, k.k7);
    // The reference part takes the larger of f and the lesser of g and h. It combines with the VCO
    // part q as the square root of the sum of their squares.
    const float p = b * std::max(f, std::min(g, h));
    const float q = a * std::pow(fn, k.k3);
    out = std::sqrt(p * p + q * q);
    // pow and log of out-of-range figures can yield infinity or NaN. Such a result is reported as
    // OutOfRange with out set to 0.
    if (!std::isfinite(out)) {
        out = 0.0f;
        return JitterFailure::OutOfRange;
    }
    return JitterFailure::None;
}

StringBase JitterText(JitterFailure failure, float jitter)
{
    if (failure == JitterFailure::None)
        return StringBase::Printf("%3.3f ns", static_cast<double>(jitter));
    return "no estimate: " + JitterReason(failure);
}

StringBase JitterReason(JitterFailure failure)
{
    switch (failure) {
    case JitterFailure::None: return StringBase();
    case JitterFailure::NoVco: return "the VCO frequency is 0";
    case JitterFailure::MissingConstant: return "the speed data lacks a jitter constant";
    case JitterFailure::BadDivide: return "the divide value is below 1";
    case JitterFailure::OutOfRange: return "the figures are out of range";
    }
    // This is reached only for a value outside the enum's named cases.
    return "the figures are out of range";
}

} // namespace Tsy_PllOutputMath
