#pragma once
// PLL designs as the PLL General Setup and Clock Buffers pages leave them:
// the PLL block's attributes, pin states and buffer records written
// directly, so that the Output Clock Settings page and Finish can run on
// them without the General Setup page.

#include "db/Tsy_WizData.h"

#include <string>
#include <vector>

class Tsy_DCMwiz;

struct PllDesign {
    std::string name;
    std::string part;
    std::string recipe; // see PllDesigns.cpp
};

// The single-PLL designs the netlist and HDL tool tests build.
const std::vector<PllDesign>& PllDesigns();

// The active PLL of the wizard with what General Setup stores for a
// 100 MHz CLKIN1 through a single-ended input buffer, M = 8, D = 1, CLKOUT0
// used with a BUFG, feedback from CLKFBOUT through a BUFG, RST and LOCKED;
// then the recipe's edits.
Tsy_Block* SetUpPll(Tsy_DCMwiz& wizard, const std::string& recipe = "");
// The recipe's edits alone (see PllDesigns.cpp).
void ApplyPllRecipe(Tsy_Block* pll, const std::string& recipe);
