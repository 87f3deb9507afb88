// PLL General Setup on a real design database, run the way a batch run runs
// it: settings written into the PLL block, then the page loads, applies its
// rules and stores. The input and VCO checks at the bounds of the speed data
// in both units, the output selection, the feedback sources of old and
// malformed designs, the conversions of stored values, and what the store
// leaves on the block.

#include "pages/pll/Tsy_DCMPLLGS.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>


namespace {

using Page = Tsy_DCMPLLGS;

// The PLL page of a wizard on a catalogue part; t5da1-1 takes CLKIN from
// 19 to 450 MHz and runs its VCO from 400 to 1000 MHz.
class PllPage {
public:
    // Each PllPage builds its own design, so every case in a loop starts from an untouched block.
    explicit PllPage(const char* keyword = "dcm_pll", const char* part = "t5da1-1") : d(keyword, part, true)
    {
        d.MarkLoaded();
        d.Instantiate();
        page = FindPage<Page>(d.Wizard());
        pll = d.Wizard().GetActivePLLBlk(false);
        EXPECT_TRUE(page && pll);
    }

    // In the settings text, a leading + or - names a pin to turn on or off, and NAME=value sets an
    // attribute. The cases write ~ where the notes show a space in the stored text.
    void Apply(const std::string& settings) { ApplySettings(pll, settings); }
    void ExpectStored(const std::string& settings) { ExpectSettings(pll, settings); }
    std::string Attr(const std::string& name) const { return pll->GetAttributeValue(name).str(); }
    bool AttrActive(const std::string& name) const
    {
        // An attribute the block does not have counts as inactive rather than failing.
        const Tsy_Attribute* a = pll->GetNamedAttribute(name);
        return a && a->IsActive();
    }
    // What a batch run does with the page.
    bool Run()
    {
        // Clearing the stream makes Errors and Notes hold only this run's messages.
        // ApplySilently's result tells whether the page accepted and stored.
        d.Stream().Clear();
        return page->ApplySilently();
    }
    std::vector<std::string> Errors() { return Texts(d.Stream().Errors()); }
    std::vector<std::string> Notes() { return Texts(d.Stream().Notes()); }

    TestDesign d;
    Page* page = nullptr;
    Tsy_Block* pll = nullptr;
};

const char* const kMhzRange = "Please enter a value for CLKIN1 that is within the valid range of 19.000 and 450.000 MHz";
const char* const kNsRange = "Please enter a value for CLKIN1 that is within the valid range of 2.222 and 52.632 ns";
const char* const kVcoMhz =
    "Please make appropriate adjustments so that CLKIN1*(M/D) is within the valid range of 400.000 and 1000.000 MHz";
// The VCO bounds in ns are likewise 1000/1000 = 1.000 ns and 1000/400 = 2.500 ns.
const char* const kVcoNs =
    "Please make appropriate adjustments so that CLKIN1*(M/D) is within the valid range of 1.000 and 2.500 ns";

} // namespace

// ------------------------------------------------------------ clock inputs

