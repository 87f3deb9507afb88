// The PLL Output Clock Settings page without its form: the counter
// arithmetic against figures worked out by hand, and the page loading,
// checking and storing a PLL block that General Setup left, as a batch run
// does.

#include "pages/pll/Tsy_PLLOCS.h"
#include "support/PllDesigns.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Math = Tsy_PllOutputMath;

namespace {

// ------------------------------------------------------------------ arithmetic

TEST(PllOutputMath, PhaseListsFollowTheStepAndTheLongestDelay)
{
    // Each case checks a divide's phase list by its size, its first two values and its last value,
    // and the loop checks that 0.000 is on it.
    struct Case {
        int divide;
        size_t size;
        const char* second;  // the value after -360.000
        const char* largest; // the last value
    };
    // Step 360 / (8 N); the largest phase 360 x 63.875 / N, at most 360.
    const Case cases[] = {
        {1, 17, "-315.000", "360.000"},  // every eighth of a turn
        {2, 33, "-337.500", "360.000"},  // step 22.5
        {8, 129, "-354.375", "360.000"}, // step 5.625
        {63, 1009, "-359.286", "360.000"},
        {64, 1024, "-359.297", "359.297"}, // 511 steps of 0.703125 reach 359.297
        {128, 1024, "-359.648", "179.648"},
    };
    // For divide 1 the step is 45 and 360 x 63.875 is cut to 360, so 8 steps each way and 0 make
    // 17. Divide 64 shows the two ends differing: with step 0.703125 the negative side runs 512
    // steps to -360.000 while the positive side stops after 511, so 512 + 1 + 511 = 1024 entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divide);
        auto list = Texts(Math::PhaseList(c.divide));
        ASSERT_EQ(list.size(), c.size);
        EXPECT_EQ(list.front(), "-360.000");
        EXPECT_EQ(list[1], c.second);
        EXPECT_EQ(list.back(), c.largest);
        EXPECT_NE(std::find(list.begin(), list.end(), "0.000"), list.end());
    }
}

TEST(PllOutputMath, NoCounterDividesByZeroOrLess)
{
    // A divide of 0 or below yields empty lists, a false DutyCycleLimits and a 0.0 MHz text, so no
    // counter arithmetic divides by it.
    for (int divide : {0, -1, -128}) {
        EXPECT_TRUE(Math::PhaseList(divide).empty()) << divide;
        EXPECT_TRUE(Math::DutyList(divide, 63).empty()) << divide;
        Math::DutyLimits limits;
        EXPECT_FALSE(Math::DutyCycleLimits(divide, 63, limits)) << divide;
        EXPECT_EQ(Math::OutputText(800, divide, false).str(), "0.0 MHz");
    }
}

TEST(PllOutputMath, DutyListsFromTheLongestHighAndLowTime)
{
    struct Case {
        int divide;
        size_t size;
        const char* lowest;
        const char* highest;
    };
    // H = 63: up to N = 63 the limits are 1/N and (N - 0.5)/N; above, (N - H)/N
    // and (H + 0.5)/N; in steps of 0.5/N.
    const Case cases[] = {
        {1, 1, "0.500", "0.500"},  {2, 2, "0.500", "0.750"},   {8, 14, "0.125", "0.938"},
        {64, 126, "0.016", "0.992"}, {100, 54, "0.370", "0.635"}, {126, 2, "0.500", "0.504"},
    };
    // Worked through the rule above: N = 8 runs from 1/8 = 0.125 to 7.5/8 = 0.9375 in steps of
    // 0.0625, 14 values; N = 100 from 37/100 = 0.370 to 63.5/100 = 0.635 in steps of 0.005, 54
    // values; N = 2 from 0.500 to 0.750, 2 values; N = 1 gives only 0.500.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divide);
        auto list = Texts(Math::DutyList(c.divide, 63));
        ASSERT_EQ(list.size(), c.size);
        EXPECT_EQ(list.front(), c.lowest);
        EXPECT_EQ(list.back(), c.highest);
    }
}

