/*
 * Builds the buffer netlist of generation through the context's netlist builder. Each step makes a
 * primitive with NewBlock and joins its pins with Connect. Nets and ports take the name the
 * designer recorded for buffer n of the pin; without one, they take a default made from the pin
 * name and passed through Prefixed with the instance number k. OutputBuffers walks a block's
 * records and sends each buffer to RecordedBuffer, which picks GlobalBuffer, OutputBuffer or
 * OutputMux, and it applies the routing directives afterwards. OutputMux resolves the
 * multiplexer's second input with ResolveMuxInput, gathers the control port names and hands them
 * to BuildMux.
 */
#include "generation/Tsy_BufferGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_GenContext.h"
#include "lib/Tsy_PrimitiveLibrary.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_Vocabulary.h"

#include <utility>
#include <vector>

namespace Rec = Tsy_BufferRecords;

namespace {

// The pins whose buffer records generation builds: the block's active
// outputs, then its input clock when that comes from outside the chip (after
// the input buffer); an internal input clock is the designer's own net.
std::vector<Tsy_Pin*> bufferSources(Tsy_Block* block)
{
    std::vector<Tsy_Pin*> sources;
    for (const auto& pin : block->Pins())
        if (!pin->IsInput() && pin->IsActive())
            sources.push_back(pin.get());
    // CLKIN is added only when it carries a signal and CLKIN_SRC_TYPE reads EXTERNAL in any case;
    // a block without a CLKIN pin adds nothing.
    Tsy_Pin* clkin = block->GetNamedPin("CLKIN");
    if (clkin && !clkin->GetSigName().IsEmpty() &&
        block->GetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE).EqualsNoCase("EXTERNAL"))
        sources.push_back(clkin);
    return sources;
}

} // namespace

Tsy_BufferGen::Tsy_BufferGen(Tsy_GenContext& context) : ctx_(context)
{
}

StringBase Tsy_BufferGen::Recorded(const Tsy_Pin* pin, int n, const char* port)
{
    // A null pin gives an empty name, so RecordedOr falls back to its default; otherwise the
    // context looks the record up, also given the pin's name.
    return pin ? ctx_.RecordedSignal(pin, n, port, pin->GetName()) : StringBase();
}

StringBase Tsy_BufferGen::RecordedOr(const Tsy_Pin* pin, int n, const char* port, const StringBase& fallback)
{
    StringBase name = Recorded(pin, n, port);
    // An empty record, absent or refused, gives the fallback; e.g. with no O name recorded on
    // CLK0, GlobalBuffer uses the prefixed "CLK0_OUT".
    return name.IsEmpty() ? fallback : name;
}

StringBase Tsy_BufferGen::InputBuffer(Tsy_Pin* target, const StringBase& base, int k, bool differential, bool mirror)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // Every name below is built from base and this kind, then passed through Prefixed with k; for
    // a single-ended base "CLKIN" that gives instance "CLKIN_IBUFG_INST", port "CLKIN_IN" and net
    // "CLKIN_IBUFG".
    const char* kind = differential ? "IBUFGDS" : "IBUFG";
    auto named = [&](const char* pattern) {
        return ctx_.Prefixed(StringBase::Printf(pattern, base.c_str(), kind), k);
    };
    Tsy_Block* buf = nl.NewBlock(named("%s_%s_INST"), kind);
    if (!buf)
        return StringBase();
    if (differential) {
        nl.Connect(nl.Pin(buf, "I", true), nl.InputPort(named("%s_P_IN")));
        nl.Connect(nl.Pin(buf, "IB", true), nl.InputPort(named("%s_N_IN")));
    } else {
        nl.Connect(nl.Pin(buf, "I", true), nl.InputPort(named("%s_IN")));
    }
    StringBase net = nl.NewNet(named("%s_%s"));
    nl.Connect(nl.Pin(buf, "O", false), net);
    nl.Connect(target, net);
    // The mirror port is not wired to the net; the net only names it through ASSOC_WITH.
    if (mirror) {
        StringBase port = nl.OutputPort(named("%s_%s_OUT"));
        ctx_.data.GetNamedSignal(net)->AddAttribute(Tsy_Attr::ASSOC_WITH, port);
    }
    return net;
}

