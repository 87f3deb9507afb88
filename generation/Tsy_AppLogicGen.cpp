#include "generation/Tsy_AppLogicGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_BufferGen.h"
#include "generation/Tsy_DcmGen.h"
#include "generation/Tsy_GenContext.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

// An attribute naming a DCM output, in capitals; fallback when empty.
StringBase outputNamed(const Tsy_Block* block, const char* attribute, const char* fallback)
{
    StringBase name = block->GetAttributeValue(attribute);
    name.Trim();
    return name.IsEmpty() ? StringBase(fallback) : name.Upper();
}

} // namespace

Tsy_AppLogicGen::Tsy_AppLogicGen(Tsy_GenContext& context, Tsy_BufferGen& buffers) : ctx_(context), buffers_(buffers)
{
}

void Tsy_AppLogicGen::Build(Tsy_Block* dcm1, Tsy_Block* dcm2, int k)
{
    const Tsy_DCMwiz::WizType type = ctx_.wizType;
    if ((type == Tsy_DCMwiz::TypeBoardDeskew && k == 1) || (type == Tsy_DCMwiz::TypeClockForwarding && k == 0))
        ClockForwarding(dcm1, k);
    else if (type == Tsy_DCMwiz::TypeCascading && k == 1)
        Cascading(dcm1, dcm2);
    else if (type == Tsy_DCMwiz::TypeClockSwitching && k == 1)
        ClockSwitching(dcm1, dcm2);
}

StringBase Tsy_AppLogicGen::ForwardedOutput(const Tsy_Block* block) const
{
    return outputNamed(block, ctx_.generation45 ? Tsy_Attr::TESY_ONLY_DDR_CLK : Tsy_Attr::TESY_ONLY_DDR_C0, "CLK0");
}

// The cascading buffer of the first DCM, or the forwarding buffer that
// clocks a flip-flop. A forwarded clock without flip-flop leaves through an
// output buffer only, so its feedback keeps its own global buffer.
bool Tsy_AppLogicGen::SharesFeedback(const Tsy_Block* block, int k) const
{
    if (!block || !block->GetAttributeValue(Tsy_Attr::FB_SOURCE).EqualsNoCase("INTERNAL"))
        return false;
    const StringBase fbOut = Tsy_DcmGen::FeedbackOutput(block);
    const Tsy_DCMwiz::WizType type = ctx_.wizType;
    const bool forwarding = type == Tsy_DCMwiz::TypeClockForwarding || (type == Tsy_DCMwiz::TypeBoardDeskew && k == 1);
    if (forwarding) {
        StringBase ff = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP);
        return !ff.IsEmpty() && !ff.EqualsNoCase("NONE") && ForwardedOutput(block).EqualsNoCase(fbOut);
    }
    if (type == Tsy_DCMwiz::TypeCascading && k == 1)
        return block->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK).EqualsNoCase(fbOut);
    return false;
}

// The tristate kinds have T and drive O, the others Q; the CPE kinds have
// PRE and CLR, the RSE kinds S and R.
struct Tsy_AppLogicGen::ForwardingFlop {
    const char* type;
    bool tristate;
    bool presetClear;

    // ODDR takes one clock and D1/D2; the others two clocks and D0/D1.
    bool IsOddr() const { return StringBase(type) == "ODDR"; }
};

const Tsy_AppLogicGen::ForwardingFlop* Tsy_AppLogicGen::ForwardingFlopNamed(const StringBase& type)
{
    static const ForwardingFlop kinds[] = {
        {"ODDR", false, false},     {"OFDDRCPE", false, true}, {"OFDDRRSE", false, false},
        {"OFDDRTCPE", true, true}, {"OFDDRTRSE", true, false},
    };
    for (const auto& kind : kinds)
        if (type.EqualsNoCase(kind.type))
            return &kind;
    return nullptr;
}

