// The two conversion pages on a real design database, without widgets: what
// Load reads, what Next forces on the DCM and the PLL, the feedback notice,
// the failures that keep the page (and what they leave written), and whole
// batch sessions of the DCM-to-PLL and PLL-to-DCM wizards, every page run
// silently in order, with the frequency that crosses between the blocks.

#include "pages/pll/Tsy_Dcm2Pll.h"
#include "pages/pll/Tsy_Pll2Dcm.h"
#include "support/BatchRun.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const kFeedbackNotice =
    "The Wizard now automatically sets the PLL Feedback Source to CLKFBOUT without BUFG, so the previous setting of "
    "CLKFBDCM without BUFG is no longer supported for DCM-to-PLL cases.";
const char* const kDataError = "Tessaly internal data error";

// A conversion wizard on t5da1-1 (CLKIN 19 to 450 MHz, VCO 400 to 1000 MHz).
struct Rig {
    explicit Rig(const char* keyword, bool loaded = true) : d(keyword, "t5da1-1")
    {
        if (loaded)
            d.MarkLoaded();
        d.Instantiate();
        dcm = d.Wizard().GetActiveDCMBlk(1, false);
        pll = d.Wizard().GetActivePLLBlk(false);
        EXPECT_TRUE(dcm && pll);
    }

    // Every page of the wizard in order, as a batch run applies them; false
    // at the first that refuses.
    bool RunAllPages()
    {
        for (int i = 0; d.Wizard().GetPage(i); ++i)
            if (!d.Wizard().GetPage(i)->ApplySilently())
                return false;
        return true;
    }
    std::vector<std::string> Notes() { return Texts(d.Stream().Notes()); }
    std::vector<std::string> Errors() { return Texts(d.Stream().Errors()); }
    // The names of the blocks left active.
    std::vector<std::string> ActiveBlocks()
    {
        std::vector<std::string> names;
        for (const auto& b : d.Data().Blocks())
            if (b->active)
                names.push_back(b->GetName().str());
        return names;
    }
    void RemovePll()
    {
        for (const char* type : {"PLL_ADV", "PLL_BASE"})
            while (Tsy_Block* b = d.Data().GetPrimitiveBlock(type))
                d.Data().RemoveBlock(b);
        pll = nullptr;
    }

    TestDesign d;
    Tsy_Block* dcm = nullptr;
    Tsy_Block* pll = nullptr;
};

} // namespace

