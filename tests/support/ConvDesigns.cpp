/*
 * Builds the test designs that join a DCM and a PLL, and sets a wizard up with one of them.
 * SetUpConversion works in three stages on the wizard's blocks: first the PLL as SetUpPll leaves
 * it, then StoreConversionPage's fixed settings for the chosen direction and clock, then the
 * design's own DCM and PLL recipes. Because the stages run in that order, each one can override
 * what an earlier one wrote. ConvWizard builds the design's test wizard, marks it loaded and
 * instantiates it before that setup. ConvDesigns holds the fixed list the tests go through.
 */
#include "support/ConvDesigns.h"

#include "support/DcmDesigns.h"
#include "support/PllDesigns.h"
#include "wizard/Tsy_DCMwiz.h"

#include <stdexcept>

void StoreConversionPage(Tsy_DCMwiz& wizard, const std::string& keyword, const std::string& clock)
{
    // Any keyword other than dcm_dcm2pll is treated as PLL-to-DCM.
    const bool dcmToPll = keyword == "dcm_dcm2pll";
    Tsy_Block* dcm = wizard.GetActiveDCMBlk(1, true);
    Tsy_Block* pll = wizard.GetActivePLLBlk(true);
    // Both blocks are checked before any attribute is written, so a part that lacks either one
    // fails here with nothing half set.
    if (!dcm || !pll)
        throw std::runtime_error("the part has no DCM or no PLL");
    Set(dcm, dcmToPll ? "TSY_DCM2PLL_CLKOUT" : "TSY_PLL2DCM_CLKOUT", clock.c_str());
    Set(dcm, "CLKIN_SRC_TYPE", "EXTERNAL");
    // Only the PLL-to-DCM direction names the DCM's external input kind.
    if (!dcmToPll)
        Set(dcm, "TESY_ONLY_CLKIN_EXTERNAL", "SINGLE");
    Set(dcm, "FB_SOURCE", "INTERNAL");
    Set(dcm, "CLK_FEEDBACK", "1X");
    Set(pll, "TESY_ONLY_CLKSEL", "1");
    // DCM-to-PLL stops here with the CLKOUTDCM outputs disabled and their pins left as they were.
    if (dcmToPll) {
        Set(pll, "TESY_ONLY_PLL_FBSRC_CLKOUT", "CLKFBOUT without BUFG");
        Set(pll, "TESY_ONLY_ENABLE_CLKOUTDCM", "FALSE");
        return;
    }
    Set(pll, "TESY_ONLY_PLL_FBSRC_CLKOUTDCM", "CLKFBDCM without BUFG");
    Set(pll, "TESY_ONLY_ENABLE_CLKOUTDCM", "TRUE");
    // All six CLKOUTDCM pins are turned off first, so only the chosen one, turned back on next,
    // stays active. For example, clock CLKOUTDCM3 leaves pins 0 to 2, 4 and 5 inactive. A clock
    // that names no PLL pin throws from Use.
    for (int n = 0; n <= 5; ++n)
        Use(pll, ("CLKOUTDCM" + std::to_string(n)).c_str(), false);
    Use(pll, clock.c_str());
}

void SetUpConversion(Tsy_DCMwiz& wizard, const ConvDesign& design)
{
    Tsy_Block* pll = SetUpPll(wizard);
    // PLL General Setup in its PLL-to-DCM mode offers no CLKOUT outputs and
    // feeds back from CLKFBDCM; its DCM-to-PLL mode keeps CLKFBOUT.
    if (!design.DcmToPll()) {
        Use(pll, "CLKOUT0", false);
        Use(pll, "CLKFBOUT", false);
    }
    // The page's settings come after SetUpPll, so its fixed feedback source and CLKIN selection
    // replace General Setup's. They come before the recipes, so a design can still change them, as
    // clk90_into_pll does with CLKFBOUT with BUFG.
    StoreConversionPage(wizard, design.keyword, design.clock);
    ApplyRecipe(wizard, design.dcm);
    ApplyPllRecipe(pll, design.pll);
}

ConvWizard::ConvWizard(const ConvDesign& design) : test(design.keyword, design.part)
{
    // The design is set up only after the wizard is marked loaded and instantiated.
    test.MarkLoaded();
    test.Instantiate();
    SetUpConversion(test.Wizard(), design);
}