void Tsy_AppLogicGen::ClockForwarding(Tsy_Block* block, int k)
{
    if (!block)
        return;
    const StringBase fwd = ForwardedOutput(block);
    Tsy_Pin* source = ctx_.OutputPin(block, fwd, "forwarded clock");
    if (!source)
        return;
    StringBase ff = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP);
    ff.Trim();
    if (ff.IsEmpty() || ff.EqualsNoCase("NONE")) {
        buffers_.OutputBuffer(source, k, 0);
        return;
    }
    const ForwardingFlop* kind = ForwardingFlopNamed(ff);
    if (!kind) {
        ctx_.Report(StringBase::Printf("The forwarding flip-flop '%s' is not one the wizard can build.", ff.c_str()));
        return;
    }
    Tsy_Block* flop = ForwardingFlipFlop(*kind, fwd, k);
    if (!flop)
        return;
    if (kind->IsOddr())
        SetOddrAttributes(block, flop);
    ForwardingClocks(block, flop, *kind, source, fwd, k);
}

// The flip-flop with its data, control and output pins wired; its clocks
// are left to the caller.
Tsy_Block* Tsy_AppLogicGen::ForwardingFlipFlop(const ForwardingFlop& kind, const StringBase& fwd, int k)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    const bool oddr = kind.IsOddr();
    Tsy_Block* flop = nl.NewBlock(StringBase::Printf("%s_INST", kind.type), kind.type);
    if (!flop)
        return nullptr;
    // A flip-flop that sends 1 on one edge and 0 on the other repeats its
    // clock on the pin, with the output delay of every other DDR output.
    nl.Tie(nl.Pin(flop, oddr ? "D1" : "D0", true), true);
    nl.Tie(nl.Pin(flop, oddr ? "D2" : "D1", true), false);
    nl.Connect(nl.Pin(flop, "CE", true), nl.InputPort(ctx_.Prefixed("CE_IN", k)));
    for (const char* pin : {kind.presetClear ? "PRE" : "S", kind.presetClear ? "CLR" : "R"})
        nl.Connect(nl.Pin(flop, pin, true), nl.InputPort(ctx_.Prefixed(StringBase::Printf("%s_IN", pin), k)));
    if (kind.tristate)
        nl.Connect(nl.Pin(flop, "T", true), nl.InputPort(ctx_.Prefixed("T_IN", k)));
    nl.Connect(nl.Pin(flop, kind.tristate ? "O" : "Q", false),
               nl.OutputPort(StringBase::Printf("DDR_%s_OUT", fwd.c_str())));
    return flop;
}

void Tsy_AppLogicGen::SetOddrAttributes(const Tsy_Block* block, Tsy_Block* flop)
{
    StringBase init = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_INIT);
    flop->AddAttribute(Tsy_Attr::INIT, init.IsEmpty() ? StringBase("0") : init);
    const bool sameEdge = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_EDGEMODE).EqualsNoCase("SAME");
    flop->AddAttribute(Tsy_Attr::DDR_CLK_EDGE, sameEdge ? "SAME_EDGE" : "OPPOSITE_EDGE");
    const bool sync = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_RESETTYPE).EqualsNoCase("SYNCHRONOUS");
    flop->AddAttribute(Tsy_Attr::SRTYPE, sync ? "SYNC" : "ASYNC");
}

// The forwarded output reaches the flip-flop's clock through a global
// buffer, which may close the DCM's feedback loop as well.
void Tsy_AppLogicGen::ForwardingClocks(Tsy_Block* block, Tsy_Block* flop, const ForwardingFlop& kind,
                                       Tsy_Pin* source, const StringBase& fwd, int k)
{
    Tsy_Pin* c0 = ctx_.netlist.Pin(flop, kind.IsOddr() ? "C" : "C0", true);
    StringBase clock = buffers_.GlobalBuffer(source, c0, k, Tsy_BufferGen::kApplicationBuffer, false, true, k);
    if (SharesFeedback(block, k))
        ctx_.netlist.Connect(block->GetNamedPin("CLKFB"), clock);
    if (!kind.IsOddr())
        ForwardingSecondClock(block, flop, clock, fwd, k);
}

