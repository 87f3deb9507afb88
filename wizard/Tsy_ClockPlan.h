#pragma once
// The clock plan of a design: every output the DCMs drive, with its
// frequency, period, phase, buffer and the port it reaches, derived from
// what the pages stored on the blocks. It holds no widget, so a report or a
// constraints file can list the same table the window shows.

#include "port/StringBase.h"

#include <vector>

class Tsy_Block;
class Tsy_WizData;

struct Tsy_ClockPlanRow {
    StringBase block;  // the DCM instance
    StringBase output; // its pin: CLK0, CLK2X, CLKFX ...
    double frequencyMhz = 0.0;
    double periodNs = 0.0;
    double phaseDegrees = 0.0; // against CLKIN, the fixed phase shift included
    StringBase buffer;         // the first buffer's type, empty for none
    StringBase port;           // the signal that leaves the module, empty for none
};

// What General Setup holds before it stores it on the block, so the plan can
// follow the designer's edits on that page.
struct Tsy_DcmPlanInput {
    double inputMhz = 0.0;           // at the DCM, after any input divider
    std::vector<StringBase> outputs; // the outputs chosen
    double clkdvDivide = 0.0;
    double fixedShiftDegrees = 0.0;
};

// The rows of every active DCM block, in pin order; an output whose
// frequency cannot be known (no input yet) has 0 for frequency and period.
std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOf(const Tsy_WizData& data);
// One DCM; with pending, its input, outputs, divider and shift are taken
// from there instead of the block.
std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOfDcm(const Tsy_Block& dcm, const Tsy_DcmPlanInput* pending = nullptr);
