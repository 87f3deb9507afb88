#pragma once
// Follows clock nets through a built netlist: forward from a clock block's
// output to the module ports it reaches, and backward from a clock block's
// input to the port or the clock block output it comes from. Only buffers
// (global, input, output and the forwarding flip-flops) pass a clock on;
// every other block ends the way.

#include "port/StringBase.h"

#include <vector>

class Tsy_Block;
class Tsy_WizData;

namespace Tsy_ClockTrace {

// Whether Finish has built a netlist the clock blocks' pins are wired into.
bool HasNetlist(const Tsy_WizData& data);

struct Reach {
    StringBase port;                 // an output port of the module
    std::vector<StringBase> buffers; // the block types passed on the way
};
// Every output port the net reaches, in the order found.
std::vector<Reach> PortsFrom(const Tsy_WizData& data, const StringBase& net);

struct Origin {
    StringBase port;                 // the input port, when the way ends at one
    const Tsy_Block* block = nullptr; // else the clock block whose output drives it
    StringBase pin;
};
// Where the clock on the net comes from; neither port nor block when the way
// ends elsewhere.
Origin OriginOf(const Tsy_WizData& data, const StringBase& net);

// Whether the block makes clocks of its own (DCM, PLL, PMCD).
bool IsClockBlock(const Tsy_Block& block);

} // namespace Tsy_ClockTrace
