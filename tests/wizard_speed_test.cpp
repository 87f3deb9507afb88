// Speed data: loading once per wizard, key translation for the performance
// modes, the Membra-3E synthesizer maximum, missing keys, and the small
// arithmetic helpers the pages share.

#include "support/TestDesign.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_SpeedKeys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Instantiating the design loads its speeds file; every test that calls this relies on the part
// having speed data.
Tsy_SpeedData& speedOf(TestDesign& d)
{
    d.Instantiate();
    EXPECT_NE(d.Wizard().GetSpdDataPtr(), nullptr);
    return *d.Wizard().GetSpdDataPtr();
}

} // namespace

// The cases show TranslateKey placing MR_ (mode 1) or MS_ (mode 0) before the Min/Max suffix,
// upper-casing the key, turning "FRQ" into "FREQ", and leaving unchanged any key with no mode slot
// or with an infix already in it.
TEST(SpeedData, TranslatesGenericKeysPerPerformanceMode)
{
    TestDesign d("dcm", "t5da1-1");
    Tsy_SpeedData& s = speedOf(d);
    struct Case {
        int mode;
        const char* key;
        const char* expected;
    } cases[] = {
        {1, "CLKIN_FREQ_DLL_LF_Min", "CLKIN_FREQ_DLL_LF_MR_Min"},
        {0, "clkin_freq_dll_hf_max", "CLKIN_FREQ_DLL_HF_MS_Max"},
        {1, "CLKIN_FRQ_FX_HF_Max", "CLKIN_FREQ_FX_HF_MR_Max"},
        {1, "CLKOUT_FREQ_2X_HF_Min", "CLKOUT_FREQ_2X_HF_Min"},
        {0, "FINE_SHIFT_RANGE_MS", "FINE_SHIFT_RANGE_MS"},
    };
    for (const auto& c : cases) {
        s.SetPerformanceMode(c.mode);
        EXPECT_EQ(s.TranslateKey(c.key), c.expected) << c.key << " in mode " << c.mode;
    }
    // A mode it does not know acts as maximum speed, and is put right.
    s.SetPerformanceMode(5);
    EXPECT_EQ(s.TranslateKey("CLKIN_FREQ_DLL_LF_Min"), "CLKIN_FREQ_DLL_LF_MS_Min");
    EXPECT_EQ(s.GetPerformanceMode(), 0);

    // Families without performance modes take the keys as they are.
    TestDesign older("dcm", "t2p7-5");
    Tsy_SpeedData& o = speedOf(older);
    o.SetPerformanceMode(1);
    EXPECT_EQ(o.TranslateKey("CLKIN_FREQ_DLL_LF_Min"), "CLKIN_FREQ_DLL_LF_Min");
    EXPECT_GT(o.GetSpeedValue("CLKIN_FREQ_DLL_LF_Min"), 0.0f);
    EXPECT_TRUE(older.Stream().Entries().empty());
}

// A missing key is reported (shown, or logged when quiet) and reads as
// zero, or as infinity for a factor.
TEST(SpeedData, MissingKeyIsReportedAndReadsAsZeroOrInfinity)
{
    // Each pass builds a new design, so the stream starts empty and the entry counts below are
    // exact.
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "shown");
        TestDesign d("dcm", "t5da1-1", !quiet);
        Tsy_SpeedData& s = speedOf(d);
        s.SetQuiet(quiet);
        EXPECT_EQ(s.GetSpeedValue("NO_SUCH_KEY"), 0.0f);
        // One missing value gives exactly one entry, and it is flagged as an error in both passes;
        // only its logged flag follows quiet.
        ASSERT_EQ(d.Stream().Entries().size(), 1u);
        EXPECT_EQ(d.Stream().Entries()[0].text,
                  "Unable to get data for NO_SUCH_KEY from the speedsfile; the data on this dialog will not be "
                  "accurate!!");
        EXPECT_TRUE(d.Stream().Entries()[0].isError);
        EXPECT_EQ(d.Stream().Entries()[0].logged, quiet);
        // A missing factor reads as infinity and adds a second report; an existing multiplier's
        // factor is positive.
        EXPECT_TRUE(std::isinf(s.GetFactor("PLL_MULT_99_BW_LOW_K1")));
        EXPECT_EQ(d.Stream().Entries().size(), 2u);
        EXPECT_GT(s.GetFactor("PLL_MULT_8_BW_LOW_K1"), 0.0f);
    }
}

