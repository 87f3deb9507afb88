#pragma once
// The limits of the part's clock blocks the planner searches within, read
// from the same speed data and primitive definitions the pages check
// against: the DCM's input, output and synthesizer ranges with its CLKDV
// divisors, and the PLL's input, VCO and output ranges with the ranges of
// M, D and the output counters.

#include "pages/pll/Tsy_PllOutputMath.h"

#include <string>
#include <vector>

class Tsy_DCMwiz;

struct Tsy_MhzRange {
    double min = 0.0;
    double max = 0.0;
    // A range the part lacks starts at 0 and holds nothing.
    bool Contains(double mhz) const { return min > 0.0 && mhz >= min && mhz <= max; }
};

struct Tsy_DcmLimits {
    bool present = false;
    Tsy_MhzRange dllIn[2], dfsIn[2];   // [0] low, [1] high frequency mode
    Tsy_MhzRange out2x[2], outDv[2], outFx[2];
    std::vector<double> clkdvDivides;
    std::vector<std::string> clkdvTexts; // as the definition spells them
    // The cascading clocks the first of two cascaded DCMs offers.
    std::vector<std::string> cascadingClocks;
    int minM = 0, maxM = 0, minD = 0, maxD = 0;
    bool gen45 = false;
};

struct Tsy_PllLimits {
    bool present = false;
    Tsy_MhzRange clkin, vco, out;
    int minM = 1, maxM = 1, minD = 1, maxD = 1;
    int minDivide = 1, maxDivide = 1;
    // Every value of M / D once, by rising value: whatever the input, the
    // VCOs it reaches are the input times these.
    std::vector<double> loopRatios;
    float maxHighLow = 0.0f;
    // Per divide value (index n), the phases in degrees and duty cycles as
    // fractions the counter offers.
    std::vector<std::vector<double>> phases, duties;
    // The jitter model's constants per M (index M); complete is false
    // where the speed data lacks one.
    std::vector<Tsy_PllOutputMath::JitterConstants> jitter;
    float refJitterUi = 0.1f;
};

struct Tsy_PlanLimits {
    Tsy_DcmLimits dcm; // in the default performance mode where the part has modes
    // The maximum range performance mode, on the parts that have one; its
    // high frequency ranges are cleared, as General Setup refuses them there.
    Tsy_DcmLimits dcmMaxRange;
    Tsy_PllLimits pll;
};

// Reads the limits through the wizard's speed data (loaded here when it is
// not yet) and the primitive definitions of its design database.
Tsy_PlanLimits Tsy_ReadPlanLimits(Tsy_DCMwiz& wizard);
