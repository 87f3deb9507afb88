#pragma once
// The clock table as others read it: the timing constraints written beside
// the HDL, the text tables of the summary page and the report, and the
// report's JSON document.

#include "wiz/Tsy_WizMain.h"
#include "wizard/Tsy_ClockPlan.h"

#include <string>
#include <vector>

// Who made the design, for the heads of the files.
struct Tsy_ClockReportHead {
    StringBase module;
    StringBase part;
    StringBase wizard;
};

// create_clock for each input port, set_input_jitter where the design holds
// an input jitter, and create_generated_clock for each output port.
std::string Tsy_ClockConstraints(const Tsy_ClockTable& table, const Tsy_ClockReportHead& head);
// "Input clocks" and "Output clocks".
std::vector<Tsy_TextTable> Tsy_ClockTextTables(const Tsy_ClockTable& table);
std::string Tsy_ClockReportJson(const Tsy_ClockTable& table, const Tsy_ClockReportHead& head);