TEST(PllSetupInputs, InputAndVcoRangesInBothUnits)
{
    // The VCO is CLKIN*M/D. 100*4/1 = 400 and 100*30/3 = 1000 sit on the bounds and pass, while
    // 100*31/3 = 1033.3 and 133*3/1 = 399 fall outside. 80*15/3 = 400 passes with a period of
    // 1000/80 = 12.500 ns. In ns, 10 ns is 100 MHz, and M 11 makes 1100 MHz, past the top.
    struct Case {
        const char* settings;
        const char* error; // empty: accepted
        // This is the CLKIN1_PERIOD text expected after an accepted run. A typed ns value is kept
        // as typed, while MHz is converted to three decimals.
        const char* period;
    } cases[] = {
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 DIVCLK_DIVIDE=1", "", "10.000"},
        {"TESY_ONLY_CLKIN1_VALUE=19 CLKFBOUT_MULT=32 DIVCLK_DIVIDE=1", "", "52.632"},
        {"TESY_ONLY_CLKIN1_VALUE=450 CLKFBOUT_MULT=2 DIVCLK_DIVIDE=1", "", "2.222"},
        {"TESY_ONLY_CLKIN1_VALUE=18.999 CLKFBOUT_MULT=32", kMhzRange, ""},
        {"TESY_ONLY_CLKIN1_VALUE=450.001 CLKFBOUT_MULT=2", kMhzRange, ""},
        // The VCO limits themselves, and just beyond them.
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=4 DIVCLK_DIVIDE=1", "", "10.000"},
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=30 DIVCLK_DIVIDE=3", "", "10.000"},
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=31 DIVCLK_DIVIDE=3", kVcoMhz, ""},
        {"TESY_ONLY_CLKIN1_VALUE=133 CLKFBOUT_MULT=3 DIVCLK_DIVIDE=1", kVcoMhz, ""},
        {"TESY_ONLY_CLKIN1_VALUE=80 CLKFBOUT_MULT=15 DIVCLK_DIVIDE=3", "", "12.500"},
        // Periods: the typed text is the stored period.
        {"TESY_ONLY_FIN1_UNITS=NS TESY_ONLY_CLKIN1_VALUE=10 CLKFBOUT_MULT=8", "", "10"},
        {"TESY_ONLY_FIN1_UNITS=NS TESY_ONLY_CLKIN1_VALUE=60 CLKFBOUT_MULT=8", kNsRange, ""},
        {"TESY_ONLY_FIN1_UNITS=NS TESY_ONLY_CLKIN1_VALUE=2.2 CLKFBOUT_MULT=2", kNsRange, ""},
        {"TESY_ONLY_FIN1_UNITS=NS TESY_ONLY_CLKIN1_VALUE=10 CLKFBOUT_MULT=11", kVcoNs, ""},
        {"TESY_ONLY_CLKIN1_VALUE= CLKFBOUT_MULT=8", kMhzRange, ""},
        {"TESY_ONLY_FIN1_UNITS=NS TESY_ONLY_CLKIN1_VALUE= CLKFBOUT_MULT=8",
         "Please enter a value for CLKIN that is within the valid range of 2.222 and 52.632 ns", ""},
        // Nothing at or below zero divides or passes.
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=0", kVcoMhz, ""},
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=-8", kVcoMhz, ""},
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 DIVCLK_DIVIDE=0", kVcoMhz, ""},
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 DIVCLK_DIVIDE=-2", kVcoMhz, ""},
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=eight", kVcoMhz, ""},
        {"TESY_ONLY_CLKIN1_VALUE=0 CLKFBOUT_MULT=8", kMhzRange, ""},
        {"TESY_ONLY_CLKIN1_VALUE=-100 CLKFBOUT_MULT=8", kMhzRange, ""},
        {"TESY_ONLY_CLKIN1_VALUE=fast CLKFBOUT_MULT=8", kMhzRange, ""},
        {"TESY_ONLY_FIN1_UNITS=NS TESY_ONLY_CLKIN1_VALUE=0 CLKFBOUT_MULT=8", kNsRange, ""},
        // M beyond its list reads as 64; D beyond it is refused.
        {"TESY_ONLY_CLKIN1_VALUE=30 CLKFBOUT_MULT=70 DIVCLK_DIVIDE=2", "", "33.333"},
        {"TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 DIVCLK_DIVIDE=60",
         "'60' is not a valid value of DIVCLK_DIVIDE.  The allowed values are 1 to 52.", ""},
    };
    // A fresh page per case keeps one case's stored values from reaching the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PllPage p;
        // CLKIN1_PERIOD starts as unset, so a refused run shows it wrote nothing by leaving the
        // period unset.
        p.Apply(std::string("CLKIN1_PERIOD=unset ") + c.settings);
        const bool accepted = !*c.error;
        EXPECT_EQ(p.Run(), accepted);
        EXPECT_EQ(p.Errors(), accepted ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        EXPECT_EQ(p.Attr("CLKIN1_PERIOD"), accepted ? c.period : "unset");
    }
    // M 70 beyond the list reads as 64: 30*64/2 = 960 MHz is in range, and the period is 1000/30 =
    // 33.333 ns. The store then writes 64 back, along with the clock select and units the run
    // filled in.
    PllPage p;
    p.Apply("TESY_ONLY_CLKIN1_VALUE=30 CLKFBOUT_MULT=70 DIVCLK_DIVIDE=2");
    ASSERT_TRUE(p.Run());
    p.ExpectStored("CLKFBOUT_MULT=64 DIVCLK_DIVIDE=2 TESY_ONLY_CLKSEL=1 TESY_ONLY_FIN1_UNITS=MHZ");
}