StringBase Tsy_BufferGen::GlobalBuffer(Tsy_Pin* source, Tsy_Pin* target, int k, int n, bool enable, bool mirror,
                                       int targetK)
{
    if (!source)
        return StringBase();
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    const char* kind = enable ? "BUFGCE" : "BUFG";
    const StringBase& src = source->GetName();
    auto named = [&](const char* pattern) { return ctx_.Prefixed(StringBase::Printf(pattern, src.c_str()), k); };
    Tsy_Block* buf = nl.NewBlock(ctx_.Prefixed(StringBase::Printf("%s_%s_INST", src.c_str(), kind), k), kind);
    if (!buf)
        return StringBase();
    nl.Connect(nl.Pin(buf, "I", true), nl.NetOf(source, RecordedOr(source, n, "I", named("%s_BUF"))));
    if (enable)
        nl.Connect(nl.Pin(buf, "CE", true), nl.InputPort(RecordedOr(source, n, "CE", named("%s_ENABLE_IN"))));
    Tsy_Pin* out = nl.Pin(buf, "O", false);
    // With no target the buffer ends on an output port, and the caller gets that port's name back.
    if (!target) {
        StringBase port = nl.OutputPort(RecordedOr(source, n, "O", named("%s_OUT")));
        nl.Connect(out, port);
        return port;
    }
    // This net is prefixed with targetK, not k, so its name follows the driven block's instance
    // number.
    StringBase net = nl.NewNet(ctx_.Prefixed(StringBase::Printf("%s_IN", target->GetName().c_str()), targetK));
    nl.Connect(out, net);
    nl.Connect(target, net);
    // The clock that closes a loop or drives another block is also the one
    // the designer clocks logic with: mirror it on an output port, under
    // the name the designer gave that output's first buffer, if any.
    if (mirror) {
        // With n of 0 there are no records of its own, so the mirror port takes buffer 1's
        // recorded O name, else "<source>_OUT".
        StringBase port = nl.OutputPort(RecordedOr(source, n > 0 ? n : 1, "O", named("%s_OUT")));
        ctx_.data.GetNamedSignal(net)->AddAttribute(Tsy_Attr::ASSOC_WITH, port);
    }
    return net;
}

void Tsy_BufferGen::OutputBuffer(Tsy_Pin* source, int k, int n)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    const StringBase& src = source->GetName();
    auto named = [&](const char* pattern) { return ctx_.Prefixed(StringBase::Printf(pattern, src.c_str()), k); };
    // The source must be non-null, since its name is read above; the input net defaults to
    // "<source>_OBUF" and the port to "<source>_OUT".
    Tsy_Block* buf = nl.NewBlock(named("%s_OBUF_INST"), "OBUF");
    if (!buf)
        return;
    nl.Connect(nl.Pin(buf, "I", true), nl.NetOf(source, RecordedOr(source, n, "I", named("%s_OBUF"))));
    nl.Connect(nl.Pin(buf, "O", false), nl.OutputPort(RecordedOr(source, n, "O", named("%s_OUT"))));
}

void Tsy_BufferGen::LocalRouting(Tsy_Pin* pin, bool lowSkew, int k, int n)
{
    const char* mark = lowSkew ? Tsy_Attr::USELOWSKEWLINES : Tsy_Attr::USELOCALROUTING;
    // The pin's net counts only if the pin carries a signal and that net is active; an inactive
    // net is treated as none.
    Tsy_Signal* net = pin->GetSigName().IsEmpty() ? nullptr : ctx_.data.GetNamedSignal(pin->GetSigName());
    if (net && !net->IsActive())
        net = nullptr;
    // An external net needs no new port: the directive goes on the net itself.
    if (net && net->IsExternal()) {
        net->AddAttribute(mark, "TRUE");
        return;
    }
    // Otherwise a port, named by the O record or "<pin>_OUT", carries the directive; an existing
    // net names it with ASSOC_WITH, and a pin with no net is wired to it directly.
    StringBase port = ctx_.netlist.OutputPort(RecordedOr(pin, n, "O", ctx_.Prefixed(pin->GetName() + "_OUT", k)));
    ctx_.data.GetNamedSignal(port)->AddAttribute(mark, "TRUE");
    if (net)
        net->AddAttribute(Tsy_Attr::ASSOC_WITH, port);
    else
        ctx_.netlist.Connect(pin, port);
}