TEST(SpeedData, Membra3eSynthesizerMaximumIs311WhenTheKeyExists)
{
    TestDesign d("dcm", "m3e100-4");
    Tsy_SpeedData& s = speedOf(d);
    EXPECT_TRUE(s.IsMembra3e());
    // On this family both synthesizer output maximums read 311 whatever the file holds, while the
    // minimum keeps its own value.
    EXPECT_EQ(s.GetSpeedValue("CLKOUT_FREQ_FX_LF_Max"), 311.0f);
    EXPECT_EQ(s.GetSpeedValue("CLKOUT_FREQ_FX_HF_Max"), 311.0f);
    EXPECT_NE(s.GetSpeedValue("CLKOUT_FREQ_FX_LF_Min"), 311.0f);

    TestDesign other("dcm", "m3a200-4");
    // A part of a related family is not treated as membra3e.
    EXPECT_FALSE(speedOf(other).IsMembra3e()) << "only the membra3e family itself";
}

TEST(SpeedData, UnknownPartReportsTheLoadFailure)
{
    TestDesign d("dcm", "t5da1-1");
    // The part name is changed before Instantiate, so the load fails: no speed data, not loaded,
    // and exactly one error naming the part.
    d.Configure([](Tsy_WizContext& c) { c.partName = "nosuchpart-9"; });
    d.Instantiate();
    EXPECT_EQ(d.Wizard().GetSpdDataPtr(), nullptr);
    EXPECT_FALSE(d.Wizard().IsSpdFileLoaded());
    ASSERT_EQ(d.Stream().Errors().size(), 1u);
    EXPECT_EQ(d.Stream().Errors()[0], "Error loading speedsfile for nosuchpart-9.");
}

TEST(SpeedData, ArithmeticHelpers)
{
    // An empty entry reads as 0 and must not become a division by zero.
    EXPECT_EQ(Tsy_SpeedData::FreqToPeriod(0.0f), 0.0f);
    EXPECT_EQ(Tsy_SpeedData::PeriodToFreq(0.0f), 0.0f);
    struct {
        int a, b, ea, eb;
    } ratios[] = {{100, 50, 2, 1}, {33, 100, 33, 100}, {64, 48, 4, 3}, {0, 5, 0, 5}, {-4, 2, -4, 2}};
    for (const auto& c : ratios) {
        int a = 0, b = 0;
        EXPECT_TRUE(Tsy_SpeedData::ReduceRatio(c.a, c.b, a, b));
        EXPECT_EQ(std::make_pair(a, b), std::make_pair(c.ea, c.eb)) << c.a << "/" << c.b;
    }
    struct {
        float m, d;
        int expected;
    } checks[] = {{1, 1, 0}, {33, 1, 0}, {2, 0, 1}, {32, 33, 1}, {2, 1, 2}, {32, 32, 2}};
    for (const auto& c : checks)
        EXPECT_EQ(Tsy_SpeedData::CheckMultiplyDivide(c.m, c.d), c.expected) << c.m << "/" << c.d;
}

namespace {

StringBase keyOf(const char* pattern, const char* fill)
{
    // Fills the single placeholder of a key pattern with one string, such as an MS_/MR_ infix or
    // an LF/HF band.
    return StringBase::Printf(pattern, fill);
}

} // namespace

