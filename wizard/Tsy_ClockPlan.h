#pragma once
// The clocks of a design: every clock the clock blocks make, with its
// frequency, period, phase, duty cycle, the buffers it passes and the port it
// reaches, and the input clocks they come from. Everything is derived from
// what the pages stored on the blocks, and, once Finish has built the
// netlist, from the nets that really reach the ports. It holds no widget, so
// the panel beside the pages, the summary, the report and the constraints
// all list the same table.

#include "port/StringBase.h"

#include <vector>

class Tsy_Block;
class Tsy_WizData;

// How a clock follows from the input clock it is derived from: its frequency
// is the input's times multiplyBy / divideBy, and its rising edge comes
// delayNs after the input's (within its own period).
struct Tsy_ClockRelation {
    StringBase sourcePort; // the module's input clock port; empty when unknown
    long multiplyBy = 0;   // 0 when the ratio is not known
    long divideBy = 0;
    double delayNs = 0.0;
};

struct Tsy_ClockPlanRow {
    StringBase block;  // the clock block instance
    StringBase output; // its pin: CLK0, CLKFX, CLKOUT2, CLKA1D4 ...
    double frequencyMhz = 0.0;
    double periodNs = 0.0;
    double phaseDegrees = 0.0; // of its own period, against its input clock
    double dutyCycle = 0.5;    // high time over period
    StringBase buffer;         // the first buffer's type, empty for none
    std::vector<StringBase> buffers; // every buffer type between the pin and the port
    StringBase port;           // the signal that leaves the module, empty for none
    StringBase jitter;         // the output jitter the design holds, as text; empty for none
    Tsy_ClockRelation relation;
};

struct Tsy_InputClockRow {
    StringBase port;  // the module's input port; empty when the pin has none yet
    StringBase block; // the clock block it feeds
    StringBase pin;   // CLKIN, CLKIN1 or CLKIN2
    double frequencyMhz = 0.0;
    double periodNs = 0.0;
    double jitterNs = -1.0; // the input jitter the design holds; negative for none
};

struct Tsy_ClockTable {
    std::vector<Tsy_InputClockRow> inputs;
    std::vector<Tsy_ClockPlanRow> outputs;
};

// What General Setup holds before it stores it on the block, so the plan can
// follow the designer's edits on that page.
struct Tsy_DcmPlanInput {
    double inputMhz = 0.0;           // at the DCM, after any input divider
    std::vector<StringBase> outputs; // the outputs chosen
    double clkdvDivide = 0.0;
    double fixedShiftDegrees = 0.0;
};

// How the clock blocks of a design feed one another. Once Finish has wired
// them the nets say it; before, the settings alone do not (a DCM holds the
// names of both conversions' outputs), so the wizard type tells.
enum class Tsy_ClockChain {
    Separate,    // each block has inputs of its own (PMCDs follow their DCM)
    SharedInput, // the second DCM takes the first one's input (board deskew)
    Cascaded,    // the second DCM runs on the first one's TESY_ONLY_CASCADING_CLK
    DcmFeedsPll, // the PLL runs on the DCM's TSY_DCM2PLL_CLKOUT
    PllFeedsDcm, // the DCM runs on the PLL's TSY_PLL2DCM_CLKOUT
};

// Every clock of the active clock blocks, in block and pin order. An output
// whose frequency cannot be known (no input yet) has 0 for frequency and
// period. Ports follow the nets of a built netlist; before Finish they are
// the names the buffer records will give.
Tsy_ClockTable Tsy_ClockTableOf(const Tsy_WizData& data, Tsy_ClockChain chain = Tsy_ClockChain::Separate);
// The output rows of the table alone.
std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOf(const Tsy_WizData& data, Tsy_ClockChain chain = Tsy_ClockChain::Separate);
// One DCM; with pending, its input, outputs, divider and shift are taken
// from there instead of the block.
std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOfDcm(const Tsy_Block& dcm, const Tsy_DcmPlanInput* pending = nullptr);
