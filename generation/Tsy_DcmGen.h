#pragma once
// The DCM's own part of the netlist: finding the design's DCMs, the input
// clock, the feedback loop, the power-up reset logic and the DCM pins no
// other step connects.

#include "port/StringBase.h"

class Tsy_AppLogicGen;
class Tsy_Block;
class Tsy_BufferGen;
struct Tsy_GenContext;

class Tsy_DcmGen {
public:
    Tsy_DcmGen(Tsy_GenContext& context, Tsy_BufferGen& buffers, const Tsy_AppLogicGen& application);

    // The DCM output that closes an internal feedback loop: CLK0 or CLK2X.
    static StringBase FeedbackOutput(const Tsy_Block* block);
    // Finds the design's DCMs (the second only for the two-DCM types), marks
    // them active and keeps them in the context; false when one is missing.
    bool FindDcmBlocks(bool twoDcms);
    // The DCM's CLKIN: from the first DCM's input buffer (board deskew), from
    // the cascading buffer (second DCM of cascading), from an input port or
    // through an input buffer.
    void InputClock(Tsy_Block* block, int k);
    // The DCM's CLKFB: a global buffer from CLK0 or CLK2X, an input buffer, or
    // ground. With mirror set, the internal feedback clock also leaves the
    // design through the output port "<output>_OUT".
    void Feedback(Tsy_Block* block, int k, bool mirror);
    // The power-up reset pulse that holds the DCM in reset for its first
    // input clocks; partner is the first DCM of a cascade.
    void ResetLogic(Tsy_Block* block, int k, Tsy_Block* partner);
    // Ports for the DCM's remaining inputs and status outputs, ground for the
    // inputs not in use.
    void RemainingPins(Tsy_Block* block, int k);

private:
    Tsy_Block* FindDcmBlock(int inst);
    StringBase LockedInverter(Tsy_Block* partner, int k);
    void ResetPulse(Tsy_Block* block, int k, Tsy_Block* partner, const StringBase& clock);

    Tsy_GenContext& ctx_;
    Tsy_BufferGen& buffers_;
    const Tsy_AppLogicGen& application_;
};
