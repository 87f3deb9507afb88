/*
 * Walks the nets of a Tsy_WizData netlist through its active blocks. PortsFrom runs a depth-first
 * search forward from a net, crossing only the pin pairs that passes accepts, and records each
 * external output port or mirror port it finds with the block types passed. OriginOf walks
 * backward from a net, through the driver of each net, to an external input port or to a clock
 * block. Both walks stop after kMaxDepth steps. The forward search also keeps a set of visited net
 * names, so each net is entered once.
 */
#include "wizard/Tsy_ClockTrace.h"

#include "db/Tsy_WizData.h"
#include "wizard/Tsy_Vocabulary.h"

#include <set>
#include <string>

namespace {

// A netlist of clocks is a few buffers deep; the bound stops a malformed
// design that loops through its buffers.
constexpr int kMaxDepth = 16;

bool startsWith(const Tsy_Block& b, const char* prefix)
{
    // The prefix is compared without case, so every type beginning with BUFG, such as BUFGMUX,
    // counts as a BUFG.
    return b.GetType().StartsWith(prefix, Port::CompareNoCase);
}


bool passes(const Tsy_Block& b, const StringBase& inPin, StringBase& outPin)
{
    // These buffers give their clock on O; I0 and I1 let either input of a two-input buffer pass.
    // outPin is set even when the input pin does not pass.
    if (startsWith(b, "BUFG") || startsWith(b, "IBUF") || startsWith(b, "OBUF")) {
        outPin = "O";
        return inPin == "I" || inPin == "I0" || inPin == "I1";
    }
    // A forwarding flip-flop with its data tied high and low copies its clock.
    if (startsWith(b, "ODDR") || startsWith(b, "OFDDR")) {
        // A block with a Q pin drives Q, otherwise O.
        outPin = b.GetNamedPin("Q") ? "Q" : "O";
        return inPin == "C" || inPin == "C0";
    }
    return false;
}

const Tsy_Signal* activeSignal(const Tsy_WizData& data, const StringBase& net)
{
    // Null for an empty name, an unknown net or an inactive one.
    const Tsy_Signal* s = net.IsEmpty() ? nullptr : data.GetNamedSignal(net);
    return s && s->IsActive() ? s : nullptr;
}

bool isOutputPort(const Tsy_Signal* s)
{
    return s && s->IsExternal() && s->GetDirection() == "O";
}

void forward(const Tsy_WizData& data, const StringBase& net, std::vector<StringBase> path, int depth,
             std::set<std::string>& seen, std::vector<Tsy_ClockTrace::Reach>& out)
{
    const Tsy_Signal* sig = activeSignal(data, net);
    // The seen set is updated only after the depth check, so a net cut off by depth stays
    // unmarked. A net already visited ends its branch, which also stops loops.
    if (!sig || depth > kMaxDepth || !seen.insert(net.str()).second)
        return;
    if (isOutputPort(sig))
        out.push_back({net, path});
    // A mirror port repeats the net outside the module.
    const StringBase mirror = sig->GetAttributeValue(Tsy_Attr::ASSOC_WITH);
    // A mirror shares the seen set with nets, is added at most once and is not followed further.
    if (!mirror.IsEmpty() && isOutputPort(activeSignal(data, mirror)) && seen.insert(mirror.str()).second)
        out.push_back({mirror, path});
    for (const auto& b : data.Blocks()) {
        if (!b->active)
            continue;
        for (const auto& p : b->Pins()) {
            StringBase outPin;
            // For each active block with an input on this net that passes the clock, the search
            // continues from the net of the matching output pin.
            if (!p->IsInput() || p->GetSigName() != net || !passes(*b, p->GetName(), outPin))
                continue;
            const Tsy_Pin* o = b->GetNamedPin(outPin);
            if (!o)
                continue;
            // Each branch works on its own copy of the path, so sibling branches do not see each
            // other's block types.
            std::vector<StringBase> further = path;
            further.push_back(b->GetType());
            forward(data, o->GetSigName(), further, depth + 1, seen, out);
        }
    }
}

const Tsy_Pin* driverOf(const Tsy_WizData& data, const StringBase& net)
{
    for (const auto& b : data.Blocks()) {
        if (!b->active)
            continue;
        for (const auto& p : b->Pins())
            if (!p->IsInput() && p->GetSigName() == net)
                return p.get();
    }
    return nullptr;
}

// The input a passing block takes its clock from: I, or I0 of a multiplexer,
// or the clock pin of a flip-flop.
const Tsy_Pin* passingInput(const Tsy_Block& b)
{
    // Pins are tried in this order, so a block with both I0 and I1 is followed back through I0.
    for (const char* name : {"I", "I0", "C", "C0"}) {
        const Tsy_Pin* p = b.GetNamedPin(name);
        StringBase outPin;
        if (p && passes(b, p->GetName(), outPin))
            return p;
    }
    return nullptr;
}

} // namespace

namespace Tsy_ClockTrace {

bool IsClockBlock(const Tsy_Block& block)
{
    return startsWith(block, "DCM") || startsWith(block, "PLL") || startsWith(block, "PMCD");
}

bool HasNetlist(const Tsy_WizData& data)
{
    // Any active generated block counts.
    for (const auto& b : data.Blocks())
        if (b->active && b->IsGenerated())
            return true;
    return false;
}

std::vector<Reach> PortsFrom(const Tsy_WizData& data, const StringBase& net)
{
    std::vector<Reach> out;
    std::set<std::string> seen;
    forward(data, net, {}, 0, seen, out);
    return out;
}

Origin OriginOf(const Tsy_WizData& data, const StringBase& net)
{
    StringBase at = net;
    // Each step moves one net back, so at most kMaxDepth + 1 nets are examined.
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        const Tsy_Signal* sig = activeSignal(data, at);
        if (!sig)
            break;
        // An external input ends the walk as a port origin.
        if (sig->IsExternal() && sig->GetDirection() == "I")
            return {at, nullptr, StringBase()};
        const Tsy_Pin* driver = driverOf(data, at);
        if (!driver)
            break;
        const Tsy_Block* b = driver->GetBlock();
        // A clock block as driver ends the walk with that block and the name of its output pin.
        if (IsClockBlock(*b))
            return {StringBase(), b, driver->GetName()};
        const Tsy_Pin* in = passingInput(*b);
        if (!in)
            break;
        at = in->GetSigName();
    }
    // An empty Origin means the walk reached an unknown or inactive net, an undriven net, a block
    // that does not pass clocks, or the depth bound.
    return {};
}

} // namespace Tsy_ClockTrace
