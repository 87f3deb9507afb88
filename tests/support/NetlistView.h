#pragma once
// Reading the netlist Finish left in a design database the way a designer
// reads a schematic: which blocks are in it, what each pin connects to, which
// nets are ports.

#include "db/Tsy_WizData.h"

#include <string>
#include <vector>

class NetlistView {
public:
    explicit NetlistView(const Tsy_WizData& data) : data_(data) {}

    // The active block of that name, or null.
    const Tsy_Block* Block(const std::string& name) const;
    // The type of the active block, "" when there is none.
    std::string TypeOf(const std::string& block) const;
    // What an active pin connects to: its net, "GND" or "VCC"; "" for an
    // unconnected pin, "(inactive)" for a pin not in use, "(none)" when the
    // block or pin does not exist.
    std::string On(const std::string& block, const std::string& pin) const;
    // "in" or "out" for an active port, "net" for an active internal net,
    // "" otherwise.
    std::string Kind(const std::string& signal) const;
    std::string Attr(const std::string& signal, const std::string& attr) const;
    int Width(const std::string& signal) const;
    // "NAME:TYPE" of every active block, sorted.
    std::vector<std::string> Blocks() const;
    // "NAME:in" / "NAME:out" of every active port, sorted.
    std::vector<std::string> Ports() const;
    // The active blocks of a type.
    int Count(const std::string& type) const;
    // What no netlist may hold, one line each: a net or output port driven
    // by no pin or by more than one (an input port by any), a pin on a net
    // that is not in the design or of another width. Empty for a sound
    // netlist.
    std::vector<std::string> Faults() const;
    // Ports that repeat another port's name with a number after it, as
    // "A1 repeats A": the same port made twice.
    std::vector<std::string> RepeatedPorts() const;

private:
    const Tsy_WizData& data_;
};

// Checks a netlist line by line: "BLOCK:TYPE" (an empty type: no such
// block), "BLOCK.PIN=X" (net, port, GND, VCC, "" or "(inactive)"), "SIG is
// KIND" (in, out, net, or empty for none), "SIG#WIDTH", "SIG[ATTR]=VALUE".
void ExpectNetlist(const NetlistView& view, const std::vector<std::string>& lines);
