#pragma once
// Runs a testbench and a design on Icarus Verilog in a folder of its own,
// with the behavioural models of data/sim as the library of primitives.

#include <string>

struct Sim_IcarusRun {
    enum Status { Ran, ToolMissing, CompileFailed, RunFailed };
    Status status = Ran;
    std::string output; // what the simulation printed
    std::string error;  // one line when it did not run
};

// dumpTarget: where the waveform the testbench dumps to dumpName is copied
// (empty: no waveform).
Sim_IcarusRun Sim_RunIcarus(const std::string& benchText, const std::string& designText, const std::string& modelsDir,
                            const std::string& dumpName, const std::string& dumpTarget);

// The folder of the models: data/sim of the data folder.
std::string Sim_ModelsDir();