TEST(PllOutputMath, ADivideTooLargeForTheCounterHasNoDutyCycle)
{
    // Above N = 126 the lowest limit (N - 63) / N passes the highest, 63.5 / N; for N = 127 that
    // is 0.504 over 0.500. DutyCycleLimits still returns true with those limits, unlike a divide
    // of 0 or below, while the list is empty.
    for (int divide : {127, 128, 1000}) {
        Math::DutyLimits limits;
        ASSERT_TRUE(Math::DutyCycleLimits(divide, 63, limits));
        EXPECT_GT(limits.lowest, limits.highest) << divide;
        EXPECT_TRUE(Math::DutyList(divide, 63).empty()) << divide;
    }
}

TEST(PllOutputMath, OutputTextsInEitherUnit)
{
    const struct {
        float vco;
        int divide;
        bool ns;
        const char* text;
    } cases[] = {
        {800, 8, false, "100.000 MHz"}, {800, 8, true, "10.000 ns"}, {800, 3, false, "266.667 MHz"},
        {1000, 320, false, "3.125 MHz"}, {1000, 320, true, "320.000 ns"}, {0, 8, false, "0.0 MHz"},
        {0, 8, true, "0.0 ns"},
    };
    // 800 / 3 = 266.667 MHz, and 1000 / 320 = 3.125 MHz is shown as its period, 320 ns; a VCO of 0
    // gives 0.0 in either unit.
    for (const auto& c : cases) {
        EXPECT_EQ(Math::OutputText(c.vco, c.divide, c.ns).str(), c.text);
        // What the range check reads back from the cell.
        const float expected = c.vco > 0 ? c.vco / c.divide : 0.0f;
        EXPECT_NEAR(Math::FrequencyOfText(c.text), expected, expected * 1e-4f + 1e-6f) << c.text;
    }
    // 100 x 8 / 1 = 800 MHz; a zero second or third argument or a negative input gives 0 instead
    // of a product or quotient.
    EXPECT_EQ(Math::VcoFrequency(100, 8, 1), 800.0f);
    EXPECT_EQ(Math::VcoFrequency(100, 0, 1), 0.0f);
    EXPECT_EQ(Math::VcoFrequency(100, 8, 0), 0.0f);
    EXPECT_EQ(Math::VcoFrequency(-100, 8, 1), 0.0f);
}

// The M = 8 constants of the speed data, high and low bandwidth.
Math::JitterConstants constants(bool high)
{
    // The last field is the complete flag, which a test below clears together with a constant.
    Math::JitterConstants k;
    if (high)
        k = {1.50624f, -0.5f, 0.12f, -0.015f, 0.234301f, 0.04f, 0.18f, 0.09f, true};
    else
        k = {1.69794f, -0.5f, 0.12f, -0.01f, 0.151201f, 0.025f, 0.15f, 0.06f, true};
    return k;
}

TEST(PllOutputMath, JitterEstimatesAgainstHandComputedFigures)
{
    const struct {
        bool high;
        float fin;
        int d;
        float ref;
        int n;
        double jitter; // worked out step by step in double precision
    } cases[] = {
        {true, 100, 1, 0.1f, 8, 0.206516},  {true, 100, 1, 0.1f, 1, 0.144224}, {true, 100, 1, 0.1f, 64, 0.287622},
        {true, 125, 2, 0.05f, 4, 0.150737}, {false, 100, 1, 0.1f, 8, 0.138616}, {false, 100, 1, 0.1f, 2, 0.114090},
    };
    for (const auto& c : cases) {
        float jitter = -1;
        // The arguments are the constants, the input in MHz, M = 8, D, the reference jitter, N and
        // the figure written out; the text is compared with the double reference printed in the
        // same format.
        ASSERT_EQ(Math::EstimateJitter(constants(c.high), c.fin, 8, c.d, c.ref, c.n, jitter), Math::JitterFailure::None);
        EXPECT_NEAR(jitter, c.jitter, 5e-5);
        EXPECT_EQ(Math::JitterText(Math::JitterFailure::None, jitter).str(),
                  std::string(StringBase::Printf("%3.3f ns", c.jitter).c_str()));
    }
}

