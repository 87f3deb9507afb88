/*
 * Answers questions about the netlist held in a Tsy_WizData by scanning its blocks and signals on
 * every call, so each answer reflects the database as it stands when asked. The name lookups
 * (Block, TypeOf, On, Kind, Attr, Width) return plain strings or numbers, with fixed markers for
 * things that are missing. The list views sort their results so tests can compare whole vectors.
 * Faults and RepeatedPorts build on Kind, Width and Ports. ExpectNetlist turns one-line
 * expectations into calls on these lookups under gtest.
 */
#include "support/NetlistView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

// Linear search over every block; a block with the name that is not active is passed over, and the
// first active match wins.
const Tsy_Block* NetlistView::Block(const std::string& name) const
{
    for (const auto& b : data_.Blocks())
        if (b->active && b->GetName() == name)
            return b.get();
    return nullptr;
}

std::string NetlistView::TypeOf(const std::string& block) const
{
    const Tsy_Block* b = Block(block);
    return b ? b->GetType().str() : std::string();
}

std::string NetlistView::On(const std::string& block, const std::string& pin) const
{
    const Tsy_Block* b = Block(block);
    // The pin is looked up only when the block exists; a missing block or a missing pin both give
    // "(none)".
    const Tsy_Pin* p = b ? b->GetNamedPin(pin) : nullptr;
    if (!p)
        return "(none)";
    // The checks run in this order, so an inactive pin reports "(inactive)" even if it is still
    // tied to ground, VCC or a net, and a grounded pin reports "GND" before its signal name is
    // read.
    if (!p->IsActive())
        return "(inactive)";
    if (p->IsGrounded())
        return "GND";
    if (p->IsVcc())
        return "VCC";
    return p->GetSigName().str();
}

std::string NetlistView::Kind(const std::string& signal) const
{
    // An unknown or inactive signal gives "", which Faults uses as its test for a net that is not
    // in the design; an external signal whose direction is anything but "I" counts as "out".
    const Tsy_Signal* s = data_.GetNamedSignal(signal);
    if (!s || !s->IsActive())
        return "";
    if (!s->IsExternal())
        return "net";
    return s->GetDirection() == "I" ? "in" : "out";
}

std::string NetlistView::Attr(const std::string& signal, const std::string& attr) const
{
    const Tsy_Signal* s = data_.GetNamedSignal(signal);
    // Unlike Kind, Attr and Width do not check that the signal is active; an unknown signal gives
    // "" or 0.
    return s ? s->GetAttributeValue(attr).str() : std::string();
}

int NetlistView::Width(const std::string& signal) const
{
    const Tsy_Signal* s = data_.GetNamedSignal(signal);
    return s ? s->GetWidth() : 0;
}