// C1 of the two-clock flip-flops: the forwarded clock inverted, or another
// output of the DCM through a global buffer of its own.
void Tsy_AppLogicGen::ForwardingSecondClock(Tsy_Block* block, Tsy_Block* flop, const StringBase& clock,
                                            const StringBase& fwd, int k)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    Tsy_Pin* c1 = nl.Pin(flop, "C1", true);
    StringBase second = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C1);
    second.Trim();
    if (second.IsEmpty() || second.EqualsNoCase("INVERSION")) {
        Tsy_Block* inv = nl.NewBlock("INV_INST", "INV");
        if (!inv)
            return;
        nl.Connect(nl.Pin(inv, "I", true), clock);
        StringBase inverted = nl.NewNet(ctx_.Prefixed(StringBase::Printf("%s_INV_IN", fwd.c_str()), k));
        nl.Connect(nl.Pin(inv, "O", false), inverted);
        nl.Connect(c1, inverted);
    } else if (Tsy_Pin* partner = ctx_.OutputPin(block, second.Upper(), "second forwarding clock")) {
        buffers_.GlobalBuffer(partner, c1, k, Tsy_BufferGen::kApplicationBuffer, false, true, k);
    }
}

void Tsy_AppLogicGen::Cascading(Tsy_Block* dcm1, Tsy_Block* dcm2)
{
    if (!dcm1 || !dcm2)
        return;
    Tsy_Pin* source =
        ctx_.OutputPin(dcm1, outputNamed(dcm1, Tsy_Attr::TESY_ONLY_CASCADING_CLK, "CLKDV"), "cascading clock");
    Tsy_Pin* clkin = dcm2->GetNamedPin("CLKIN");
    if (!source || !clkin)
        return;
    StringBase net = buffers_.GlobalBuffer(source, clkin, 1, Tsy_BufferGen::kApplicationBuffer, false, true, 2);
    if (SharesFeedback(dcm1, 1))
        ctx_.netlist.Connect(dcm1->GetNamedPin("CLKFB"), net);
}

// The multiplexer the clock switching page recorded on the first DCM's
// switching output: BUFGCTRL where the family has it.
StringBase Tsy_AppLogicGen::SwitchingMuxKind(const Tsy_Pin* i0) const
{
    for (int n = 1; n <= Tsy_BufferGen::kMostBuffersPerPin; ++n) {
        StringBase kind = Tsy_BufferRecords::TypeOf(i0, n);
        if (Tsy_BufferRecords::IsMuxType(kind))
            return kind.Upper();
    }
    return "BUFGMUX";
}

void Tsy_AppLogicGen::ClockSwitching(Tsy_Block* dcm1, Tsy_Block* dcm2)
{
    if (!dcm1 || !dcm2)
        return;
    StringBase c1 = dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK);
    StringBase c2 = dcm2->GetAttributeValue(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK);
    Tsy_Pin* i0 = ctx_.OutputPin(dcm1, c1.IsEmpty() ? StringBase("CLK0") : c1.Upper(), "switching clock");
    Tsy_Pin* i1 = ctx_.OutputPin(dcm2, c2.IsEmpty() ? StringBase("CLK0") : c2.Upper(), "switching clock");
    if (!i0 || !i1)
        return;
    Tsy_BufferGen::MuxPorts ports;
    ports.select = "U1_U2_SELECT_IN";
    ports.s0 = "U1_U2_S0_IN";
    ports.s1 = "U1_U2_S1_IN";
    ports.ce0 = "U1_U2_CE0_IN";
    ports.ce1 = "U1_U2_CE1_IN";
    ports.ignore0 = "U1_U2_IGNORE0_IN";
    ports.ignore1 = "U1_U2_IGNORE1_IN";
    ports.out = "U1_U2_CLK_OUT";
    buffers_.BuildMux(SwitchingMuxKind(i0), "BUFGMUX_INST", i0, ctx_.Prefixed(i0->GetName() + "_BUF", 1), i1,
                      ctx_.Prefixed(i1->GetName() + "_BUF", 2), ports);
}
