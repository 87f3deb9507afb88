#pragma once
// The application logic of the two-block wizards: the forwarding flip-flop
// (clock forwarding, and the first DCM of board deskew), the cascading
// buffer and the clock-switching multiplexer.

#include "port/StringBase.h"

class Tsy_Block;
class Tsy_BufferGen;
class Tsy_Pin;
struct Tsy_GenContext;

class Tsy_AppLogicGen {
public:
    Tsy_AppLogicGen(Tsy_GenContext& context, Tsy_BufferGen& buffers);

    // The logic the wizard type builds around instance k, if any.
    void Build(Tsy_Block* dcm1, Tsy_Block* dcm2, int k);
    // Whether the application's own buffer already closes the block's
    // feedback loop, so that the feedback step builds none.
    bool SharesFeedback(const Tsy_Block* block, int k) const;

private:
    // The DDR output flip-flops that can forward a clock.
    struct ForwardingFlop;
    static const ForwardingFlop* ForwardingFlopNamed(const StringBase& type);

    StringBase ForwardedOutput(const Tsy_Block* block) const;
    void ClockForwarding(Tsy_Block* block, int k);
    Tsy_Block* ForwardingFlipFlop(const ForwardingFlop& kind, const StringBase& fwd, int k);
    void SetOddrAttributes(const Tsy_Block* block, Tsy_Block* flop);
    void ForwardingClocks(Tsy_Block* block, Tsy_Block* flop, const ForwardingFlop& kind, Tsy_Pin* source,
                          const StringBase& fwd, int k);
    void ForwardingSecondClock(Tsy_Block* block, Tsy_Block* flop, const StringBase& clock, const StringBase& fwd,
                               int k);
    void Cascading(Tsy_Block* dcm1, Tsy_Block* dcm2);
    void ClockSwitching(Tsy_Block* dcm1, Tsy_Block* dcm2);
    StringBase SwitchingMuxKind(const Tsy_Pin* i0) const;

    Tsy_GenContext& ctx_;
    Tsy_BufferGen& buffers_;
};
