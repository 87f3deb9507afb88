/*
 * Wraps the design database for the generators. Names are first made unique, signals against the
 * active signals and blocks against active blocks and templates. Blocks, pins, ports and nets are
 * then added, and pins are joined to nets. A net is only a name here: a pin is connected by
 * setting its signal name, so Connect expects a net that NewNet, InputPort or OutputPort has
 * already added. The database is asked on every call, so a name left by an inactive signal or
 * block is free again. A refused block goes to the reporter given at construction.
 */
#include "generation/Tsy_NetlistBuilder.h"

#include "db/Tsy_WizData.h"

#include <utility>

namespace {

// The first of name, name1 .. name99 that is not taken; name when all are.
template <typename Taken>
StringBase firstFree(const StringBase& name, Taken taken)
{
    // Checked first, so a free name keeps no suffix. If "CLK0_OUT" is taken and "CLK0_OUT1" is
    // free, the result is "CLK0_OUT1".
    if (!taken(name))
        return name;
    for (int i = 1; i <= 99; ++i) {
        StringBase candidate = StringBase::Printf("%s%d", name.c_str(), i);
        if (!taken(candidate))
            return candidate;
    }
    return name;
}

} // namespace

Tsy_NetlistBuilder::Tsy_NetlistBuilder(Tsy_WizData& data, Reporter report) : data_(data), report_(std::move(report))
{
}

bool Tsy_NetlistBuilder::IsActiveSignal(const StringBase& name) const
{
    const Tsy_Signal* signal = data_.GetNamedSignal(name);
    // A signal left inactive, for example by an earlier run, does not hold its name.
    return signal && signal->IsActive();
}

StringBase Tsy_NetlistBuilder::UniqueSignalName(const StringBase& name) const
{
    return firstFree(name, [this](const StringBase& n) { return IsActiveSignal(n); });
}

// A name is taken by an active block, and for good by a template.
bool Tsy_NetlistBuilder::IsBlockNameTaken(const StringBase& name) const
{
    // An inactive ordinary block frees its name, while a template holds its name even when
    // inactive.
    for (const auto& b : data_.Blocks())
        if (b->GetName() == name && (b->active || b->IsTemplate()))
            return true;
    return false;
}

StringBase Tsy_NetlistBuilder::UniqueBlockName(const StringBase& name) const
{
    return firstFree(name, [this](const StringBase& n) { return IsBlockNameTaken(n); });
}

Tsy_Block* Tsy_NetlistBuilder::NewBlock(const StringBase& name, const StringBase& type)
{
    StringBase unique = UniqueBlockName(name);
    Tsy_Block* block = data_.AddBlock(unique, type);
    // The unique name, not the one asked for, is reported. The caller gets null and must check it.
    if (!block)
        report_(StringBase::Printf("Internal error: the block %s could not be added to the design.", unique.c_str()));
    return block;
}

Tsy_Pin* Tsy_NetlistBuilder::Pin(Tsy_Block* block, const char* name, bool input)
{
    // The pin is active at once, so it belongs to the netlist even before it is connected.
    Tsy_Pin* pin = block->AddPin(name, input ? "IN" : "OUT");
    pin->SetIsActive(true);
    return pin;
}

StringBase Tsy_NetlistBuilder::InputPort(const StringBase& name, int width)
{
    // A name held by a net or an output port is not the input port's.
    StringBase port = name;
    const Tsy_Signal* holder = data_.GetNamedSignal(name);
    // The name is kept when it is free or already an active external input, so two calls with
    // "CLKINSEL_IN" give one port. If a net holds "CLKIN1_IN", the port becomes "CLKIN1_IN1".
    if (holder && holder->IsActive() && !(holder->IsExternal() && holder->GetDirection() == "I"))
        port = UniqueSignalName(name);
    Tsy_Signal* signal = data_.AddSignal(port, true, "I");
    // A width of 1 or less leaves the port scalar.
    if (width > 1)
        signal->SetIsBus(true, width);
    return port;
}

StringBase Tsy_NetlistBuilder::OutputPort(const StringBase& name, int width)
{
    // Unlike inputs, outputs always get a fresh name: two calls with "LOCKED_OUT" give
    // "LOCKED_OUT" and "LOCKED_OUT1".
    StringBase port = UniqueSignalName(name);
    Tsy_Signal* signal = data_.AddSignal(port, true, "O");
    if (width > 1)
        signal->SetIsBus(true, width);
    return port;
}

StringBase Tsy_NetlistBuilder::NewNet(const StringBase& name)
{
    StringBase net = UniqueSignalName(name);
    data_.AddSignal(net, false, "");
    return net;
}

void Tsy_NetlistBuilder::Connect(Tsy_Pin* pin, const StringBase& net)
{
    // A null pin is ignored, so callers may pass a GetNamedPin result unchecked.
    if (!pin)
        return;
    pin->SetIsActive(true);
    pin->SetSigName(net);
}

StringBase Tsy_NetlistBuilder::NetOf(Tsy_Pin* pin, const StringBase& fallback)
{
    pin->SetIsActive(true);
    // A recorded name whose signal is gone or inactive is replaced rather than reused.
    if (!pin->GetSigName().IsEmpty() && IsActiveSignal(pin->GetSigName()))
        return pin->GetSigName();
    // The fallback is made unique, so a second pin with the same fallback gets a net with a
    // suffix.
    StringBase net = NewNet(fallback);
    pin->SetSigName(net);
    return net;
}

void Tsy_NetlistBuilder::Tie(Tsy_Pin* pin, bool high)
{
    // A null pin is ignored, as in Connect.
    if (!pin)
        return;
    if (high)
        pin->SetIsVcc(true);
    else
        pin->SetIsGrounded(true);
}
