#pragma once
// Designs of a DCM and a PLL (DCM-to-PLL, PLL-to-DCM) as their pages leave
// them: the conversion page's choice of the clock that passes between the
// two blocks and the settings it fixes on both, then the designer's own
// choices on the DCM and on the PLL. The netlist tests check what Finish
// builds from each; the HDL tool tests run each through the tools.

#include "db/Tsy_WizData.h"
#include "support/TestDesign.h"

#include <ostream>
#include <string>
#include <vector>

class Tsy_DCMwiz;

struct ConvDesign {
    std::string name;
    std::string keyword; // "dcm_dcm2pll" or "dcm_pll2dcm"
    std::string clock;   // the conversion page's choice
    std::string dcm;     // edits of the DCM, in ApplyRecipe's steps
    std::string pll;     // edits of the PLL, in SetUpPll's steps
    std::string part = "t5da1-1";

    bool DcmToPll() const { return keyword == "dcm_dcm2pll"; }
};

// Test reports name the design.
inline void PrintTo(const ConvDesign& design, std::ostream* out)
{
    *out << design.name;
}

// Every DCM output into the PLL, every CLKOUTDCM output into the DCM, with
// the other choices spread over them.
const std::vector<ConvDesign>& ConvDesigns();

// What the conversion page's Store leaves for the choice: on the DCM
// TSY_DCM2PLL_CLKOUT or TSY_PLL2DCM_CLKOUT, its input from a device pin and
// CLK0 feedback; on the PLL the fixed feedback source, CLKIN1 alone, the
// CLKOUTDCM outputs on (PLL-to-DCM: only the chosen one active) or off.
void StoreConversionPage(Tsy_DCMwiz& wizard, const std::string& keyword, const std::string& clock);

// The whole design: the PLL as General Setup leaves it (SetUpPll), the
// conversion page's settings, then the design's edits.
void SetUpConversion(Tsy_DCMwiz& wizard, const ConvDesign& design);

// A design's wizard on its part, marked loaded, its pages made and the
// design set up: ready for the pages or for Finish.
struct ConvWizard {
    explicit ConvWizard(const ConvDesign& design);
    TestDesign test;
};
