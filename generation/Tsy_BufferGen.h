#pragma once
// The buffer steps of generation: input buffers, global buffers, output
// buffers, clock multiplexers and local routing, and the buffers the
// designer recorded on a block's outputs (the buffer records of the Clock
// Buffers page). Names the designer typed into the records are taken as they
// are, but only when they are legal Verilog and VHDL names; any other is
// refused with a message and the Finish fails.

#include "port/StringBase.h"

class Tsy_Block;
class Tsy_Pin;
struct Tsy_GenContext;

class Tsy_BufferGen {
public:
    // Generation reads at most this many buffers of a pin.
    static constexpr int kMostBuffersPerPin = 15;
    // The buffer number under which the application's own buffers
    // (forwarding, cascading) look for names the designer recorded.
    static constexpr int kApplicationBuffer = 20;

    // The input and output ports of a clock multiplexer.
    struct MuxPorts {
        StringBase select, s0, s1, ce0, ce1, ignore0, ignore1, out;
    };

    explicit Tsy_BufferGen(Tsy_GenContext& context);

    // An IBUFG or IBUFGDS from the input port(s) of base to the target pin;
    // returns the buffer's output net. With mirror set the net also names the
    // output port "<base>_<kind>_OUT" in ASSOC_WITH.
    StringBase InputBuffer(Tsy_Pin* target, const StringBase& base, int k, bool differential, bool mirror);
    // A BUFG (or BUFGCE with enable) on the source pin. With a target its
    // output net "<target>_IN" (named with targetK) drives the target, and
    // mirror adds the output port "<source>_OUT" that the net names in
    // ASSOC_WITH; without a target it drives an output port. n is the
    // buffer's number in the source pin's records (0 for none). Returns the
    // output net or port.
    StringBase GlobalBuffer(Tsy_Pin* source, Tsy_Pin* target, int k, int n, bool enable, bool mirror, int targetK);
    // An output buffer takes the clock off the chip on a device pin.
    void OutputBuffer(Tsy_Pin* source, int k, int n);
    // The buffers recorded on the block's active outputs, and on its input
    // clock.
    void OutputBuffers(Tsy_Block* block, int k);
    // Local routing or low-skew lines for a pin: an output port marked with
    // the routing directive.
    void LocalRouting(Tsy_Pin* pin, bool lowSkew, int k, int n);
    void BuildMux(const StringBase& kind, const StringBase& blockName, Tsy_Pin* i0, const StringBase& i0Net,
                  Tsy_Pin* i1, const StringBase& i1Net, const MuxPorts& ports);
    // Buffer n recorded on the pin, of a kind other than the routing
    // directives; a kind the wizard cannot build is refused by name.
    void RecordedBuffer(Tsy_Block* block, Tsy_Pin* pin, int k, int n, const StringBase& kind);

private:
    // A signal name the designer recorded for a port ("O", "CE" ...) of
    // buffer n of the pin; empty when there is none or it was refused.
    StringBase Recorded(const Tsy_Pin* pin, int n, const char* port);
    StringBase RecordedOr(const Tsy_Pin* pin, int n, const char* port, const StringBase& fallback);
    Tsy_Pin* ResolveMuxInput(Tsy_Block* block, const StringBase& text);
    void OutputMux(Tsy_Block* block, Tsy_Pin* source, int k, int n, const StringBase& kind);

    Tsy_GenContext& ctx_;
};
