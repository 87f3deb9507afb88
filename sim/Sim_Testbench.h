#pragma once
// The testbench of a simulation run: it drives the design's input clocks,
// holds its reset, waits for every LOCKED output, and watches each promised
// output clock through a probe (data/sim/tsy_sim_probe.v) for a window of
// whole periods.

#include "sim/Sim_Plan.h"

#include <string>
#include <vector>

struct Tsy_HdlNetlist;

// Times of a run, in ps; all follow from the slowest clock of the plan.
struct Sim_Schedule {
    double resetPs = 0.0;
    double settlePs = 0.0;
    double windowPs = 0.0;
    double timeoutPs = 0.0;
};

Sim_Schedule Sim_ScheduleFor(const Sim_Plan& plan);

// A feedback loop the board closes: a DCM fed back from outside the design
// sees its feedback output again, through the port that carries it out, on
// its feedback input port (both sides of a differential pair).
struct Sim_BoardLoop {
    std::string from;       // the output port that carries the feedback output
    std::string to;         // the feedback input port (P side of a pair)
    std::string toNegative; // the N side, else empty
};
std::vector<Sim_BoardLoop> Sim_BoardLoops(const Tsy_HdlNetlist& netlist);

// A clock table names the P side of a differential input; the N side is the
// other input of the buffer it feeds.
void Sim_CompleteDifferentialInputs(const Tsy_HdlNetlist& netlist, Sim_Plan& plan);

// The module name of the testbench (never the design's own).
std::string Sim_BenchName(const Tsy_HdlNetlist& netlist);

// False with one sentence when the plan names a port the design lacks.
bool Sim_CheckPlanAgainstPorts(const Tsy_HdlNetlist& netlist, const Sim_Plan& plan, std::string& error);

// With secondInputs the multiplexers pass their second input. With
// dumpFile, every signal of the run is dumped there (VCD).
std::string Sim_TestbenchText(const Tsy_HdlNetlist& netlist, const Sim_Plan& plan, const Sim_Schedule& schedule,
                              bool secondInputs, const std::string& dumpFile);
