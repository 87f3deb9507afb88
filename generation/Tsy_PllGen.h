#pragma once
// The PLL's own part of the netlist: finding the design's PLL, the input
// selection and the PLL's input clocks, its feedback path, the buffers
// recorded on its outputs and the PLL pins no other step connects. The PLL
// steps use no name prefix.

#include "port/StringBase.h"

class Tsy_Block;
class Tsy_BufferGen;
struct Tsy_GenContext;

class Tsy_PllGen {
public:
    Tsy_PllGen(Tsy_GenContext& context, Tsy_BufferGen& buffers);

    // The design's PLL, marked active; null when there is none (the lookup
    // has said so).
    Tsy_Block* FindPllBlock();
    // CLKINSEL from TESY_ONLY_CLKSEL: "1" takes CLKIN1 alone with the select
    // tied high, "0" CLKIN2 alone with it grounded, "signal" both inputs
    // switched by the port CLKINSEL_IN. With inputs, the selected inputs are
    // built and the other grounded.
    void InputSelect(Tsy_Block* pll, bool withInputs);
    // One PLL input clock: grounded, or through an input buffer, or straight
    // from the port "<pin>_IN".
    void Input(Tsy_Block* pll, const char* pinName, bool ground);
    // The feedback source of the outputs in use (CLKOUT or CLKOUTDCM).
    void FeedbackChoice(Tsy_Block* pll);
    // CLKFBIN: an input buffer ("External"), a global buffer from CLKFBOUT or
    // CLKFBDCM, or that output straight; any other source is refused by name.
    void Feedback(Tsy_Block* pll, const StringBase& source);
    // The buffers recorded on every active CLKOUT and CLKOUTDCM output.
    void OutputBuffers(Tsy_Block* pll);
    // Ports for the remaining inputs and for DRDY, LOCKED and DO; ground for
    // the inputs not in use.
    void RemainingPins(Tsy_Block* pll);

private:
    Tsy_GenContext& ctx_;
    Tsy_BufferGen& buffers_;
};