TEST(PllOutputMath, NoJitterFigureWithoutAVcoOrAConstant)
{
    // A constant set to infinity with complete cleared stands for speed data lacking that
    // constant.
    Math::JitterConstants missing = constants(true);
    missing.k7 = INFINITY;
    missing.complete = false;
    const struct {
        Math::JitterConstants k;
        float fin;
        int m, d, n;
        Math::JitterFailure failure;
    } cases[] = {
        {constants(true), 0, 8, 1, 8, Math::JitterFailure::NoVco},
        {constants(true), 100, 0, 1, 8, Math::JitterFailure::NoVco},
        {constants(true), 100, 8, 0, 8, Math::JitterFailure::NoVco},
        {missing, 100, 8, 1, 8, Math::JitterFailure::MissingConstant},
        {constants(true), 100, 8, 1, 0, Math::JitterFailure::BadDivide},
    };
    // Each case has one problem: an input, M or D of 0 gives NoVco, the incomplete constants give
    // MissingConstant, and N = 0 gives BadDivide.
    for (const auto& c : cases) {
        float jitter = -1;
        EXPECT_EQ(Math::EstimateJitter(c.k, c.fin, c.m, c.d, 0.1f, c.n, jitter), c.failure);
        // Whatever the failure, the figure is reset from -1 to 0, and its text starts with "no
        // estimate: " and holds no nan or inf.
        EXPECT_EQ(jitter, 0.0f);
        std::string text = Math::JitterText(c.failure, jitter).str();
        EXPECT_EQ(text.rfind("no estimate: ", 0), 0u) << text;
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_EQ(text.find("inf"), std::string::npos);
    }
}

// ------------------------------------------------------------------ the page

class OutputPage {
public:
    explicit OutputPage(const std::string& recipe, const std::string& part = "t5da1-1",
                        const std::string& grade = "unchanged")
        : d("dcm_pll", part)
    {
        d.MarkLoaded();
        // The grade "unchanged" leaves the context's speed grade alone; any other string, the
        // empty one included, is written in before the wizard is instantiated.
        if (grade != "unchanged")
            d.Configure([&](Tsy_WizContext& c) { c.speedGrade = grade; });
        d.Instantiate();
        pll = SetUpPll(d.Wizard(), recipe);
        page = FindPage<Tsy_PLLOCS>(d.Wizard());
        // The stream is cleared after setup so Errors and the entry checks see only what the page
        // itself reports.
        d.Stream().Clear();
    }
    std::string Attr(const char* name) const { return pll->GetAttributeValue(name).str(); }
    bool Active(const char* name) const
    {
        // A missing attribute counts as inactive.
        const Tsy_Attribute* a = pll->GetNamedAttribute(name);
        return a && a->IsActive();
    }
    std::vector<std::string> Errors() { return Texts(d.Stream().Errors()); }

    TestDesign d;
    Tsy_Block* pll = nullptr;
    Tsy_PLLOCS* page = nullptr;
};