// Every key a page queries exists for every part where that page runs: a
// missing key would be reported to the user on every visit.
TEST(SpeedData, EveryPartHasEveryKeyItsPagesQuery)
{
    for (const Tsy_PartInfo& part : Tsy_DeviceCatalog::Instance().Parts()) {
        TestDesign d("dcm", part.part);
        Tsy_SpeedData& s = speedOf(d);
        const bool modes = d.Wizard().IsPerformanceModeKeys();
        std::vector<StringBase> keys;
        // With performance modes each input key is built twice, once per infix, and the FX
        // high-frequency keys use their _MODES patterns; without modes the infix is empty.
        for (const char* infix : modes ? std::vector<const char*>{"MS_", "MR_"} : std::vector<const char*>{""}) {
            for (const char* p : {Tsy_SpeedKey::CLKIN_DLL_LF_MIN, Tsy_SpeedKey::CLKIN_DLL_LF_MAX,
                                  Tsy_SpeedKey::CLKIN_DLL_HF_MIN, Tsy_SpeedKey::CLKIN_DLL_HF_MAX,
                                  Tsy_SpeedKey::CLKIN_FX_LF_MIN, Tsy_SpeedKey::CLKIN_FX_LF_MAX})
                keys.push_back(keyOf(p, infix));
            keys.push_back(keyOf(modes ? Tsy_SpeedKey::CLKIN_FX_HF_MIN_MODES : Tsy_SpeedKey::CLKIN_FX_HF_MIN, infix));
            keys.push_back(keyOf(modes ? Tsy_SpeedKey::CLKIN_FX_HF_MAX_MODES : Tsy_SpeedKey::CLKIN_FX_HF_MAX, infix));
        }
        for (const char* band : {"LF", "HF"})
            for (const char* p : {Tsy_SpeedKey::CLKOUT_DV_MIN, Tsy_SpeedKey::CLKOUT_DV_MAX, Tsy_SpeedKey::CLKOUT_2X_MIN,
                                  Tsy_SpeedKey::CLKOUT_2X_MAX})
                keys.push_back(keyOf(p, band));
        for (const char* k : {Tsy_SpeedKey::CLKOUT_FX_LF_MIN, Tsy_SpeedKey::CLKOUT_FX_LF_MAX,
                              Tsy_SpeedKey::CLKOUT_FX_HF_MIN, Tsy_SpeedKey::CLKOUT_FX_HF_MAX,
                              Tsy_SpeedKey::SYNTH_CLKIN_LF_MIN, Tsy_SpeedKey::SYNTH_CLKIN_LF_MAX,
                              Tsy_SpeedKey::SYNTH_CLKIN_HF_MIN, Tsy_SpeedKey::SYNTH_CLKIN_HF_MAX})
            keys.push_back(k);
        // Values are read and thrown away; any missing key shows up as a stream entry, and the
        // check at the end catches it.
        for (int mode : modes ? std::vector<int>{0, 1} : std::vector<int>{0}) {
            s.SetPerformanceMode(mode);
            for (const auto& k : keys)
                s.GetSpeedValue(k);
        }
        if (part.family->Has("pll")) {
            for (const char* k : {Tsy_SpeedKey::PLL_CLKIN_MIN, Tsy_SpeedKey::PLL_CLKIN_MAX, Tsy_SpeedKey::PLL_VCO_MIN,
                                  Tsy_SpeedKey::PLL_VCO_MAX, Tsy_SpeedKey::PLL_O_MAX_HT_LT})
                EXPECT_GT(s.GetSpeedValue(k), 0.0f) << part.part << " " << k;
            // For PLL families, the jitter factor is read for every multiplier from 1 to 64, both
            // bandwidths and each constant.
            for (int m = 1; m <= 64; ++m)
                for (const char* bw : {"LOW", "HIGH"})
                    for (int n : Tsy_SpeedKey::kPllJitterConstants)
                        s.GetFactor(StringBase::Printf(Tsy_SpeedKey::PLL_JITTER_KN, m, bw, n));
        }
        // On failure this prints the part and the first reported text.
        EXPECT_TRUE(d.Stream().Entries().empty())
            << part.part << ": " << (d.Stream().Entries().empty() ? "" : d.Stream().Entries()[0].text.str());
    }
}
