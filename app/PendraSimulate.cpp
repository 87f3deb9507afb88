// pendra simulate: the design is finished in memory as pendra generate would
// finish it, its Verilog is run on the simulation models, and the clocks it
// makes are measured against its clock table.

#include "PendraCommands.h"

#include "sim/Sim_PlanOfReport.h"
#include "sim/Sim_Proof.h"
#include "wiz/Tsy_WizMain.h"
#include "wiz/Tsy_MessageStreams.h"

#include <cstdio>
#include <iostream>

namespace {

int cannotSimulate(const std::string& why)
{
    std::cerr << "pendra: " << why << std::endl;
    return Tsy_HostSession::kUsage;
}

} // namespace

int PendraSimulate(const std::string& designFile, const std::string& vcdFile)
{
    // The pages' notes are not the simulation's business; a refusal is named
    // by its first error.
    Tsy_RecordingStream stream;
    Tsy_HostSession session(stream);
    std::string error;
    if (PendraRunInMemory(session, stream, designFile, error) != Tsy_HostSession::kOk)
        return cannotSimulate(error);
    Sim_Plan plan;
    if (!Sim_PlanOfReport(session.Wizard()->DesignReportJson(), plan, error))
        return cannotSimulate(error);
    Sim_Options simOptions;
    simOptions.dumpFile = vcdFile;
    const Sim_Proof proof =
        Sim_ProveDesign(*session.Data(), session.Wizard()->GetModuleName().str(), plan, simOptions);
    if (proof.outcome == Sim_Proof::CannotRun)
        return cannotSimulate(proof.error);
    std::fputs(Sim_ReportText(proof.report).c_str(), stdout);
    if (!proof.error.empty())
        std::printf("%s\n", proof.error.c_str());
    return proof.outcome == Sim_Proof::Match ? Tsy_HostSession::kOk : Tsy_HostSession::kFailed;
}