TEST(DcmToPllPage, LoadReadsTheFilteredOutputInTheListsSpelling)
{
    struct Case {
        const char* stored;
        const char* loaded;
    } cases[] = {{"", "CLK0"}, {"CLKFX", "CLKFX"}, {"clk2x180", "CLK2X180"}, {"~CLKDV~", "CLKDV"}, {"CLKFOO", "CLKFOO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Rig r("dcm_dcm2pll");
        ApplySettings(r.dcm, std::string("TSY_DCM2PLL_CLKOUT=") + c.stored);
        auto* page = FindPage<Tsy_Dcm2Pll>(r.d.Wizard(), 0);
        ASSERT_TRUE(page && page->Load());
        EXPECT_EQ(page->GetSelectedClock(), c.loaded);
    }
}

TEST(DcmToPllPage, NextFixesBothBlocksForTheFilteredOutput)
{
    struct Case {
        const char *before, *pllBefore, *choice;
        std::vector<std::string> notes;
        const char *dcmAfter, *pllAfter;
    } cases[] = {
        {"CLKIN_SRC_TYPE=INTERNAL FB_SOURCE=EXTERNAL CLK_FEEDBACK=2X",
         "TESY_ONLY_CLKSEL=signal TESY_ONLY_ENABLE_CLKOUTDCM=TRUE", "CLK0", {},
         "TSY_DCM2PLL_CLKOUT=CLK0 CLKIN_SRC_TYPE=EXTERNAL FB_SOURCE=INTERNAL CLK_FEEDBACK=1X +CLK0",
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~without~BUFG TESY_ONLY_CLKSEL=1 TESY_ONLY_ENABLE_CLKOUTDCM=FALSE"},
        // The filtered output runs whatever the DCM pages chose before.
        {"-CLKFX", "", "clkfx", {}, "TSY_DCM2PLL_CLKOUT=CLKFX +CLKFX", ""},
        // The output filtered before is released; CLK0 keeps closing the loop.
        {"TSY_DCM2PLL_CLKOUT=CLKFX +CLKFX +CLK0", "", "CLK90", {}, "TSY_DCM2PLL_CLKOUT=CLK90 +CLK90 -CLKFX +CLK0", ""},
        {"TSY_DCM2PLL_CLKOUT=CLK0 +CLK0", "", "CLKDV", {}, "+CLKDV +CLK0", ""},
        {"", "TESY_ONLY_PLL_FBSRC_CLKOUT=clkfbdcm~WITHOUT~bufg", "CLK2X", {kFeedbackNotice}, "+CLK2X",
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~without~BUFG"},
        {"", "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBDCM~with~BUFG", "CLK0", {}, "",
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~without~BUFG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.pllBefore + " -> " + c.choice);
        Rig r("dcm_dcm2pll");
        ApplySettings(r.dcm, c.before);
        ApplySettings(r.pll, c.pllBefore);
        auto* page = FindPage<Tsy_Dcm2Pll>(r.d.Wizard(), 0);
        ASSERT_TRUE(page->Load());
        page->SetSelectedClock(c.choice);
        ASSERT_TRUE(page->Store());
        EXPECT_EQ(r.Notes(), c.notes);
        EXPECT_TRUE(r.Errors().empty());
        ExpectSettings(r.dcm, c.dcmAfter);
        ExpectSettings(r.pll, c.pllAfter);
        std::vector<std::string> active = r.ActiveBlocks();
        std::sort(active.begin(), active.end());
        EXPECT_EQ(active, (std::vector<std::string>{r.dcm->GetName().str(), r.pll->GetName().str()}));
    }
}

TEST(DcmToPllPage, FeedbackNoticeComesOnceAndTheNewSourceStays)
{
    Rig r("dcm_dcm2pll");
    ApplySettings(r.pll, "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBDCM~without~BUFG");
    auto* page = FindPage<Tsy_Dcm2Pll>(r.d.Wizard(), 0);
    for (int next = 0; next < 2; ++next)
        ASSERT_TRUE(page->ApplySilently());
    EXPECT_EQ(r.Notes(), std::vector<std::string>{kFeedbackNotice});
    ExpectSettings(r.pll, "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~without~BUFG");
}

TEST(PllToDcmPage, NextRunsExactlyTheChosenOutputAndEnablesTheSet)
{
    struct Case {
        const char *pllBefore, *choice, *pllAfter;
    } cases[] = {
        {"+CLKOUTDCM0 TESY_ONLY_ENABLE_CLKOUTDCM=FALSE TESY_ONLY_CLKSEL=0", "CLKOUTDCM4",
         "-CLKOUTDCM0 -CLKOUTDCM1 -CLKOUTDCM2 -CLKOUTDCM3 +CLKOUTDCM4 -CLKOUTDCM5 TESY_ONLY_ENABLE_CLKOUTDCM=TRUE "
         "TESY_ONLY_CLKSEL=1 TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~without~BUFG"},
        {"+CLKOUTDCM2 +CLKOUTDCM5 TESY_ONLY_PLL_FBSRC_CLKOUTDCM=External", "clkoutdcm5",
         "-CLKOUTDCM2 +CLKOUTDCM5 TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~without~BUFG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pllBefore) + " -> " + c.choice);
        Rig r("dcm_pll2dcm");
        ApplySettings(r.dcm, "CLKIN_SRC_TYPE=INTERNAL TESY_ONLY_CLKIN_EXTERNAL=DIFFERENTIAL FB_SOURCE=NONE CLK_FEEDBACK=NONE");
        ApplySettings(r.pll, c.pllBefore);
        auto* page = FindPage<Tsy_Pll2Dcm>(r.d.Wizard(), 0);
        ASSERT_TRUE(page->Load());
        page->SetSelectedClock(c.choice);
        ASSERT_TRUE(page->Store());
        EXPECT_TRUE(r.Notes().empty() && r.Errors().empty());
        ExpectSettings(r.pll, c.pllAfter);
        ExpectSettings(r.dcm, std::string("TSY_PLL2DCM_CLKOUT=") + page->GetSelectedClock().str() +
                               " CLKIN_SRC_TYPE=EXTERNAL TESY_ONLY_CLKIN_EXTERNAL=SINGLE FB_SOURCE=INTERNAL "
                               "CLK_FEEDBACK=1X");
        // PLL General Setup makes the PLL active when it stores.
        EXPECT_EQ(r.ActiveBlocks(), std::vector<std::string>{r.dcm->GetName().str()});
    }
}

// Both pages refuse without writing an output no list holds; without a PLL
// they fail after the DCM was already written, without a DCM before
// anything.
TEST(ConversionPages, FailuresKeepThePageWithTheirMessages)
{
    struct Case {
        const char* keyword;
        const char* storedClock; // on the DCM before Load
        bool removePll;
        std::vector<std::string> errors;
        const char* dcmAfter;
    } cases[] = {
        {"dcm_dcm2pll", "TSY_DCM2PLL_CLKOUT=CLKOUT0", false,
         {"'CLKOUT0' is not a valid value of TSY_DCM2PLL_CLKOUT.  The allowed values are: CLK0, CLK90, CLK180, "
          "CLK270, CLKDV, CLK2X, CLK2X180, CLKFX, CLKFX180."},
         "CLK_FEEDBACK=2X"},
        {"dcm_pll2dcm", "TSY_PLL2DCM_CLKOUT=CLKOUTDCM6", false,
         {"'CLKOUTDCM6' is not a valid value of TSY_PLL2DCM_CLKOUT.  The allowed values are: CLKOUTDCM0, "
          "CLKOUTDCM1, CLKOUTDCM2, CLKOUTDCM3, CLKOUTDCM4, CLKOUTDCM5."},
         "CLK_FEEDBACK=2X"},
        {"dcm_dcm2pll", "TSY_DCM2PLL_CLKOUT=CLKFX", true, {"PLL block not found.", kDataError},
         "TSY_DCM2PLL_CLKOUT=CLKFX CLK_FEEDBACK=1X FB_SOURCE=INTERNAL +CLKFX"},
        {"dcm_pll2dcm", "TSY_PLL2DCM_CLKOUT=CLKOUTDCM3", true, {"PLL block not found.", kDataError},
         "TSY_PLL2DCM_CLKOUT=CLKOUTDCM3 CLK_FEEDBACK=1X TESY_ONLY_CLKIN_EXTERNAL=SINGLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.storedClock);
        Rig r(c.keyword);
        ApplySettings(r.dcm, std::string(c.storedClock) + " CLK_FEEDBACK=2X -CLKFX");
        ApplySettings(r.pll, "TESY_ONLY_CLKSEL=signal");
        if (c.removePll)
            r.RemovePll();
        Tsy_WizPage* page = r.d.Wizard().GetPage(0);
        EXPECT_FALSE(page->ApplySilently());
        EXPECT_EQ(r.Errors(), c.errors);
        ExpectSettings(r.dcm, c.dcmAfter);
        if (r.pll)
            ExpectSettings(r.pll, "TESY_ONLY_CLKSEL=signal");
    }
    for (const char* keyword : {"dcm_dcm2pll", "dcm_pll2dcm"}) {
        Rig r(keyword);
        while (Tsy_Block* b = r.d.Data().GetPrimitiveBlock("DCM_ADV"))
            r.d.Data().RemoveBlock(b);
        EXPECT_FALSE(r.d.Wizard().GetPage(0)->ApplySilently()) << keyword;
        EXPECT_EQ(r.Errors(), (std::vector<std::string>{"DCM block not found.", kDataError})) << keyword;
    }
}

// Whole wizards run silently, page by page, as pendra generate runs them:
// what each page forced is still there at the end, and the clock between
// the blocks is the one the earlier pages set.
TEST(ConversionBatch, EveryPageRunsAndTheClockCrossesBetweenTheBlocks)
{
    const char* vco = "Please make appropriate adjustments so that CLKIN1*(M/D) is within the valid range of 400.000 "
                      "and 1000.000 MHz";
    struct Case {
        const char* keyword;
        const char *dcmBefore, *pllBefore;
        std::vector<std::string> errors;
        const char *dcmAfter, *pllAfter;
    } cases[] = {
        // CLK0 at the default 100 MHz reaches CLKIN1; what the PLL held
        // for another arrangement is put right.
        {"dcm_dcm2pll", "", "+CLKOUT0 TESY_ONLY_CLKSEL=signal TESY_ONLY_ENABLE_CLKOUTDCM=TRUE COMPENSATION=INTERNAL",
         {}, "+CLK0 FB_SOURCE=INTERNAL CLK_FEEDBACK=1X",
         "CLKIN1_PERIOD=10.000 TESY_ONLY_CLKSEL=1 TESY_ONLY_ENABLE_CLKOUTDCM=FALSE COMPENSATION=DCM2PLL +RST "
         "+CLKOUT0 TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~without~BUFG"},
        // CLKDV halves the input; the synthesizer's 3/2 makes 150 MHz.
        {"dcm_dcm2pll", "TSY_DCM2PLL_CLKOUT=CLKDV CLKDV_DIVIDE=2.0", "+CLKOUT0", {}, "+CLKDV", "CLKIN1_PERIOD=20.000"},
        {"dcm_dcm2pll", "TSY_DCM2PLL_CLKOUT=CLKFX -CLKFX JITTER_INPUT_TYPE=M_AND_D_STR M_VALUE=3 D_VALUE=2",
         "+CLKOUT0 CLKFBOUT_MULT=4",
         {}, "+CLKFX CLKFX_MULTIPLY=3 CLKFX_DIVIDE=2", "CLKIN1_PERIOD=6.667"},
        // 200 MHz into M = 8 is beyond the VCO; with M = 4 it is not.
        {"dcm_dcm2pll", "TSY_DCM2PLL_CLKOUT=CLK2X", "+CLKOUT0", {vco}, "+CLK2X", ""},
        {"dcm_dcm2pll", "TSY_DCM2PLL_CLKOUT=CLK2X", "+CLKOUT0 CLKFBOUT_MULT=4", {}, "+CLK2X", "CLKIN1_PERIOD=5.000"},
        // The DCM takes the chosen PLL output: VCO 800 MHz over its divider.
        {"dcm_pll2dcm", "", "",
         {}, "TESY_ONLY_CLKIN_VALUE=100.000 CLKIN_PERIOD=10.000 CLKIN_SRC_TYPE=INTERNAL +CLK0",
         "+CLKOUTDCM0 +LOCKED COMPENSATION=PLL2DCM TESY_ONLY_ENABLE_CLKOUTDCM=TRUE"},
        {"dcm_pll2dcm", "TSY_PLL2DCM_CLKOUT=CLKOUTDCM2", "CLKOUT2_DIVIDE=4",
         {}, "TESY_ONLY_CLKIN_VALUE=200.000 CLKIN_PERIOD=5.000", "-CLKOUTDCM0 +CLKOUTDCM2"},
        // Shown in the DCM's own unit; its input divider halves it inside.
        {"dcm_pll2dcm", "FIN_UNITS=NS CLKIN_DIVIDE_BY_2=TRUE", "CLKOUT0_DIVIDE=4",
         {}, "TESY_ONLY_CLKIN_VALUE=5.000 CLKIN_PERIOD=10.000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " / " + c.dcmBefore + " / " + c.pllBefore);
        Rig r(c.keyword);
        ApplySettings(r.dcm, c.dcmBefore);
        ApplySettings(r.pll, c.pllBefore);
        EXPECT_EQ(r.RunAllPages(), c.errors.empty());
        EXPECT_EQ(r.Errors(), c.errors);
        ExpectSettings(r.dcm, c.dcmAfter);
        ExpectSettings(r.pll, c.pllAfter);
        if (c.errors.empty()) {
            EXPECT_TRUE(r.dcm->active && r.pll->active);
        }
    }
}

TEST(ConversionBatch, DefaultSetupsRunThroughEveryPage)
{
    for (const char* keyword : {"dcm_dcm2pll", "dcm_pll2dcm"}) {
        Rig r(keyword, false);
        EXPECT_TRUE(r.RunAllPages()) << keyword;
        EXPECT_EQ(r.Errors(), std::vector<std::string>{}) << keyword;
        EXPECT_EQ(r.d.Wizard().MissingPagesNote(), "") << keyword;
    }
}

TEST(ConversionBatch, PendraListsBothTypesAndReportsThePagesRefusal)
{
    CommandResult list = RunCommand(PendraProgram() + " wizards");
    ASSERT_EQ(list.status, 0) << list.err;
    for (const char* key : {"dcm_dcm2pll", "dcm_pll2dcm"}) {
        const size_t at = list.out.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_EQ(list.out.substr(at, list.out.find('\n', at) - at).find("not available"), std::string::npos) << key;
    }
    TempDir out;
    CommandResult vco = RunCommand(PendraProgram() +
                                   " generate --wizard dcm_dcm2pll --part t5da1-1 --set dcm.TSY_DCM2PLL_CLKOUT=CLK2X "
                                   "--pin pll.CLKOUT0=on -o " + out.Path());
    EXPECT_EQ(vco.status, 1) << vco.out << vco.err;
    EXPECT_NE((vco.out + vco.err).find("ERROR: Please make appropriate adjustments so that CLKIN1*(M/D)"),
              std::string::npos)
        << vco.out << vco.err;
}