std::vector<std::string> NetlistView::Blocks() const
{
    std::vector<std::string> out;
    for (const auto& b : data_.Blocks())
        if (b->active)
            out.push_back(b->GetName().str() + ":" + b->GetType().str());
    // Entries are "NAME:TYPE", so sorting orders them by block name first.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> NetlistView::Ports() const
{
    std::vector<std::string> out;
    for (const auto& s : data_.Signals())
        if (s->IsActive() && s->IsExternal())
            out.push_back(s->GetName().str() + (s->GetDirection() == "I" ? ":in" : ":out"));
    std::sort(out.begin(), out.end());
    return out;
}

int NetlistView::Count(const std::string& type) const
{
    int n = 0;
    for (const auto& b : data_.Blocks())
        n += b->active && b->GetType() == type;
    return n;
}

namespace {

// "CLKOUT0_OUT1" repeats "CLKOUT0_OUT".
bool repeats(const std::string& name, const std::string& other)
{
    // A name repeats another only when it is strictly longer, begins with the other and every
    // character after that prefix is a digit: "A12" repeats "A", while "A" does not repeat itself
    // and "A_1" does not repeat "A".
    if (name.size() <= other.size() || name.compare(0, other.size(), other) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<long>(other.size()), name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::vector<std::string> NetlistView::Faults() const
{
    // drivers maps each net or port name to the pins, or associated signals, that drive it; it is
    // filled completely in two passes before any count is checked.
    std::map<std::string, std::vector<std::string>> drivers;
    std::vector<std::string> faults;
    for (const auto& b : data_.Blocks()) {
        if (!b->active)
            continue;
        for (const auto& p : b->Pins()) {
            const std::string net = p->GetSigName().str();
            // Pins that are out of use, unconnected, or tied to GND or VCC carry no net and are
            // neither checked nor counted.
            if (!p->IsActive() || net.empty() || p->IsGrounded() || p->IsVcc())
                continue;
            const std::string pin = b->GetName().str() + "." + p->GetName().str();
            // A net that is unknown or inactive is a fault; width is compared only on known nets,
            // so a 4-wide pin U1.DO on a 1-wide net N gives "U1.DO is 4 wide, N 1".
            if (Kind(net).empty())
                faults.push_back(pin + " is on " + net + ", which is not in the design");
            else if (Width(net) != p->GetWidth())
                faults.push_back(pin + " is " + std::to_string(p->GetWidth()) + " wide, " + net + " " +
                                 std::to_string(Width(net)));
            // Every pin that is not an input counts as a driver of the known net it sits on.
            if (!Kind(net).empty() && !p->IsInput())
                drivers[net].push_back(pin);
        }
    }
    for (const auto& s : data_.Signals()) {
        // A signal carrying ASSOC_WITH counts as one driver of the signal it names.
        const std::string assoc = s->GetAttributeValue("ASSOC_WITH").str();
        if (s->IsActive() && !assoc.empty())
            drivers[assoc].push_back(s->GetName().str());
    }
    for (const auto& s : data_.Signals()) {
        const std::string name = s->GetName().str(), kind = Kind(name);
        if (kind.empty())
            continue;
        // An input port must have no driver here, and a net or output port exactly one; a net with
        // two output pins gives "N has 2 drivers U1.O U2.O".
        const size_t expected = kind == "in" ? 0 : 1;
        if (drivers[name].size() != expected) {
            std::string line = name + " has " + std::to_string(drivers[name].size()) + " drivers";
            for (const auto& d : drivers[name])
                line += " " + d;
            faults.push_back(line);
        }
    }
    return faults;
}

std::vector<std::string> NetlistView::RepeatedPorts() const
{
    std::vector<std::string> repeated;
    const std::vector<std::string> ports = Ports();
    // Every ordered pair of ports is compared on the name before ':', including a port with
    // itself, which repeats never accepts; a pair can match in only one direction, so each repeat
    // is reported once, as the longer name then the shorter.
    for (const auto& a : ports)
        for (const auto& b : ports)
            if (repeats(a.substr(0, a.find(':')), b.substr(0, b.find(':'))))
                repeated.push_back(a.substr(0, a.find(':')) + " repeats " + b.substr(0, b.find(':')));
    return repeated;
}

void ExpectNetlist(const NetlistView& v, const std::vector<std::string>& lines)
{
    for (const auto& line : lines) {
        // Each failure is reported together with the expectation line that produced it.
        SCOPED_TRACE(line);
        // The kind of line is chosen by the first separator that is present, in this order: " is
        // ", then '[', then '=', then '#', then ':'. An attribute line is therefore not taken for
        // a pin line because of its '=', and a pin line whose value holds '#' or ':' is still read
        // as a pin line.
        const size_t eq = line.find('='), is = line.find(" is "), colon = line.find(':'), hash = line.find('#'),
                     open = line.find('[');
        // For "SIG[ATTR]=VALUE" the attribute name runs from after '[' to just before "]=": in
        // "S[A]=V", open is 1 and eq is 4, so the length 4 - 1 - 2 gives "A"; for a pin line the
        // block lies before the first '.' and the pin between that '.' and '='.
        if (is != std::string::npos)
            EXPECT_EQ(v.Kind(line.substr(0, is)), line.substr(is + 4));
        else if (open != std::string::npos)
            EXPECT_EQ(v.Attr(line.substr(0, open), line.substr(open + 1, eq - open - 2)), line.substr(eq + 1));
        else if (eq != std::string::npos)
            EXPECT_EQ(v.On(line.substr(0, line.find('.')), line.substr(line.find('.') + 1, eq - line.find('.') - 1)),
                      line.substr(eq + 1));
        else if (hash != std::string::npos)
            EXPECT_EQ(std::to_string(v.Width(line.substr(0, hash))), line.substr(hash + 1));
        else if (colon != std::string::npos)
            EXPECT_EQ(v.TypeOf(line.substr(0, colon)), line.substr(colon + 1));
        else
            ADD_FAILURE() << "unreadable expectation";
    }
}
