#pragma once
// What a designer asks of the clock planner (frequencies, phases and duty
// cycles of named outputs from one input clock) and what it answers: for
// each arrangement of clock blocks the best settings it found, with the
// figures each output achieves.

#include <string>
#include <vector>

struct Tsy_WantedClock {
    std::string name;
    double mhz = 0.0;
    double phase = 0.0; // degrees
    double duty = 0.5;  // fraction of the period
};

struct Tsy_PlanRequest {
    double inMhz = 0.0;
    std::vector<Tsy_WantedClock> outputs;
    double tolerancePpm = 1000.0;
    // "auto", "dcm" or "pll": which blocks the plan may use.
    std::string use = "auto";
    // Whether plans of equal worst error are told apart by jitter and VCO
    // stress. What explains a miss needs only the error, and is spared the
    // search for the better of equals.
    bool tieBreaks = true;
    // Without tie breaks only the best plan counts: a later arrangement's
    // plan is wanted only when its worst error comes below this.
    double beatPpm = 1e300;
};

// One output as the plan makes it.
struct Tsy_PlannedClock {
    std::string name;
    double wantedMhz = 0.0;
    double mhz = 0.0;
    double errorPpm = 0.0;
    double phase = 0.0;
    double duty = 0.5;
    std::string block; // "dcm", "dcm2", "pll": the wizard's own targets
    std::string pin;   // "CLKFX", "CLKOUT2" ...
    int divide = 0;    // the PLL counter's divide value; 0 elsewhere
};

// A batch setting in the host's terms: "dcm.CLKDV_DIVIDE=2.5".
struct Tsy_PlanSetting {
    bool pin = false; // a "--pin TARGET.PIN=on|off" rather than a "--set"
    std::string text;
};

struct Tsy_Plan {
    std::string arrangement; // "one DCM", "one PLL", "two cascaded DCMs" ...
    std::string wizard;      // the wizard type that builds it
    int blocks = 0;
    std::vector<Tsy_PlannedClock> clocks; // in the order asked
    double worstPpm = 0.0;                // largest |error|
    double jitterRank = 0.0;              // tie-break: the worst jitter figure the search knows, ns
    double vcoStress = 0.0;               // tie-break: VCO as a fraction of its maximum; 0 without a VCO
    // The blocks' settings for the table: "M", "D", "VCO", "CLKDV_DIVIDE" ...
    std::vector<std::pair<std::string, std::string>> summary;
    std::vector<Tsy_PlanSetting> settings;
};

// Why an arrangement, or the request as a whole, cannot be planned.
struct Tsy_PlanProblem {
    std::string output; // empty for the request as a whole
    std::string text;
};

struct Tsy_PlanAnswer {
    // Best first; at most one plan per arrangement.
    std::vector<Tsy_Plan> plans;
    std::vector<Tsy_PlanProblem> problems;
};