TEST(PllOutputPage, LoadsWhatGeneralSetupLeft)
{
    OutputPage p("+CLKOUT3; CLKOUT3_DIVIDE=5; CLKOUT3_PHASE=45.000; CLKOUT3_DUTY_CYCLE=0.400; "
                 "TESY_ONLY_CLKSEL=signal; CLKIN2_PERIOD=8.000; TESY_ONLY_CLKIN2_VALUE=8; TESY_ONLY_FIN2_UNITS=NS");
    ASSERT_NE(p.page, nullptr);
    // With the recipe's defaults M is 8 and D is 1, and CLKIN2 given in ns keeps ns in its label.
    ASSERT_TRUE(p.page->LoadFromBlock());
    EXPECT_EQ(p.page->GetM(), 8);
    EXPECT_EQ(p.page->GetD(), 1);
    EXPECT_EQ(p.page->InputLabel(0).str(), "CLKIN1 Input Frequency: 100 MHz");
    EXPECT_EQ(p.page->InputLabel(1).str(), "CLKIN2 Input Frequency: 8 ns");
    const auto& clkout3 = p.page->GetRow(3);
    EXPECT_TRUE(clkout3.used);
    EXPECT_FALSE(p.page->GetRow(1).used);
    EXPECT_EQ(clkout3.divide, 5);
    // 100 MHz x 8 / 5 = 160 MHz in the first column.
    EXPECT_EQ(p.page->OutputText(3, 0).str(), "160.000 MHz");
    EXPECT_EQ(p.page->OutputText(3, 1).str(), "5.000 ns"); // 125 MHz x 8 / 5
    EXPECT_EQ(clkout3.phases.size(), 81u); // 40 steps of 9 degrees each way, and 0
    // The lowest duty cycle is 1 / 5 = 0.200.
    EXPECT_EQ(clkout3.duties.front().str(), "0.200");
    // The larger input (125 MHz) drives the estimate: VCO 1000 MHz.
    float expected = 0;
    // The expected text comes from the same estimate at 125 MHz, M 8, D 1, N 5 with the
    // high-bandwidth constants, printed as the page prints it.
    Math::EstimateJitter(constants(true), 125, 8, 1, 0.1f, 5, expected);
    EXPECT_EQ(clkout3.jitter.str(), std::string(StringBase::Printf("%3.3f ns", static_cast<double>(expected)).c_str()));
}

TEST(PllOutputPage, DivideOneForcesHalfDutyCycle)
{
    OutputPage p("CLKOUT0_DIVIDE=1; CLKOUT0_DUTY_CYCLE=0.250");
    ASSERT_TRUE(p.page->LoadFromBlock());
    // With divide 1 the design's 0.250 is replaced by 0.500, the only entry of that duty list.
    EXPECT_EQ(p.page->GetRow(0).duty.str(), "0.500");
}

TEST(PllOutputPage, StoresEachCounterOnItsClkoutAttributes)
{
    // Counter 2 used on both sides with different values, counter 4 on its
    // DCM side only, counter 5 not at all; the older CLKOUTDCM values go.
    OutputPage p("+CLKOUT2; +CLKOUTDCM2; CLKOUT2_DIVIDE=4; CLKOUTDCM2_DIVIDE=6; +CLKOUTDCM4; "
                 "CLKOUTDCM4_DIVIDE=10; CLKOUTDCM4_PHASE=36.000; CLKOUT5_DIVIDE=3; TSY_PLL_EST_JITTER_CLKOUT5=1 ns");
    // After apply, the CLKOUT side of counter 2 keeps its 4 and CLKOUTDCM2_DIVIDE is emptied;
    // counter 4 takes its DCM side's divide and phase under the CLKOUT4 names with duty 0.500,
    // keeps its jitter under the CLKOUTDCM4 name and loses CLKOUTDCM4_PHASE; unused counter 5 is
    // made inactive and its stale jitter attribute is removed.
    ASSERT_TRUE(p.page->ApplySilently()) << testing::PrintToString(p.Errors());
    EXPECT_EQ(p.Attr("CLKOUT2_DIVIDE"), "4");
    EXPECT_EQ(p.Attr("CLKOUT4_DIVIDE"), "10");
    EXPECT_EQ(p.Attr("CLKOUT4_PHASE"), "36.000");
    EXPECT_EQ(p.Attr("CLKOUT4_DUTY_CYCLE"), "0.500");
    EXPECT_EQ(p.Attr("TSY_PLL_EST_JITTER_CLKOUT4"), "");
    EXPECT_NE(p.Attr("TSY_PLL_EST_JITTER_CLKOUTDCM4"), "");
    EXPECT_EQ(p.Attr("CLKOUTDCM2_DIVIDE"), "");
    EXPECT_EQ(p.pll->GetNamedAttribute("CLKOUTDCM4_PHASE"), nullptr);
    EXPECT_FALSE(p.Active("CLKOUT5_DIVIDE"));
    EXPECT_EQ(p.pll->GetNamedAttribute("TSY_PLL_EST_JITTER_CLKOUT5"), nullptr);
    // CLKOUT0 at 100 MHz, M 8, N 8 with the high-bandwidth constants gives 0.206516, stored
    // rounded as 0.207 ns.
    EXPECT_EQ(p.Attr("TSY_PLL_EST_JITTER_CLKOUT0"), "0.207 ns");
}