// The list is built on the first call and returned by reference, so every test sees the same list.
// A sixth field overrides the default part t5da1-1, as t5da2-2 does for clk180_into_pll. Only the
// PLL-to-DCM entries start their DCM recipe with fb:1X, which adds the CLK0 feedback buffer record
// on top of the feedback that StoreConversionPage sets.
const std::vector<ConvDesign>& ConvDesigns()
{
    // The PLL feedback sources a design file may still hold beside the
    // conversion page's fixed one, the reset and lock choices of both
    // blocks, the input buffers, both blocks' reconfiguration ports, and
    // buffers of every kind after the PLL (DCM-to-PLL) or the DCM
    // (PLL-to-DCM).
    static const std::vector<ConvDesign> designs = {
        {"clk0_into_pll", "dcm_dcm2pll", "CLK0", "", ""},
        {"clk90_into_pll", "dcm_dcm2pll", "CLK90", "TESY_ONLY_RESET_LOGIC=TRUE",
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT with BUFG"},
        {"clk180_into_pll", "dcm_dcm2pll", "CLK180", "-LOCKED", "TESY_ONLY_PLL_FBSRC_CLKOUT=External", "t5da2-2"},
        {"clk270_into_pll", "dcm_dcm2pll", "CLK270", "+DADDR; +DI; +DWE; +DEN; +DCLK; +DO; +DRDY",
         "TESY_ONLY_RECONFIG_PINS=TRUE; +DADDR; +DI; +DWE; +DEN; +DCLK; +DO; +DRDY"},
        {"clkdv_into_pll", "dcm_dcm2pll", "CLKDV", "TESY_ONLY_CLKIN_EXTERNAL=DIFFERENTIAL", "-LOCKED", "t5dc1-3"},
        {"clk2x_into_pll", "dcm_dcm2pll", "CLK2X", "",
         "CLKOUT1#1=BUFGCE; CLKOUT2#1=LOCALROUTING; TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBDCM without BUFG"},
        {"clk2x180_into_pll", "dcm_dcm2pll", "CLK2X180", "+CLK90", "CLKOUT4#1=OBUF; CLKOUT3#1=BUFGMUX; "
                                                                   "CLKOUT3.TSY_CLKBUF1_I1_PINNAME=CLKOUT0"},
        {"clkfx_into_pll", "dcm_dcm2pll", "CLKFX", "-CLKFX; +PSEN; +PSINCDEC; +PSCLK; +PSDONE", "", "t5da3-1"},
        {"clkfx180_into_pll", "dcm_dcm2pll", "CLKFX180", "TESY_ONLY_RESET_LOGIC=TRUE",
         "TESY_ONLY_RECONFIG_PINS=TRUE; +DADDR; +DI; +DWE; +DEN; +DCLK; +DRDY; +DO"},
        {"clkoutdcm0_into_dcm", "dcm_pll2dcm", "CLKOUTDCM0", "fb:1X; CLK90#1=BUFG", ""},
        {"clkoutdcm1_into_dcm", "dcm_pll2dcm", "CLKOUTDCM1", "fb:1X; CLKFX#1=BUFG",
         "-RST; TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM with BUFG"},
        {"clkoutdcm2_into_dcm", "dcm_pll2dcm", "CLKOUTDCM2", "fb:1X; CLKFX#1=BUFGCE",
         "TSY_CLKIN1_SRC_IBUFG=FALSE; TESY_ONLY_PLL_FBSRC_CLKOUTDCM=External", "t5da2-2"},
        {"clkoutdcm3_into_dcm", "dcm_pll2dcm", "CLKOUTDCM3",
         "fb:1X; CLK180#1=BUFG; +DADDR; +DI; +DWE; +DEN; +DCLK; +DO; +DRDY",
         "TSY_CLKIN1_INPUT_BUFFER=DIFFERENTIAL; TESY_ONLY_RECONFIG_PINS=TRUE; +DADDR; +DI; +DWE; +DEN; +DCLK; +DO; "
         "+DRDY"},
        {"clkoutdcm4_into_dcm", "dcm_pll2dcm", "CLKOUTDCM4", "fb:1X; CLKDV#1=LOCALROUTING; -LOCKED",
         "-LOCKED", "t5dc1-3"},
        {"clkoutdcm5_into_dcm", "dcm_pll2dcm", "CLKOUTDCM5",
         "fb:1X; CLK0#2=BUFG/ENABLED_BUF; CLK2X#1=BUFGMUX; CLK2X.TSY_CLKBUF1_I1_PINNAME=CLK90; +CLK90; "
         "CLK90#1=BUFG; CLK270#1=OBUF",
         ""},
    };
    return designs;
}
