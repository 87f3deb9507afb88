#pragma once
// The promises of a simulation, read from the clock report a plug-in gives
// for its design (Tsy_WizMain::DesignReportJson): every input clock with a
// port, and every output clock that leaves the module.

#include "sim/Sim_Plan.h"

#include <string>

// False with one sentence when the report cannot be read or lists no clock.
bool Sim_PlanOfReport(const std::string& reportJson, Sim_Plan& plan, std::string& error);