TEST(PllOutputPage, AnOutputUsedAgainTakesItsCounterBackIntoTheNetlist)
{
    OutputPage p("");
    // The first apply leaves CLKOUT1's counter inactive; setting its pin active and applying again
    // must make all three of its attributes active.
    ASSERT_TRUE(p.page->ApplySilently());
    EXPECT_FALSE(p.Active("CLKOUT1_DIVIDE"));
    p.pll->GetNamedPin("CLKOUT1")->SetIsActive(true);
    ASSERT_TRUE(p.page->ApplySilently());
    for (const char* name : {"CLKOUT1_DIVIDE", "CLKOUT1_PHASE", "CLKOUT1_DUTY_CYCLE"})
        EXPECT_TRUE(p.Active(name)) << name;
}

// The sentence each range report ends with.
const char* const kRangeTail =
    "\nAdjust the input frequency, the M and D values, or the CLKOUT_DIVIDE value to correct this.\n";

TEST(PllOutputPage, OutputRangeByDeviceAndGrade)
{
    const struct {
        const char* part;
        const char* recipe;
        const char* message; // "" when Next passes
    } cases[] = {
        // 3.125 MHz exactly passes, just below it does not.
        {"t5da1-1", "CLKIN1_PERIOD=10.000; CLKFBOUT_MULT=4; CLKOUT0_DIVIDE=128; TESY_ONLY_CLKIN1_VALUE=100", ""},
        {"t5da1-1", "TESY_ONLY_CLKIN1_VALUE=99.968; CLKFBOUT_MULT=4; CLKOUT0_DIVIDE=128",
         "The following clock outputs' calculated Output Frequency 1 fall outside the valid frequency range of "
         "3.125 to 600 MHz:\n  CLKOUT0"},
        // A fast device of grade -1 reaches 600 MHz, another one 450.
        {"t5da1-1", "CLKOUT0_DIVIDE=2; +CLKOUT1; CLKOUT1_DIVIDE=1", // 400 and 800 MHz
         "The following clock outputs' calculated Output Frequency 1 fall outside the valid frequency range of "
         "3.125 to 600 MHz:\n  CLKOUT1"},
        {"t5dc1-1", "CLKOUT0_DIVIDE=1", // 800 MHz
         "The following clock outputs' calculated Output Frequency 1 fall outside the valid frequency range of "
         "3.125 to 450 MHz:\n  CLKOUT0"},
        {"t5dc1-3", "CLKOUT0_DIVIDE=1", // 800 MHz
         "The following clock outputs' calculated Output Frequency 1 fall outside the valid frequency range of "
         "3.125 to 550 MHz:\n  CLKOUT0"},
        // Both inputs, the second in ns: one report of two parts.
        {"t5da2-2",
         "TESY_ONLY_CLKSEL=signal; CLKIN2_PERIOD=1.000; TESY_ONLY_CLKIN2_VALUE=1; TESY_ONLY_FIN2_UNITS=NS; "
         "CLKOUT0_DIVIDE=1; +CLKOUT4; CLKOUT4_DIVIDE=2",
         "The following clock outputs' calculated Output Frequency 1 fall outside the valid frequency range of "
         "3.125 to 650 MHz:\n  CLKOUT0\n\nThe following clock outputs' calculated Output Frequency 2 fall outside "
         "the valid period range of 1.538 to 320 ns:\n  CLKOUT0, CLKOUT4"},
    };
    // 100 x 4 / 128 = 3.125 MHz passes, and 99.968 x 4 / 128, about 3.124, fails. In the t5da2-2
    // case CLKIN1 gives 800 MHz for CLKOUT0, over 650, while CLKIN2's 1 ns (1000 MHz) gives 8000 /
    // 1 and 8000 / 2 MHz, periods of 0.125 and 0.25 ns, under the 1.538 ns that matches 650 MHz,
    // so both rows appear in the second part.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.recipe);
        OutputPage p(c.recipe, c.part);
        ASSERT_TRUE(p.page->LoadFromBlock());
        const bool passes = std::string(c.message).empty();
        // CheckOutputRanges returns whether the used outputs are in range, writes nothing to the
        // stream when they are, and writes one error entry when they are not.
        EXPECT_EQ(p.page->CheckOutputRanges(), passes);
        if (passes) {
            EXPECT_TRUE(p.d.Stream().Entries().empty());
            continue;
        }
        ASSERT_EQ(p.d.Stream().Entries().size(), 1u);
        const auto& e = p.d.Stream().Entries().front();
        EXPECT_EQ(e.text.str(), std::string(c.message) + kRangeTail);
        EXPECT_TRUE(e.isError);
    }
}