// "CLK90", or "CLK0 From INST2" for an output of the other DCM.
Tsy_Pin* Tsy_BufferGen::ResolveMuxInput(Tsy_Block* block, const StringBase& text)
{
    StringBase name = text;
    name.Trim();
    // Example: in "CLK0 From INST2" the marker is at 4 and the character at 14 is '2', so "CLK0"
    // is looked up on dcm2. A marker at index 0 is ignored, and a digit other than 1 or 2 gives no
    // block and so no pin.
    int from = name.GetIndexOfString(" From INST");
    if (from > 0) {
        int inst = name[static_cast<size_t>(from) + 10] - '0';
        block = inst == 1 ? ctx_.dcm1 : inst == 2 ? ctx_.dcm2 : nullptr;
        name.Truncate(static_cast<size_t>(from));
    }
    // Names match in upper case; input pins are refused except CLKIN. A resolved pin is marked
    // active as a side effect.
    Tsy_Pin* pin = block ? block->GetNamedPin(name.Upper()) : nullptr;
    if (!pin || (pin->IsInput() && pin->GetName() != "CLKIN"))
        return nullptr;
    pin->SetIsActive(true);
    return pin;
}

void Tsy_BufferGen::BuildMux(const StringBase& kind, const StringBase& blockName, Tsy_Pin* i0, const StringBase& i0Net,
                             Tsy_Pin* i1, const StringBase& i1Net, const MuxPorts& ports)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    Tsy_Block* mux = nl.NewBlock(blockName, kind);
    if (!mux)
        return;
    nl.Connect(nl.Pin(mux, "I0", true), nl.NetOf(i0, i0Net));
    nl.Connect(nl.Pin(mux, "I1", true), nl.NetOf(i1, i1Net));
    // BUFGCTRL takes all six controls from input ports; other kinds get an input port on S only
    // when their definition has that pin.
    if (kind.EqualsNoCase("BUFGCTRL")) {
        const std::pair<const char*, const StringBase*> controls[] = {
            {"S0", &ports.s0},   {"S1", &ports.s1},   {"CE0", &ports.ce0}, {"CE1", &ports.ce1},
            {"IGNORE0", &ports.ignore0}, {"IGNORE1", &ports.ignore1},
        };
        for (const auto& [pin, port] : controls)
            nl.Connect(nl.Pin(mux, pin, true), nl.InputPort(*port));
    } else if (mux->GetDef() && mux->GetDef()->FindPin("S")) {
        nl.Connect(nl.Pin(mux, "S", true), nl.InputPort(ports.select));
    }
    nl.Connect(nl.Pin(mux, "O", false), nl.OutputPort(ports.out));
}

void Tsy_BufferGen::OutputMux(Tsy_Block* block, Tsy_Pin* source, int k, int n, const StringBase& kind)
{
    // The record of buffer n takes precedence over the pin-wide TSY_CLKMUX_I1 attribute.
    StringBase i1Text = source->GetAttributeValue(Rec::PinRecord(n, "I1"));
    if (i1Text.IsEmpty())
        i1Text = source->GetAttributeValue(Tsy_Attr::TSY_CLKMUX_I1);
    Tsy_Pin* i1 = ResolveMuxInput(block, i1Text);
    // An unresolvable I1 is reported, with one message for an empty choice and another for a name
    // that is not an output, and no multiplexer is built.
    if (!i1) {
        ctx_.Report(i1Text.IsEmpty()
                        ? StringBase::Printf("The clock multiplexer of buffer %d on %s has no input I1.", n,
                                             source->GetName().c_str())
                        : StringBase::Printf("The clock multiplexer of buffer %d on %s takes its input I1 from '%s', "
                                             "which is not an output of %s.",
                                             n, source->GetName().c_str(), i1Text.c_str(), block->GetName().c_str()));
        return;
    }
    const StringBase first = source->GetName();
    const StringBase second = i1->GetName();
    // Extra pins name the output that feeds them; by default the input they
    // belong with.
    StringBase ignore0 = source->GetAttributeValue(Rec::PinRecord(n, "IGNORE0"));
    StringBase ignore1 = source->GetAttributeValue(Rec::PinRecord(n, "IGNORE1"));
    // A recorded owner is uppercased and becomes the stem of the default port name; e.g. "clk90"
    // on IGNORE0 gives "CLK90_IGNORE0_IN" before Prefixed.
    ignore0 = ignore0.IsEmpty() ? first : ignore0.Upper();
    ignore1 = ignore1.IsEmpty() ? second : ignore1.Upper();
    auto byDefault = [&](const StringBase& pin, const char* suffix) {
        return ctx_.Prefixed(StringBase::Printf("%s_%s", pin.c_str(), suffix), k);
    };
    MuxPorts ports;
    if (kind.EqualsNoCase("BUFGCTRL")) {
        // The dialog records the first select and enable as S0 and CE0, or
        // as S and CE.
        StringBase s0 = Recorded(source, n, "S0"), ce0 = Recorded(source, n, "CE0");
        // S0 falls back through the S record to "<first>_S0_IN"; CE0 falls back through CE to
        // "<first>_CE0_IN".
        ports.s0 = !s0.IsEmpty() ? s0 : RecordedOr(source, n, "S", byDefault(first, "S0_IN"));
        ports.ce0 = !ce0.IsEmpty() ? ce0 : RecordedOr(source, n, "CE", byDefault(first, "CE0_IN"));
        ports.s1 = RecordedOr(source, n, "S1", byDefault(second, "S1_IN"));
        ports.ce1 = RecordedOr(source, n, "CE1", byDefault(second, "CE1_IN"));
        ports.ignore0 = RecordedOr(source, n, "IGNORE0", byDefault(ignore0, "IGNORE0_IN"));
        ports.ignore1 = RecordedOr(source, n, "IGNORE1", byDefault(ignore1, "IGNORE1_IN"));
    } else {
        ports.select = RecordedOr(source, n, "S", byDefault(first, "SELECT_IN"));
    }
    // For source CLK0 with I1 CLK90 the output defaults to "CLK0_CLK90_OUT", while the instance
    // below, e.g. "CLK0_BUFGCTRL_INST", is named from the source and kind only.
    ports.out = RecordedOr(source, n, "O",
                           ctx_.Prefixed(StringBase::Printf("%s_%s_OUT", first.c_str(), second.c_str()), k));
    StringBase i0 = Recorded(source, n, "I0");
    StringBase i0Net = !i0.IsEmpty() ? i0 : RecordedOr(source, n, "I", byDefault(first, "BUF"));
    StringBase i1Net = RecordedOr(source, n, "I1", byDefault(second, "BUF"));
    BuildMux(kind.Upper(),
             ctx_.Prefixed(StringBase::Printf("%s_%s_INST", first.c_str(), kind.Upper().c_str()), k), source,
             i0Net, i1, i1Net, ports);
}