TEST(PllSetupInputs, SecondInputAndBothInputs)
{
    const std::string clkin2Range = "Please enter a value for CLKIN2 that is within the valid range of ";
    // Each case lists its errors in order, and Run must succeed exactly when the list is empty.
    // 200*6 = 1200 MHz breaks the VCO top, and so does 5 ns (200 MHz) times 6. A 1 ns period is
    // below 2.222 ns.
    struct Case {
        const char* settings;
        std::vector<std::string> errors;
    } cases[] = {
        {"TESY_ONLY_CLKSEL=0 TESY_ONLY_CLKIN2_VALUE=", {"Please enter a value for CLKIN2."}},
        {"TESY_ONLY_CLKSEL=0 TESY_ONLY_FIN2_UNITS=NS TESY_ONLY_CLKIN2_VALUE=", {"Please enter a value for CLKIN2."}},
        {"TESY_ONLY_CLKSEL=0 TESY_ONLY_CLKIN2_VALUE=500", {clkin2Range + "19.000 and 450.000 MHz"}},
        {"TESY_ONLY_CLKSEL=0 TESY_ONLY_FIN2_UNITS=NS TESY_ONLY_CLKIN2_VALUE=1", {clkin2Range + "2.222 and 52.632 ns"}},
        {"TESY_ONLY_CLKSEL=0 TESY_ONLY_CLKIN2_VALUE=200 CLKFBOUT_MULT=6",
         {"Please make appropriate adjustments so that CLKIN2*(M/D) is within the valid range of 400.000 and "
          "1000.000 MHz"}},
        {"TESY_ONLY_CLKSEL=0 TESY_ONLY_FIN2_UNITS=NS TESY_ONLY_CLKIN2_VALUE=5 CLKFBOUT_MULT=6",
         {"Please make appropriate adjustments so that CLKIN2*(M/D) is within the valid range of 1.000 and 2.500 "
          "ns"}},
        // Both inputs are checked, so both messages come, in order.
        {"TESY_ONLY_CLKSEL=signal TESY_ONLY_CLKIN1_VALUE=500 TESY_ONLY_CLKIN2_VALUE=",
         {kMhzRange, "Please enter a value for CLKIN2."}},
        {"TESY_ONLY_CLKSEL=signal TESY_ONLY_CLKIN1_VALUE=100 TESY_ONLY_CLKIN2_VALUE=125", {}},
        {"TESY_ONLY_CLKSEL=SIGNAL TESY_ONLY_CLKIN1_VALUE=100 TESY_ONLY_CLKIN2_VALUE=125", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PllPage p;
        // The base gives both inputs 100 MHz and M 8, a VCO of 800 MHz, so each case fails only
        // through what it adds. A value written later in the text replaces the base one, as the
        // empty CLKIN2 cases show.
        p.Apply(std::string("TESY_ONLY_CLKIN1_VALUE=100 TESY_ONLY_CLKIN2_VALUE=100 CLKFBOUT_MULT=8 ") + c.settings);
        EXPECT_EQ(p.Run(), c.errors.empty());
        EXPECT_EQ(p.Errors(), c.errors);
    }
    PllPage p;
    // SIGNAL in capitals is stored as signal. CLKIN2 given in ns keeps its typed text 8 as the
    // period, while CLKIN1 at 100 MHz becomes 10.000.
    p.Apply("TESY_ONLY_CLKSEL=SIGNAL TESY_ONLY_CLKIN1_VALUE=100 TESY_ONLY_FIN2_UNITS=NS TESY_ONLY_CLKIN2_VALUE=8 "
            "CLKFBOUT_MULT=8");
    ASSERT_TRUE(p.Run());
    p.ExpectStored("TESY_ONLY_CLKSEL=signal CLKIN1_PERIOD=10.000 CLKIN2_PERIOD=8 TESY_ONLY_FIN1_UNITS=MHZ "
                   "TESY_ONLY_FIN2_UNITS=NS");
}

// ------------------------------------------------------------------ outputs

TEST(PllSetupOutputs, SelectionChecksAndNotices)
{
    const std::string none = "At least one clock output is required from the set CLKOUT[5:0].  Please review your "
                             "selections before continuing.";
    const std::string dcmNote = "Note that the CLKOUTDCM[0-5] outputs must drive DCM inputs.";
    const std::string rstNote =
        "RST is not selected.  With RST deselected, the PLL_ADV can only be reset upon configuration.";
    const std::string lockedNote = "LOCKED has been deselected.  It is essential that system flip-flops not be enabled "
                                   "until after the PLL that drives their clock input has locked.";
    // Cases carry their keyword because dcm_pll2dcm allows a single CLKOUTDCM output, where
    // dcm_pll allows up to two.
    struct Case {
        const char* keyword;
        const char* settings;
        std::vector<std::string> errors, notes;
        const char* stored; // pins after a successful store
    } cases[] = {
        {"dcm_pll", "-CLKOUT0", {none}, {}, ""},
        {"dcm_pll", "-CLKOUT0 +CLKOUT2 +CLKOUT5", {}, {}, "-CLKOUT0 +CLKOUT2 +CLKOUT5 +RST +LOCKED"},
        {"dcm_pll", "-RST -LOCKED", {}, {rstNote, lockedNote}, "-RST -LOCKED +CLKOUT0"},
        // Enabling the CLKOUTDCM set leaves the CLKOUT set; its first output
        // comes in when none of it was chosen.
        {"dcm_pll", "TESY_ONLY_ENABLE_CLKOUTDCM=TRUE", {}, {dcmNote}, "-CLKOUT0 +CLKOUTDCM0 +CLKFBDCM -CLKFBOUT"},
        {"dcm_pll", "TESY_ONLY_ENABLE_CLKOUTDCM=TRUE +CLKOUTDCM3 +CLKOUT4", {}, {dcmNote}, "-CLKOUT0 -CLKOUT4 -CLKOUTDCM0 +CLKOUTDCM3"},
        {"dcm_pll",
         "TESY_ONLY_ENABLE_CLKOUTDCM=TRUE +CLKOUTDCM0 +CLKOUTDCM1 +CLKOUTDCM2",
         {"A maximum of two CLKOUTDCM outputs can be used from the set CLKOUTDCM[5:0].  Please update your selections "
          "before continuing."},
         {},
         ""},
        {"dcm_pll", "TESY_ONLY_ENABLE_CLKOUTDCM=FALSE +CLKOUTDCM1 -CLKOUT0", {}, {}, "+CLKOUT0 -CLKOUTDCM1"},
        {"dcm_pll2dcm",
         "TESY_ONLY_ENABLE_CLKOUTDCM=TRUE +CLKOUTDCM0 +CLKOUTDCM1",
         {"Only one CLKOUTDCM[0-5] output is allowed (to drive the DCM_ADV).  Please deselect any extra clock outputs "
          "so that only one is selected."},
         {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.settings);
        PllPage p(c.keyword);
        // The base settings pass the input and VCO checks, so only the output selection decides
        // each case.
        p.Apply(std::string("TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 ") + c.settings);
        EXPECT_EQ(p.Run(), c.errors.empty());
        EXPECT_EQ(p.Errors(), c.errors);
        EXPECT_EQ(p.Notes(), c.notes);
        p.ExpectStored(c.stored);
    }
}

TEST(PllSetupOutputs, StoreLeavesOnlyThePllActiveWithItsPinsAndLocks)
{
    PllPage p;
    // A DCM block of the same wizard is made active to show that the store turns it off.
    Tsy_Block* dcm = p.d.Wizard().GetActiveDCMBlk(1, false);
    ASSERT_NE(dcm, nullptr);
    dcm->active = true;
    // The reconfiguration port and the CLKOUTDCM set are turned on together with DO and
    // CLKOUTDCM2. Buffer settings on CLKOUT1 are set to see which ones the store keeps.
    p.Apply("TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 TESY_ONLY_RECONFIG_PINS=TRUE TESY_ONLY_ENABLE_CLKOUTDCM=TRUE "
            "+CLKOUTDCM2 +DO RESET_ON_LOSS_OF_LOCK=TRUE CLKOUT1.TSY_CLKBUFTYPE1_NOEDIT=DISABLED_BUF "
            "CLKOUT1.TSY_CLKBUFTYPE2_NOEDIT=FEEDBACK_BUF");
    ASSERT_TRUE(p.Run());
    EXPECT_TRUE(p.pll->active);
    EXPECT_FALSE(dcm->active) << "only what this page enables is generated";
    EXPECT_EQ(p.pll->GetNamedAttribute("RESET_ON_LOSS_OF_LOCK"), nullptr);
    EXPECT_TRUE(p.pll->GetNamedPin("REL")->IsGrounded());
    // The store turns on every port pin and drops CLKOUTDCM0 because CLKOUTDCM2 was chosen. It
    // clears CLKOUT1's first buffer setting but keeps the second.
    p.ExpectStored("+DADDR +DI +DWE +DEN +DCLK +DRDY +DO +CLKOUTDCM2 -CLKOUTDCM0 USE_BUFG=USE_GRID "
                   "TESY_ONLY_ENABLE_CLKOUTDCM=TRUE TESY_ONLY_RECONFIG_PINS=TRUE "
                   "CLKOUTDCM2.TSY_CLKBUFTYPE1=LOCALROUTING CLKOUTDCM2.TSY_CLKBUFTYPE1_NOEDIT=DISABLED_BUF "
                   "CLKOUT1.TSY_CLKBUFTYPE1_NOEDIT= CLKOUT1.TSY_CLKBUFTYPE2_NOEDIT=FEEDBACK_BUF");

    // Without the reconfiguration port its pins, DO among them, go.
    p.Apply("TESY_ONLY_RECONFIG_PINS=FALSE +DO");
    ASSERT_TRUE(p.Run());
    p.ExpectStored("-DADDR -DI -DWE -DEN -DCLK -DRDY -DO TESY_ONLY_RECONFIG_PINS=FALSE");
}

TEST(PllSetupOutputs, AnOutputUsedAgainBringsItsCounterBack)
{
    PllPage p;
    // The counters of CLKOUT3 to CLKOUT5 are turned off first, so any that come back were brought
    // back by the store.
    for (const char* name : {"CLKOUT3_DIVIDE", "CLKOUT3_PHASE", "CLKOUT3_DUTY_CYCLE", "CLKOUT4_DIVIDE", "CLKOUT5_DIVIDE"})
        p.pll->SetAttributeIsActive(name, false);
    p.Apply("TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 +CLKOUT3");
    ASSERT_TRUE(p.Run());
    for (const char* name : {"CLKOUT3_DIVIDE", "CLKOUT3_PHASE", "CLKOUT3_DUTY_CYCLE"})
        EXPECT_TRUE(p.AttrActive(name)) << name;
    EXPECT_FALSE(p.AttrActive("CLKOUT4_DIVIDE")) << "an unused output's counter stays out";

    // CLKOUTDCMn runs on the counter of CLKOUTn.
    p.Apply("TESY_ONLY_ENABLE_CLKOUTDCM=TRUE +CLKOUTDCM4");
    ASSERT_TRUE(p.Run());
    EXPECT_TRUE(p.AttrActive("CLKOUT4_DIVIDE"));
    EXPECT_FALSE(p.AttrActive("CLKOUT5_DIVIDE"));
}

// ----------------------------------------------------------------- feedback

TEST(PllSetupFeedback, StoredSourcesOldAndMalformed)
{
    // The notice has two %s slots, the retired source and then its replacement, and retired below
    // fills them.
    const char* const note = "The current selection of %s for the Feedback Source is no longer supported.  The "
                             "wizard will use the default %s instead.";
    auto retired = [&](const char* old, const char* now) { return StringBase::Printf(note, old, now).str(); };
    const std::string dcmNote = "Note that the CLKOUTDCM[0-5] outputs must drive DCM inputs.";
    // A retired source is replaced and noted, while an unknown one is refused and left as stored.
    // With the CLKOUTDCM set, the note about DCM inputs follows any feedback notice.
    struct Case {
        const char* settings;
        std::vector<std::string> errors, notes;
        const char* stored;
    } cases[] = {
        {"TESY_ONLY_PLL_FBSRC_CLKOUT=CLKOUT2~with~BUFG",
         {},
         {retired("CLKOUT2 with BUFG", "CLKFBOUT with BUFG")},
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~with~BUFG +CLKFBOUT -CLKOUT2 COMPENSATION=SYSTEM_SYNCHRONOUS"},
        {"TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~WITH~BUFG", {}, {}, "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~with~BUFG"},
        {"TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~WITHOUT~BUFG",
         {},
         {},
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~without~BUFG +CLKFBOUT"},
        {"TESY_ONLY_PLL_FBSRC_CLKOUT=EXTERNAL", {}, {}, "TESY_ONLY_PLL_FBSRC_CLKOUT=External -CLKFBOUT COMPENSATION=EXTERNAL"},
        // Leaving external feedback takes the compensation back inside.
        {"COMPENSATION=EXTERNAL", {}, {}, "COMPENSATION=INTERNAL"},
        {"TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBDCM~with~BUFG",
         {},
         {retired("CLKFBDCM with BUFG", "CLKFBOUT with BUFG")},
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKFBOUT~with~BUFG"},
        {"TESY_ONLY_PLL_FBSRC_CLKOUT=CLKOUT7~with~BUFG",
         {"The Feedback Source 'CLKOUT7 with BUFG' is unknown.  The allowed values are: External, CLKFBOUT with BUFG, "
          "CLKFBOUT without BUFG."},
         {},
         "TESY_ONLY_PLL_FBSRC_CLKOUT=CLKOUT7~with~BUFG CLKFBOUT_MULT=8"},
        // With the CLKOUTDCM set the stored text is kept as it is.
        {"TESY_ONLY_ENABLE_CLKOUTDCM=TRUE TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~without~BUFG",
         {},
         {dcmNote},
         "TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~without~BUFG +CLKFBDCM -CLKFBOUT"},
        {"TESY_ONLY_ENABLE_CLKOUTDCM=TRUE TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~WITHOUT~BUFG",
         {},
         {dcmNote},
         "TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~without~BUFG"},
        {"TESY_ONLY_ENABLE_CLKOUTDCM=TRUE TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~with~BUFG",
         {},
         {dcmNote},
         "TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~with~BUFG +CLKFBDCM"},
        {"TESY_ONLY_ENABLE_CLKOUTDCM=TRUE TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKOUTDCM1~with~BUFG",
         {},
         {retired("CLKOUTDCM1 with BUFG", "CLKFBDCM without BUFG"), dcmNote},
         "TESY_ONLY_PLL_FBSRC_CLKOUTDCM=CLKFBDCM~without~BUFG"},
        {"TESY_ONLY_ENABLE_CLKOUTDCM=TRUE TESY_ONLY_PLL_FBSRC_CLKOUTDCM=BUFGMUX",
         {"The Feedback Source 'BUFGMUX' is unknown.  The allowed values are: External, CLKFBDCM with BUFG, CLKFBDCM "
          "without BUFG."},
         {},
         "TESY_ONLY_PLL_FBSRC_CLKOUTDCM=BUFGMUX"},
    };
    // Each case starts from a fresh page with CLKIN1 100 MHz and M 8, so only the feedback
    // settings vary.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PllPage p;
        p.Apply(std::string("TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 ") + c.settings);
        EXPECT_EQ(p.Run(), c.errors.empty());
        EXPECT_EQ(p.Errors(), c.errors);
        EXPECT_EQ(p.Notes(), c.notes);
        p.ExpectStored(c.stored);
    }
}

// ----------------------------------------------------- values and their units

TEST(PllSetupValues, JitterUnitsRoundTrip)
{
    // The ps values convert against the 10 ns period of 100 MHz. 0.000150 UI is 1.5 ps, shown as
    // 1.500, and 0.01 UI is 100 ps. Lower-case ps is stored as PS, and the UI text .1 is shown and
    // stored as written.
    struct Case {
        const char* settings;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"REF_JITTER=.1 TESY_ONLY_REF_JITTER_UNITS=UI", ".1", "REF_JITTER=.1 TESY_ONLY_REF_JITTER_UNITS=UI"},
        {"REF_JITTER=0.000150 TESY_ONLY_REF_JITTER_UNITS=PS", "1.500",
         "REF_JITTER=0.000150 TESY_ONLY_REF_JITTER_UNITS=PS"},
        {"REF_JITTER=0.01 TESY_ONLY_REF_JITTER_UNITS=ps", "100.000",
         "REF_JITTER=0.010000 TESY_ONLY_REF_JITTER_UNITS=PS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PllPage p;
        p.Apply(std::string("TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 ") + c.settings);
        // LoadFromBlock fills the settings without storing, so the shown text is read before Run
        // stores.
        ASSERT_TRUE(p.page->LoadFromBlock());
        EXPECT_EQ(p.page->GetSettings().jitterText.str(), c.shown);
        EXPECT_TRUE(p.Run());
        p.ExpectStored(c.stored);
    }
}

TEST(PllSetupValues, ValuesOffTheirListsAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* settings;
        const char* error;
    } cases[] = {
        {"BANDWIDTH=MEDIUM", "'MEDIUM' is not a valid value of BANDWIDTH.  The allowed values are: OPTIMIZED, HIGH, LOW."},
        {"TESY_ONLY_CLKSEL=2", "'2' is not a valid value of TESY_ONLY_CLKSEL.  The allowed values are: 1, 0, signal."},
        {"COMPENSATION=LOOSE",
         "'LOOSE' is not a valid value of COMPENSATION.  The allowed values are: SYSTEM_SYNCHRONOUS, "
         "SOURCE_SYNCHRONOUS, INTERNAL, EXTERNAL, DCM2PLL, PLL2DCM."},
        {"TESY_ONLY_FIN1_UNITS=GHZ", "'GHZ' is not a valid value of TESY_ONLY_FIN1_UNITS.  The allowed values are: MHZ, NS."},
        {"TESY_ONLY_ENABLE_CLKOUTDCM=YES",
         "'YES' is not a valid value of TESY_ONLY_ENABLE_CLKOUTDCM.  The allowed values are: FALSE, TRUE."},
        {"TSY_CLKIN1_INPUT_BUFFER=LVDS",
         "'LVDS' is not a valid value of TSY_CLKIN1_INPUT_BUFFER.  The allowed values are: SINGLE, DIFFERENTIAL."},
        {"REF_JITTER=lots", "Please enter a value for the Reference Clock Jitter."},
        {"REF_JITTER=-0.1", "Please enter a value for the Reference Clock Jitter."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PllPage p;
        // Deselecting LOCKED would raise its notice if the store were reached, so an empty notice
        // list shows that the refusal came first. The period staying unset shows nothing was
        // written.
        p.Apply(std::string("TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 CLKIN1_PERIOD=unset -LOCKED ") + c.settings);
        EXPECT_FALSE(p.Run());
        EXPECT_EQ(p.Errors(), std::vector<std::string>{c.error});
        EXPECT_TRUE(p.Notes().empty()) << "refused before the notices of the store";
        p.ExpectStored("CLKIN1_PERIOD=unset");
    }
    // Case does not matter; the list's spelling is stored.
    PllPage p;
    // Lower-case values are accepted, and the stored text takes the list's capitals.
    p.Apply("TESY_ONLY_CLKIN1_VALUE=100 CLKFBOUT_MULT=8 BANDWIDTH=low COMPENSATION=source_synchronous");
    ASSERT_TRUE(p.Run());
    p.ExpectStored("BANDWIDTH=LOW COMPENSATION=SOURCE_SYNCHRONOUS");
}
