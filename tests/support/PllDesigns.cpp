/*
 * Builds PLL designs directly in the database, without running General Setup. SetUpPll finds the
 * active PLL, switches every pin off, writes a shared General Setup baseline and then a per-design
 * recipe, both through ApplyPllRecipe. PllDesigns lists the named designs, each with a part and a
 * recipe of edits made on top of that baseline.
 */
#include "support/PllDesigns.h"

#include "support/DcmDesigns.h"
#include "wizard/Tsy_DCMwiz.h"

#include <stdexcept>

namespace {

// What General Setup stores for the design every PLL recipe starts from.
const char* const kGeneralSetup =
    "TESY_ONLY_CLKSEL=1; CLKIN1_PERIOD=10.000; TESY_ONLY_CLKIN1_VALUE=100; TESY_ONLY_FIN1_UNITS=MHZ; "
    "CLKIN2_PERIOD=10.000; TESY_ONLY_CLKIN2_VALUE=100; TESY_ONLY_FIN2_UNITS=MHZ; CLKFBOUT_MULT=8; DIVCLK_DIVIDE=1; "
    "BANDWIDTH=OPTIMIZED; REF_JITTER=0.100; TESY_ONLY_REF_JITTER_UNITS=UI; COMPENSATION=SYSTEM_SYNCHRONOUS; "
    "TESY_ONLY_ENABLE_CLKOUTDCM=FALSE; TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT with BUFG; TESY_ONLY_RECONFIG_PINS=FALSE; "
    "TSY_CLKIN1_SRC_IBUFG=TRUE; TSY_CLKIN2_SRC_IBUFG=TRUE; TSY_CLKIN1_INPUT_BUFFER=SINGLE; "
    "TSY_CLKIN2_INPUT_BUFFER=SINGLE; USE_BUFG=USE_BUFGS; "
    "+CLKIN1; +CLKFBIN; +CLKINSEL; +RST; +CLKFBOUT; +LOCKED; CLKOUT0#1=BUFG";

} // namespace

Tsy_Block* SetUpPll(Tsy_DCMwiz& wizard, const std::string& recipe)
{
    // Passing true asks for an error message on the wizard's stream when there is no PLL, as the
    // ActiveBlocks tests show; the throw then stops the caller.
    Tsy_Block* pll = wizard.GetActivePLLBlk(true);
    if (!pll)
        throw std::runtime_error("no PLL block");
    // All pins go off first, so the only pins in use are those the baseline and the recipe turn on
    // with '+'.
    pll->SetAllPinsIsActive(false);
    // The baseline is applied before the recipe, so the recipe's steps, such as "-CLKFBOUT" or a
    // different TESY_ONLY_CLKSEL, are applied after it.
    ApplyPllRecipe(pll, kGeneralSetup);
    ApplyPllRecipe(pll, recipe);
    return pll;
}

void ApplyPllRecipe(Tsy_Block* pll, const std::string& recipe)
{
    // Steps are handed to ApplyBlockStep one at a time, in the order RecipeSteps yields them.
    for (const std::string& step : RecipeSteps(recipe))
        ApplyBlockStep(pll, step);
}

// The static list is built on the first call and the same vector is returned afterwards; the first
// entry adds no steps of its own to the baseline.
const std::vector<PllDesign>& PllDesigns()
{
    // Between them: each input selection, every input buffer kind and the
    // straight port, each feedback source, every buffer kind on the outputs,
    // the CLKOUTDCM outputs and the optional pins.
    static const std::vector<PllDesign> designs = {
        {"clkin1_bufg_feedback", "t5da1-1", ""},
        {"clkin2_differential", "t5da2-2", "TESY_ONLY_CLKSEL=0; TSY_CLKIN2_INPUT_BUFFER=DIFFERENTIAL"},
        {"both_inputs_switched", "t5dc1-3",
         "TESY_ONLY_CLKSEL=signal; TSY_CLKIN2_SRC_IBUFG=FALSE; CLKOUT1#1=BUFGCE; CLKOUT2#1=LOCALROUTING"},
        {"clkin1_straight_no_feedback_buffer", "t5da1-1",
         "TSY_CLKIN1_SRC_IBUFG=FALSE; TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT without BUFG; CLKOUT3#1=BUFG; "
         "CLKOUT3#2=OBUF"},
        {"external_feedback", "t5da3-1",
         "TESY_ONLY_PLL_FBSRC_CLKOUT=External; -CLKFBOUT; TSY_CLKIN1_INPUT_BUFFER=DIFFERENTIAL"},
        {"output_muxes", "t5da1-1",
         "CLKOUT1#1=BUFGMUX; CLKOUT1.TSY_CLKBUF1_I1_PINNAME=CLKOUT2; +CLKOUT2; CLKOUT2#1=BUFG; "
         "CLKOUT4#1=BUFGCTRL; CLKOUT4.TSY_CLKBUF1_I1_PINNAME=CLKOUT5; +CLKOUT5; CLKOUT5#1=BUFGMUX_CTRL; "
         "CLKOUT5.TSY_CLKMUX_I1=CLKOUT0"},
        {"clkoutdcm_local_routing", "t5db1e-2",
         "TESY_ONLY_ENABLE_CLKOUTDCM=TRUE; TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM without BUFG; -CLKOUT0; "
         "-CLKFBOUT; +CLKFBDCM; CLKOUTDCM0#1=LOCALROUTING/DISABLED_BUF; CLKOUTDCM1#1=LOCALROUTING/DISABLED_BUF"},
        {"clkfbdcm_bufg_reconfiguration", "t5da1-1",
         "TESY_ONLY_ENABLE_CLKOUTDCM=TRUE; TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM with BUFG; -CLKOUT0; "
         "-CLKFBOUT; +CLKFBDCM; CLKOUTDCM2#1=LOCALROUTING/DISABLED_BUF; TESY_ONLY_RECONFIG_PINS=TRUE; +DADDR; +DI; "
         "+DWE; +DEN; +DCLK; +DO; +DRDY"},
        {"without_reset_and_locked", "t5da1-1", "-RST; -LOCKED; CLKOUT0#2=BUFGCE"},
    };
    return designs;
}
