#pragma once
// PMCD designs as a batch run leaves them: the DCM set as General Setup
// stores it (a DcmDesigns recipe), the PMCDs and their buffers as the
// designer sets them, then the PMCD page and the Clock Buffers page run
// silently, as pendra generate runs them. Finish can then be run on the
// result.

#include "support/DcmDesigns.h"

#include <string>
#include <vector>

class Tsy_DCMwiz;

// Steps on the PMCDs, separated by ';', each starting with the instance
// ("1:" the single PMCD or PMCD_INST1, "2:" PMCD_INST2):
//   1:A=CLK0        the DCM clock on an input (A to D); B, C, D come into use
//   1:+CLKB1, 1:-CLKA1   an output selected or not
//   1:CLKA1#2=LOCALROUTING   buffer 2 of an output (customize mode)
//   1:CLKA1.ATTR=VALUE       a record on an output pin
// Returns what the two pages' silent runs answered (both true to pass).
bool ApplyPmcdSteps(Tsy_DCMwiz& wizard, const std::string& mode, const std::string& steps);

// The designs that every generated-design test runs.
const std::vector<DcmDesign>& PmcdDesigns();
