#pragma once
// What the generators of one Finish share: the wizard and its type, the
// design database with its netlist builder, the DCM blocks found, and whether
// a step has refused what the pages left.
//
// Every block and net name a step makes passes through the wizard's
// AddDCMPrefix with the step's instance index k (0 for the single-DCM types,
// 1 and 2 for the two DCMs of board deskew, clock switching and cascading).
// In a design of a DCM and a PLL the PLL's ports take the index kPllPorts.

#include "generation/Tsy_NetlistBuilder.h"
#include "wizard/Tsy_DCMwiz.h"

#include <set>

class Tsy_Block;
class Tsy_Pin;
class Tsy_WizData;

struct Tsy_GenContext {
    Tsy_GenContext(Tsy_DCMwiz& wizard, Tsy_DCMwiz::WizType wizType, Tsy_WizData& data);
    // The netlist builder reports through this context.
    Tsy_GenContext(const Tsy_GenContext&) = delete;
    Tsy_GenContext& operator=(const Tsy_GenContext&) = delete;

    // The name passed through AddDCMPrefix for instance index k.
    StringBase Prefixed(const StringBase& name, int k) const;
    // Issues the message as an error and marks the Finish failed.
    void Report(const StringBase& text);
    // A signal name the designer recorded for a port ("O", "CE" ...) of
    // buffer n of the pin; empty when there is none, or when it is not a
    // legal Verilog and VHDL name (then reported: the message places the
    // pin by `where`, its name or "<pin> of <block>").
    StringBase RecordedSignal(const Tsy_Pin* pin, int n, const char* port, const StringBase& where);
    // The block's output pin of that name, made active; null (reported,
    // naming the role the pin was wanted for) when there is none.
    Tsy_Pin* OutputPin(Tsy_Block* block, const StringBase& name, const char* role);

    // A DCM-to-PLL or PLL-to-DCM design: one DCM and one PLL side by side.
    bool IsConversion() const;
    // The index the PLL's ports are named with: beside a DCM they carry
    // "PLL_", so that the two blocks' status and reconfiguration ports
    // never meet under one name.
    int PllPortIndex() const;

    // The design's wiring makes every pin it uses active; what the designer
    // selected is remembered before, for the ports that show it.
    void RememberSelection(const Tsy_Block* block);
    bool WasSelected(const Tsy_Pin* pin) const;
    // A status output's port. An output that already drives a net of the
    // design stays on it, and the port (when the designer selected the
    // output) shows that net; an unused output is left open.
    void StatusOutput(Tsy_Pin* pin, const StringBase& port);
    // A control input the generator does not wire itself: an unused one is
    // tied low, a used one that nothing drives yet takes the input port
    // "<pin>_IN" (named with k).
    void ControlInput(Tsy_Pin* pin, int k);

    Tsy_DCMwiz& wizard;
    const Tsy_DCMwiz::WizType wizType;
    // The generation-4/5 families name the forwarded clock in
    // TESY_ONLY_DDR_CLK, the others in TESY_ONLY_DDR_C0.
    const bool generation45;
    Tsy_WizData& data;
    Tsy_NetlistBuilder netlist;
    Tsy_Block* dcm1 = nullptr;
    Tsy_Block* dcm2 = nullptr;
    bool failed = false;

    static constexpr int kPllPorts = 3;

private:
    std::set<const Tsy_Pin*> selected_;
};