TEST(PllOutputPage, NoSpeedGradeSkipsTheRangeButNotAMissingFrequency)
{
    // With an empty speed grade, 800 MHz on CLKOUT0 passes because no range is checked.
    OutputPage fast("CLKOUT0_DIVIDE=1", "t5da1-1", "");
    ASSERT_TRUE(fast.page->LoadFromBlock());
    EXPECT_TRUE(fast.page->CheckOutputRanges());

    // A divide value, M or input of 0 from a design file gives no output
    // frequency at all: refused with the range report, and no division.
    for (const char* recipe : {"CLKOUT0_DIVIDE=0", "CLKOUT0_DIVIDE=-3", "CLKFBOUT_MULT=0", "DIVCLK_DIVIDE=0",
                               "TESY_ONLY_CLKIN1_VALUE=0", "TESY_ONLY_CLKIN1_VALUE=-5"}) {
        // The zero and negative values are refused under either grade; the report names 710 MHz as
        // the top with no grade and 600 with -1.
        for (const char* grade : {"", "-1"}) {
            SCOPED_TRACE(std::string(recipe) + " grade '" + grade + "'");
            OutputPage p(recipe, "t5da1-1", grade);
            EXPECT_FALSE(p.page->ApplySilently());
            ASSERT_FALSE(p.Errors().empty());
            EXPECT_EQ(p.Errors().front(),
                      std::string("The following clock outputs' calculated Output Frequency 1 fall outside the "
                                  "valid frequency range of 3.125 to ") +
                          (std::string(grade).empty() ? "710" : "600") + " MHz:\n  CLKOUT0" + kRangeTail);
            // A refused page keeps the design's divide: for the CLKOUT0_DIVIDE recipes that is the
            // text after the 15-character "CLKOUT0_DIVIDE=" prefix, otherwise the default 8.
            EXPECT_EQ(p.Attr("CLKOUT0_DIVIDE"), std::string(recipe).rfind("CLKOUT0", 0) == 0
                                                    ? std::string(recipe).substr(15)
                                                    : std::string("8"));
        }
    }
}

