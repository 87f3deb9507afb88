#pragma once
// Runs of the wizards as pendra makes them (a host session with the plug-in
// loaded at run time), except that the design files are kept in memory: the
// benchmarks time Pendra's own work, not the disk.

#include "hdl/Tsy_HdlWriter.h"
#include "run/Tsy_HostSession.h"
#include "wiz/Tsy_MessageStreams.h"

#include <string>
#include <vector>

// The part every per-wizard benchmark works on: the newest family, with the
// largest speed file.
constexpr const char* kBenchPart = "t5da1-1";

struct MemoryOutput {
    std::string design; // the .tsw text
    Tsy_HdlFiles hdl;
};

// One whole run: options checked, database made (and the design loaded),
// pages in batch, Finish, files made in memory. The session stays for a look
// at the database it left.
struct MemoryRun {
    Tsy_RecordingStream stream;
    Tsy_HostSession session{stream};
    MemoryOutput out;
    std::string why; // the first error when the run failed

    // The session's exit code.
    int Run(const Tsy_RunOptions& options);
};

// The wizard types of the catalogue that the plug-in builds, in catalogue order.
std::vector<std::string> RunnableWizards();
// Every part of the device catalogue.
std::vector<std::string> CatalogueParts();

// The saved design of the wizard type's default setup on the part, as
// pendra writes it; empty with why when the run fails.
std::string DefaultDesign(const std::string& wizard, const std::string& part, std::string& why);

// A scratch folder for the process, removed at exit.
const std::string& ScratchDir();
void WriteFile(const std::string& path, const std::string& text);

void RegisterRegenerationBenchmarks();
void RegisterDesignFileBenchmarks();
void RegisterHdlBenchmarks();
void RegisterJitterBenchmarks();
void RegisterCatalogueBenchmarks();
