#pragma once
// The simulation proof of a design: its Verilog is run with the behavioural
// models, and every output clock's period, duty cycle and phase, as
// measured, is set against what the design promises.
//
// Tolerance: the simulator resolves 1 ps; an edge is rounded once where a
// model makes it and once where the input clock that times it is driven, so
// a period, a high time or an edge may be off by kSim_TolerancePs and still
// match.

#include "sim/Sim_Plan.h"

#include <string>
#include <vector>

class Tsy_WizData;
struct Tsy_HdlNetlist;

constexpr double kSim_TolerancePs = 2.0;

struct Sim_Row {
    Sim_OutputClock promised;
    bool seen = false; // the clock toggled while measured
    double periodPs = 0.0;
    double dutyPercent = 0.0;
    double phaseDegrees = 0.0; // the promised phase moved by the measured error
    bool periodOk = false, dutyOk = false, phaseOk = false;
    // A port the design switches between sources is run once per source: the
    // run that showed this row (0 the multiplexers' first inputs, 1 the
    // others), and whether some run showed the port as none of its rows.
    int run = 0;
    bool strayRun = false;
    bool Matches() const { return seen && periodOk && dutyOk && phaseOk && !strayRun; }
};

struct Sim_Report {
    bool finished = false; // the run locked and measured (no time-out)
    double lockedAtPs = 0.0;
    std::vector<Sim_Row> rows;
    // What the models noticed that changes no clock (a stated input period
    // that the driven clock does not have), shown under the table.
    std::vector<std::string> notes;
    bool AllMatch() const;
};

// Reads what a run printed; every promised output gets a row.
Sim_Report Sim_ReadRun(const std::string& output, const Sim_Plan& plan);

// The table of promised against measured, and the verdict.
std::string Sim_ReportText(const Sim_Report& report);

struct Sim_Proof {
    enum Outcome { Match, Mismatch, CannotRun };
    Outcome outcome = CannotRun;
    std::string error; // one line when it cannot run
    Sim_Report report;
};

struct Sim_Options {
    std::string modelsDir; // empty: data/sim
    std::string dumpFile;  // a VCD of the run is written here when given
};

// The design as it stands in the database.
Sim_Proof Sim_ProveDesign(const Tsy_WizData& data, const std::string& module, const Sim_Plan& plan,
                          const Sim_Options& options);
// A netlist and the Verilog to run for it.
Sim_Proof Sim_ProveNetlist(const Tsy_HdlNetlist& netlist, const std::string& verilog, const Sim_Plan& plan,
                           const Sim_Options& options);