TEST(PllOutputPage, HostileValuesAreRefusedWithoutAFigureThatIsNotANumber)
{
    for (const char* recipe :
         {"CLKOUT0_DIVIDE=2147483647", "CLKOUT0_DIVIDE=-2147483648", "CLKOUT0_DIVIDE=99999999999",
          "CLKFBOUT_MULT=2147483647", "DIVCLK_DIVIDE=2147483647", "TESY_ONLY_CLKIN1_VALUE=1e300",
          "TESY_ONLY_FIN1_UNITS=NS; CLKIN1_PERIOD=1e-300", "TESY_ONLY_FIN1_UNITS=NS; CLKIN1_PERIOD=-4",
          "CLKOUT0_PHASE=nan", "CLKOUT0_DUTY_CYCLE=inf"}) {
        SCOPED_TRACE(recipe);
        OutputPage p(recipe);
        // Each extreme value must be refused, and no row's output or jitter text may show nan or
        // inf.
        EXPECT_FALSE(p.page->ApplySilently());
        EXPECT_FALSE(p.Errors().empty());
        for (int row = 0; row < Tsy_PLLOCS::kRows; ++row) {
            const std::string shown = p.page->OutputText(row, 0).str() + " " + p.page->GetRow(row).jitter.str();
            EXPECT_EQ(shown.find("nan"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("inf"), std::string::npos) << shown;
        }
    }
}

TEST(PllOutputPage, AReferenceJitterBeyondReasonGivesNoFigure)
{
    // General Setup answers for the reference jitter; this page only keeps
    // its estimate finite.
    OutputPage p("REF_JITTER=1e38");
    // Apply still passes; only CLKOUT0's estimate is withheld, both as text and as an attribute.
    EXPECT_TRUE(p.page->ApplySilently());
    EXPECT_EQ(p.page->GetRow(0).jitter.str(), "no estimate: the figures are out of range");
    EXPECT_EQ(p.pll->GetNamedAttribute("TSY_PLL_EST_JITTER_CLKOUT0"), nullptr);
}

TEST(PllOutputPage, BatchRefusesWhatTheListsWouldNotOffer)
{
    const struct {
        const char* recipe;
        const char* error;
    } cases[] = {
        {"CLKOUT0_PHASE=10", "The phase 10 of CLKOUT0 is not one of its allowed values for CLKOUT_DIVIDE 8: -360.000 "
                             "to 360.000 in steps of 5.625 degrees.  Please choose one of them."},
        {"CLKFBOUT_MULT=4; CLKOUT0_DIVIDE=1; CLKOUT0_PHASE=-22.5",
         "The phase -22.5 of CLKOUT0 is not one of its allowed values for CLKOUT_DIVIDE 1: -360.000 to 360.000 in "
         "steps of 45 degrees.  Please choose one of them."},
        {"+CLKOUT2; CLKOUT2_DIVIDE=4; CLKOUT2_DUTY_CYCLE=0.3",
         "The duty cycle 0.3 of CLKOUT2 is not one of its allowed values for CLKOUT_DIVIDE 4: 0.250 to 0.875 in "
         "steps of 0.125.  Please choose one of them."},
        {"CLKOUT0_DIVIDE=2; CLKOUT0_PHASE=bad", "The phase bad of CLKOUT0 is not one of its allowed values for "
                                                "CLKOUT_DIVIDE 2: -360.000 to 360.000 in steps of 22.5 degrees.  "
                                                "Please choose one of them."},
        {"CLKFBOUT_MULT=16; CLKOUT0_DIVIDE=127",
         "The CLKOUT_DIVIDE value 127 of CLKOUT0 leaves no valid duty cycle: the duty cycle would have to be at least "
         "0.504 and at most 0.500.  Please choose a smaller CLKOUT_DIVIDE value for CLKOUT0."},
    };
    // At divide 8 the phase step is 5.625, so 10 is off the list; M 4 with divide 1 has step 45,
    // so -22.5 is off; at divide 4 duty cycles run 0.25 to 0.875 by 0.125, missing 0.3; a phase
    // that is no number fails the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        OutputPage p(c.recipe);
        const std::string before = p.Attr("CLKOUT0_DIVIDE");
        // Each case must be refused with exactly its one error, and the divide left as loaded.
        EXPECT_FALSE(p.page->ApplySilently());
        EXPECT_EQ(p.Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(p.Attr("CLKOUT0_DIVIDE"), before);
    }
    // Values written as the lists show them, or as plainly, pass and are
    // stored as the lists show them.
    OutputPage plain("CLKOUT0_PHASE=-45; CLKOUT0_DUTY_CYCLE=.75; CLKOUT0_DIVIDE=4");
    // At divide 4 the phase step is 11.25, so -45 is 4 steps, and 0.75 is on the 0.125 grid; both
    // are stored in three-decimal form.
    ASSERT_TRUE(plain.page->ApplySilently()) << testing::PrintToString(plain.Errors());
    EXPECT_EQ(plain.Attr("CLKOUT0_PHASE"), "-45.000");
    EXPECT_EQ(plain.Attr("CLKOUT0_DUTY_CYCLE"), "0.750");
}

TEST(PllOutputPage, JitterWithoutVcoOrSpeedDataSaysSoAndStoresNoFigure)
{
    // M = 65 is beyond the speed data's jitter constants.
    OutputPage p("CLKFBOUT_MULT=65; CLKIN1_PERIOD=100.000; TESY_ONLY_CLKIN1_VALUE=10; CLKOUT0_DIVIDE=64");
    // A missing constant does not refuse the page: it loads and applies, the row and the stream
    // say why, and no jitter attribute is stored.
    ASSERT_TRUE(p.page->LoadFromBlock());
    EXPECT_EQ(p.page->GetRow(0).jitter.str(), "no estimate: the speed data lacks a jitter constant");
    ASSERT_TRUE(p.page->ApplySilently());
    const auto texts = Texts(p.d.Stream().Texts());
    EXPECT_TRUE(Contains(texts, "The jitter of CLKOUT0 is not estimated: the speed data lacks a jitter constant."))
        << testing::PrintToString(texts);
    EXPECT_EQ(p.pll->GetNamedAttribute("TSY_PLL_EST_JITTER_CLKOUT0"), nullptr);
}

} // namespace

