#pragma once
// What a simulation of a design is asked to show: the clocks driven into
// it and, for each clock it makes, the figures the design promises. The
// promised figures come from the design's clock table; the simulation only
// measures and compares.

#include <cmath>
#include <string>
#include <vector>

struct Sim_InputClock {
    std::string port;         // the single-ended port, or the P side of a pair
    std::string negativePort; // the N side of a differential pair, else empty
    double frequencyMhz = 0.0;
};

struct Sim_OutputClock {
    std::string port;   // the output port that carries it
    std::string source; // the input clock port it is derived from
    double frequencyMhz = 0.0;
    double phaseDegrees = 0.0; // of its own period, against the source's rising edge
    // Percent high; NaN when the table promises none (it is then shown, not checked).
    double dutyPercent = std::nan("");
    // How far the promised duty cycle may be from the true one because the
    // table rounds it, in percent; added to the simulator's tolerance.
    double dutyRoundingPercent = 0.0;
};

struct Sim_Plan {
    std::vector<Sim_InputClock> inputs;
    std::vector<Sim_OutputClock> outputs;
};