void Tsy_BufferGen::OutputBuffers(Tsy_Block* block, int k)
{
    if (!block)
        return;
    // Routing directives mark ports; they are made after every buffer so
    // that they find the buffers' nets.
    std::vector<std::pair<Tsy_Pin*, int>> localRouting, lowSkew;
    // n starts at 1 and stops at the first empty kind, so records after a gap are never read.
    for (Tsy_Pin* pin : bufferSources(block)) {
        for (int n = 1; n <= kMostBuffersPerPin; ++n) {
            StringBase kind = Rec::TypeOf(pin, n);
            kind.Trim();
            if (kind.IsEmpty())
                break;
            // The feedback step and the application logic build these.
            if (Rec::HasState(pin, n, Tsy_BufState::FEEDBACK) || Rec::HasState(pin, n, Tsy_BufState::DISABLED))
                continue;
            if (kind.EqualsNoCase("LOCALROUTING"))
                localRouting.emplace_back(pin, n);
            else if (kind.EqualsNoCase("LOWSKEWLINE"))
                lowSkew.emplace_back(pin, n);
            else
                RecordedBuffer(block, pin, k, n, kind);
        }
    }
    // Local routing is applied before low-skew lines, each in the order the records were met.
    for (const auto& [pin, n] : localRouting)
        LocalRouting(pin, false, k, n);
    for (const auto& [pin, n] : lowSkew)
        LocalRouting(pin, true, k, n);
}

// Buffer n of the pin, of a kind other than the routing directives.
void Tsy_BufferGen::RecordedBuffer(Tsy_Block* block, Tsy_Pin* pin, int k, int n, const StringBase& kind)
{
    // Recorded global buffers have no target and no mirror, so they end on output ports; NONE
    // builds nothing and raises no message.
    if (kind.EqualsNoCase("BUFG"))
        GlobalBuffer(pin, nullptr, k, n, false, false, k);
    else if (kind.EqualsNoCase("BUFGCE"))
        GlobalBuffer(pin, nullptr, k, n, true, false, k);
    else if (kind.EqualsNoCase("OBUF"))
        OutputBuffer(pin, k, n);
    else if (Rec::IsMuxType(kind))
        OutputMux(block, pin, k, n, kind);
    else if (!kind.EqualsNoCase("NONE"))
        ctx_.Report(StringBase::Printf("The buffer type '%s' recorded for buffer %d on %s is not one the wizard can "
                                       "build.",
                                       kind.c_str(), n, pin->GetName().c_str()));
}