// ------------------------------------------------------------------ batch runs

namespace {

// The wizard run as the host runs it in batch: the PLL block set up before
// the pages, then every page applied silently in order, then Finish.
struct BatchResult {
    // The outcome starts as SettingRejected and holds Run's result after it.
    Tsy_WizOutcome outcome = Tsy_WizOutcome::SettingRejected;
    std::vector<std::string> errors;
    bool built = false; // Finish built the output buffer of CLKOUT0
};

BatchResult runBatch(const std::string& recipe)
{
    TestDesign d("dcm_pll", "t5da1-1");
    d.MarkLoaded();
    // The hook sets the PLL block up before the first page runs; returning true lets the run go
    // on.
    d.Wizard().SetBeforePagesHook([&] {
        SetUpPll(d.Wizard(), recipe);
        return true;
    });
    BatchResult r;
    r.outcome = d.Wizard().Run();
    r.errors = Texts(d.Stream().Errors());
    const Tsy_Block* buffer = d.Data().GetNamedBlock("CLKOUT0_BUFG_INST");
    // Built counts only when the buffer block exists and is active.
    r.built = buffer && buffer->active;
    return r;
}

} // namespace

TEST(PllOutputBatch, TheSameRulesAsTheFormThenFinish)
{
    const struct {
        const char* recipe;
        Tsy_WizOutcome outcome;
        const char* error; // the first error, "" for none
    } cases[] = {
        {"", Tsy_WizOutcome::Finished, ""},
        {"CLKOUT0_DIVIDE=1", Tsy_WizOutcome::Refused,
         "The following clock outputs' calculated Output Frequency 1 fall outside the valid frequency range of 3.125 to "
         "600 MHz:\n  CLKOUT0\nAdjust the input frequency, the M and D values, or the CLKOUT_DIVIDE value to correct "
         "this.\n"},
        {"USE_BUFG=USE_GRID; CLKOUT0#1=BUFGZ", Tsy_WizOutcome::Refused,
         "The buffer type 'BUFGZ' recorded for buffer 1 on CLKOUT0 is not one the wizard can build."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        // A run with no expected error must finish with no errors and CLKOUT0's buffer built; a
        // refused run must report the expected first error and build no buffer, whether the
        // refusal comes from the range check or from an unknown buffer type.
        BatchResult r = runBatch(c.recipe);
        EXPECT_EQ(r.outcome, c.outcome);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(r.errors.empty()) << testing::PrintToString(r.errors);
            EXPECT_TRUE(r.built);
        } else {
            ASSERT_FALSE(r.errors.empty());
            EXPECT_EQ(r.errors.front(), c.error);
            EXPECT_FALSE(r.built);
        }
    }
}
