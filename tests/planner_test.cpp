// The clock planner on real parts: exact plans, best fits checked by hand
// arithmetic, and a brute-force reference that tries every legal setting
// jointly, to show the search misses no better answer.

#include "planner/Tsy_ClockPlanner.h"
#include "planner/Tsy_DcmSearch.h"
#include "planner/Tsy_PlanQuery.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>

namespace {

Tsy_PlanLimits limitsOf(const std::string& part)
{
    TestDesign d("dcm", part);
    d.Instantiate();
    return Tsy_ReadPlanLimits(d.Wizard());
}

Tsy_PlanRequest request(double in, std::vector<Tsy_WantedClock> outputs, const std::string& use = "auto")
{
    Tsy_PlanRequest r;
    r.inMhz = in;
    r.outputs = std::move(outputs);
    r.use = use;
    return r;
}

double ppm(double got, double wanted)
{
    return (got - wanted) / wanted * 1e6;
}

// The brute-force references. The PLL one scans every M, D and divide value
// of every output against the counters' lists; the DCM one every pin of
// every output with every CLKDV divisor and every synthesizer M and D at
// once.
bool onList(const std::vector<double>& list, double v)
{
    for (double x : list)
        if (std::fabs(x - v) < 0.0005 || std::fabs(x - (v - 360.0)) < 0.0005)
            return true;
    return false;
}

double brutePll(const Tsy_PllLimits& L, double fin, const std::vector<Tsy_WantedClock>& wanted)
{
    std::vector<std::vector<int>> legal(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i)
        for (int n = L.minDivide; n <= L.maxDivide; ++n)
            if (onList(L.phases[n], wanted[i].phase) && onList(L.duties[n], wanted[i].duty))
                legal[i].push_back(n);
    double best = std::numeric_limits<double>::infinity();
    for (int d = L.minD; d <= L.maxD; ++d)
        for (int m = L.minM; m <= L.maxM; ++m) {
            const double vco = fin * m / d;
            if (!L.vco.Contains(vco))
                continue;
            double worst = 0.0;
            for (size_t i = 0; i < wanted.size(); ++i) {
                double e = std::numeric_limits<double>::infinity();
                for (int n : legal[i])
                    if (L.out.Contains(vco / n))
                        e = std::min(e, std::fabs(ppm(vco / n, wanted[i].mhz)));
                worst = std::max(worst, e);
            }
            best = std::min(best, worst);
        }
    return best;
}

double bruteDcm(const Tsy_DcmLimits& L, double fin, const std::vector<Tsy_WantedClock>& wanted)
{
    using S = Tsy_DcmSearch;
    const S dcm(L, fin);
    std::vector<S::Divider> dividers = dcm.Dividers();
    std::vector<S::Synth> synths = dcm.Synths();
    dividers.push_back({0.0, 0.0}); // CLKDV unused
    synths.push_back({0.0, 0, 0});  // CLKFX unused
    double best = std::numeric_limits<double>::infinity();
    std::vector<int> pins(wanted.size(), 0);
    const int combos = static_cast<int>(std::pow(double(S::PinCount), double(wanted.size())));
    for (int c = 0; c < combos; ++c) {
        unsigned used = 0;
        bool ok = true;
        for (size_t i = 0, k = c; i < wanted.size(); ++i, k /= S::PinCount) {
            pins[i] = static_cast<int>(k % S::PinCount);
            ok = ok && !(used & (1u << pins[i])) && dcm.Usable(pins[i]) &&
                 std::fabs(S::PinPhase(pins[i]) - wanted[i].phase) < 1e-9;
            used |= 1u << pins[i];
        }
        if (!ok)
            continue;
        for (const auto& dv : dividers)
            for (const auto& fx : synths) {
                double worst = 0.0;
                for (size_t i = 0; i < wanted.size(); ++i) {
                    const int p = pins[i];
                    double f = p == S::CLKDV ? dv.mhz : p >= S::CLKFX ? fx.mhz : p >= S::CLK2X ? 2 * fin : fin;
                    worst = std::max(worst, f > 0 ? std::fabs(ppm(f, wanted[i].mhz)) : 1e300);
                }
                best = std::min(best, worst);
            }
    }
    return best;
}

// The conversions' references: the clock between the blocks takes every
// value the first block passes on, and the second block is tried by brute
// force at each. A DCM may run in either performance mode.
double bruteDcmToPll(const Tsy_PlanLimits& L, double fin, const std::vector<Tsy_WantedClock>& wanted)
{
    using S = Tsy_DcmSearch;
    double best = std::numeric_limits<double>::infinity();
    for (const Tsy_DcmLimits* mode : {&L.dcm, &L.dcmMaxRange}) {
        if (!mode->present)
            continue;
        const S dcm(*mode, fin);
        std::vector<double> passed;
        if (dcm.Usable(S::CLK0))
            passed.push_back(fin);
        if (dcm.Usable(S::CLK2X))
            passed.push_back(2 * fin);
        for (const auto& dv : dcm.Dividers())
            passed.push_back(dv.mhz);
        for (const auto& fx : dcm.Synths())
            passed.push_back(fx.mhz);
        for (double f : passed)
            if (L.pll.clkin.Contains(f))
                best = std::min(best, brutePll(L.pll, f, wanted));
    }
    return best;
}

double brutePllToDcm(const Tsy_PlanLimits& L, double fin, const std::vector<Tsy_WantedClock>& wanted)
{
    const Tsy_PllLimits& P = L.pll;
    double best = std::numeric_limits<double>::infinity();
    for (int d = P.minD; d <= P.maxD; ++d)
        for (int m = P.minM; m <= P.maxM; ++m)
            for (int n = P.minDivide; n <= P.maxDivide; ++n) {
                const double f = fin * m / d / n;
                // The DCM's clock leaves the PLL at phase 0 and half duty.
                if (!P.vco.Contains(fin * m / d) || !P.out.Contains(f) || !onList(P.phases[n], 0.0) ||
                    !onList(P.duties[n], 0.5))
                    continue;
                for (const Tsy_DcmLimits* mode : {&L.dcm, &L.dcmMaxRange})
                    if (mode->present)
                        best = std::min(best, bruteDcm(*mode, f, wanted));
            }
    return best;
}

// Fewer synthesizer ratios, PLL multipliers and counters than the part has,
// so that the references run in moments; the search is the same for any
// limits.
Tsy_PlanLimits smallGrid(Tsy_PlanLimits L)
{
    for (Tsy_DcmLimits* dcm : {&L.dcm, &L.dcmMaxRange}) {
        dcm->maxM = std::min(dcm->maxM, 8);
        dcm->maxD = std::min(dcm->maxD, 6);
    }
    L.pll.maxM = std::min(L.pll.maxM, 12);
    L.pll.maxD = std::min(L.pll.maxD, 2);
    L.pll.maxDivide = std::min(L.pll.maxDivide, 20);
    return L;
}

} // namespace

struct CrossCheck {
    const char* part;
    double in;
    std::vector<Tsy_WantedClock> wanted;
};

void PrintTo(const CrossCheck& c, std::ostream* os)
{
    *os << c.part << " from " << c.in << " MHz";
}

class PlannerBruteForce : public ::testing::TestWithParam<CrossCheck> {};

TEST_P(PlannerBruteForce, FindsTheLeastWorstErrorOfEveryLegalSetting)
{
    const CrossCheck& c = GetParam();
    const Tsy_PlanLimits limits = limitsOf(c.part);
    const Tsy_ClockPlanner planner(limits);
    Tsy_Plan dcm, pll;
    std::string why;
    double dcmRef = bruteDcm(limits.dcm, c.in, c.wanted);
    if (limits.dcmMaxRange.present)
        dcmRef = std::min(dcmRef, bruteDcm(limits.dcmMaxRange, c.in, c.wanted));
    if (planner.PlanOneDcm(request(c.in, c.wanted), dcm, why))
        EXPECT_NEAR(dcm.worstPpm, dcmRef, 1e-6);
    else
        EXPECT_TRUE(std::isinf(dcmRef)) << why;
    if (!limits.pll.present)
        return;
    const double pllRef = brutePll(limits.pll, c.in, c.wanted);
    ASSERT_TRUE(planner.PlanOnePll(request(c.in, c.wanted), pll, why)) << why;
    EXPECT_NEAR(pll.worstPpm, pllRef, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    SmallGrid, PlannerBruteForce,
    ::testing::Values(CrossCheck{"t5da1-1", 100, {{"a", 33.333, 0, .5}, {"b", 77.7, 90, .5}}},
                      CrossCheck{"t5da1-1", 27, {{"a", 74.25, 0, .5}, {"b", 148.5, 180, .5}}},
                      CrossCheck{"t5da1-1", 50, {{"a", 12.288, 0, .5}, {"b", 11.2896, 0, .5}}},
                      CrossCheck{"t5da1-1", 100, {{"a", 61.44, 45, .5}, {"b", 19.2, 0, .5}}},
                      CrossCheck{"t4a15-10", 100, {{"a", 33.333, 0, .5}, {"b", 143, 0, .5}}},
                      CrossCheck{"t4a15-10", 50, {{"a", 125, 0, .5}, {"b", 25, 180, .5}}},
                      CrossCheck{"t4a15-10", 27, {{"a", 13.5, 0, .5}, {"b", 74.25, 0, .5}}},
                      CrossCheck{"t2a40-4", 27, {{"a", 74.25, 0, .5}, {"b", 54, 180, .5}}},
                      CrossCheck{"m3e60-4", 50, {{"a", 12.288, 0, .5}, {"b", 100, 90, .5}}}));

// Many clocks on one PLL, with the part's whole range of M, D and counters:
// the search passes over the settings the clock that failed last would
// fail again, which must never pass over the best.
class PllBruteForce : public ::testing::TestWithParam<CrossCheck> {};

TEST_P(PllBruteForce, FindsTheLeastWorstErrorOfEveryLegalSetting)
{
    const CrossCheck& c = GetParam();
    const Tsy_PlanLimits limits = limitsOf(c.part);
    const Tsy_ClockPlanner planner(limits);
    Tsy_Plan pll;
    std::string why;
    const double reference = brutePll(limits.pll, c.in, c.wanted);
    if (planner.PlanOnePll(request(c.in, c.wanted), pll, why))
        EXPECT_NEAR(pll.worstPpm, reference, 1e-6);
    else
        EXPECT_TRUE(std::isinf(reference)) << why;
}

// Exact, best-fit and far beyond the tolerance.
INSTANTIATE_TEST_SUITE_P(
    WholeRange, PllBruteForce,
    ::testing::Values(CrossCheck{"t5da1-1", 100,
                                 {{"sys", 150, 0, .5}, {"eth", 125, 90, .5}, {"slow", 33.333, 0, .5},
                                  {"mem", 200, 0, .5}, {"audio", 12.288, 0, .5}, {"io", 50, 180, .5}}},
                      CrossCheck{"t5da1-1", 50,
                                 {{"a", 125, 0, .5}, {"b", 25, 0, .5}, {"c", 2.5, 0, .5},
                                  {"d", 13.7, 0, .5}, {"e", 77.7, 0, .5}, {"f", 201.3, 0, .5}}},
                      CrossCheck{"t5da1-1", 27, {{"a", 74.25, 0, .5}, {"b", 13.5, 90, .5}, {"c", 148.5, 180, .5}}},
                      CrossCheck{"t5da1-1", 33, {{"a", 12.288, 0, .5}, {"b", 11.2896, 0, .5}, {"c", 61.44, 45, .5}}},
                      CrossCheck{"t5da1-1", 66.6, {{"a", 100, 0, .5}, {"b", 48, 0, .5}, {"c", 19.2, 0, .5},
                                                   {"d", 7.3728, 0, .5}}}));

class ConversionBruteForce : public ::testing::TestWithParam<CrossCheck> {};

TEST_P(ConversionBruteForce, FindsTheLeastWorstErrorOfEveryLegalSetting)
{
    const CrossCheck& c = GetParam();
    const Tsy_PlanLimits limits = smallGrid(limitsOf(c.part));
    const Tsy_ClockPlanner planner(limits);
    using Arrangement = bool (Tsy_ClockPlanner::*)(const Tsy_PlanRequest&, Tsy_Plan&, std::string&) const;
    const struct {
        const char* name;
        Arrangement plan;
        double reference;
    } rows[] = {{"a DCM into a PLL", &Tsy_ClockPlanner::PlanDcmToPll, bruteDcmToPll(limits, c.in, c.wanted)},
                {"a PLL into a DCM", &Tsy_ClockPlanner::PlanPllToDcm, brutePllToDcm(limits, c.in, c.wanted)}};
    for (const auto& row : rows) {
        Tsy_Plan plan;
        std::string why;
        if ((planner.*row.plan)(request(c.in, c.wanted), plan, why))
            EXPECT_NEAR(plan.worstPpm, row.reference, 1e-6) << row.name;
        else
            EXPECT_TRUE(std::isinf(row.reference)) << row.name << ": " << why;
    }
}

// Exact, best-fit and hopeless requests: the last two beyond the tolerance,
// where the search no longer tells equal errors apart.
INSTANTIATE_TEST_SUITE_P(
    SmallGrid, ConversionBruteForce,
    ::testing::Values(CrossCheck{"t5da1-1", 50, {{"gtx", 125, 0, .5}, {"mii", 25, 0, .5}}},
                      CrossCheck{"t5da1-1", 100, {{"a", 74.25, 0, .5}, {"b", 27, 180, .5}}},
                      CrossCheck{"t5da1-1", 27, {{"a", 148.5, 0, .5}, {"b", 13.5, 90, .5}}},
                      CrossCheck{"t5da1-1", 50, {{"a", 2.5, 0, .5}, {"b", 201.3, 0, .5}}},
                      CrossCheck{"t5da1-1", 33, {{"a", 77.7, 0, .5}, {"b", 1.1, 0, .5}}}));

// Plans whose figures a designer can check with pencil and paper.
struct HandCase {
    const char* part;
    const char* use;
    double in;
    std::vector<Tsy_WantedClock> wanted;
    const char* arrangement;
    std::vector<std::pair<std::string, std::string>> summary; // a subset of the blocks' settings
    std::vector<double> ppmExpected;
    double tolerancePpm = 1000.0;
};

void PrintTo(const HandCase& c, std::ostream* os)
{
    *os << c.part << " " << c.use << " from " << c.in << " MHz";
}

class PlannerByHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(PlannerByHand, GivesTheSettingsAndErrorsWorkedOutByHand)
{
    const HandCase& c = GetParam();
    const Tsy_ClockPlanner planner(limitsOf(c.part));
    Tsy_PlanRequest r = request(c.in, c.wanted, c.use);
    r.tolerancePpm = c.tolerancePpm;
    const Tsy_PlanAnswer answer = planner.Plan(r);
    ASSERT_FALSE(answer.plans.empty());
    const Tsy_Plan& best = answer.plans.front();
    EXPECT_EQ(best.arrangement, c.arrangement);
    for (const auto& s : c.summary)
        EXPECT_NE(std::find(best.summary.begin(), best.summary.end(), s), best.summary.end())
            << s.first << " " << s.second;
    ASSERT_EQ(best.clocks.size(), c.ppmExpected.size());
    for (size_t i = 0; i < c.ppmExpected.size(); ++i)
        EXPECT_NEAR(best.clocks[i].errorPpm, c.ppmExpected[i], 1e-3) << best.clocks[i].name;
}

// 100 x 3 / 2 = 150 and 100 / 2 = 50 exactly; 100 / 3 = 33.3333... is
// (100/3 - 33.333) / 33.333 = +10.0001 ppm from 33.333; VCO 100 x 15 / 2 =
// 750 MHz gives 750 / 5 = 150, 750 / 6 = 125 and 750 / 30 = 25; 27 x 22 = 594
// MHz over 8 is 74.25; 100 x 1 / 8 = 12.5 is +17252.6 ppm from 12.288.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlannerByHand,
    ::testing::Values(
        HandCase{"t4a15-10", "dcm", 100, {{"fx", 150, 0, .5}}, "one DCM", {{"dcm CLKFX M/D", "3/2"}}, {0.0}},
        HandCase{"t4a15-10", "dcm", 100, {{"fx", 150, 0, .5}, {"dv", 50, 0, .5}, {"x2", 200, 0, .5}},
                 "one DCM", {{"dcm CLKFX M/D", "3/2"}, {"dcm CLKDV_DIVIDE", "2.0"}}, {0.0, 0.0, 0.0}},
        HandCase{"t4a15-10", "dcm", 100, {{"slow", 33.333, 0, .5}}, "one DCM", {}, {10.0001}},
        // 27 MHz lies below the DLL's input range in the maximum speed mode.
        HandCase{"t4a15-10", "dcm", 27, {{"sd", 13.5, 0, .5}, {"sd2", 54, 0, .5}}, "one DCM",
                 {{"dcm performance mode", "MAX_RANGE"}, {"dcm CLKDV_DIVIDE", "2.0"}}, {0.0, 0.0}},
        HandCase{"t5da1-1", "pll", 100, {{"sys", 150, 0, .5}, {"eth", 125, 90, .5}, {"slow", 25, 0, .5}},
                 "one PLL", {{"pll M", "15"}, {"pll D", "2"}, {"pll CLKOUT2 divide", "30"}}, {0.0, 0.0, 0.0}},
        HandCase{"t5da1-1", "pll", 100, {{"slow", 33.333, 0, .5}}, "one PLL", {}, {10.0001}},
        HandCase{"t5da1-1", "pll", 27, {{"hd", 74.25, 0, .5}}, "one PLL", {}, {0.0}},
        HandCase{"t2a40-4", "auto", 100, {{"a", 150, 0, .5}, {"b", 133.3333333333, 0, .5}}, "two cascaded DCMs",
                 {{"dcm cascading clock", "CLK2X"}, {"dcm2 CLKDV_DIVIDE", "1.5"}}, {0.0, 0.0}},
        // 100 x 31/29 = 106.897 into the PLL: VCO x 61/8 = 815.086, over 8
        // is 101.8858; the PLL alone has no factor 31, a DCM none of 61.
        HandCase{"t5da1-1", "auto", 100, {{"a", 100.0 * 31 / 29 * 61 / 64, 0, .5}}, "a DCM into a PLL",
                 {{"dcm output into the PLL", "CLKFX"}, {"dcm CLKFX M/D", "31/29"}, {"pll M", "61"}, {"pll D", "8"}},
                 {0.0}, 1.0},
        // 100 x 61/8 = 762.5 over 8 is 95.3125 into the DCM, whose CLK0
        // passes it on and whose CLKFX makes 31/29 of it: no one VCO gives
        // both, as their ratio would need dividers 29 and 31 apart.
        HandCase{"t5da1-1", "auto", 100, {{"a", 100.0 * 61 / 64 * 31 / 29, 0, .5}, {"b", 95.3125, 0, .5}},
                 "a PLL into a DCM",
                 {{"pll M", "61"}, {"pll D", "8"}, {"pll CLKOUTDCM0 divide", "8"}, {"dcm CLKFX M/D", "31/29"}},
                 {0.0, 0.0}, 1.0}));

// What makes the conversions worth their second block: for the requests
// above, no one-block arrangement comes within a ppm.
TEST(Planner, ConversionsReachWhatNoSingleBlockDoes)
{
    const Tsy_ClockPlanner planner(limitsOf("t5da1-1"));
    const std::vector<std::vector<Tsy_WantedClock>> requests = {
        {{"a", 100.0 * 31 / 29 * 61 / 64, 0, .5}},
        {{"a", 100.0 * 61 / 64 * 31 / 29, 0, .5}, {"b", 95.3125, 0, .5}}};
    for (const auto& wanted : requests) {
        Tsy_Plan dcm, pll;
        std::string why;
        ASSERT_TRUE(planner.PlanOneDcm(request(100, wanted), dcm, why)) << why;
        ASSERT_TRUE(planner.PlanOnePll(request(100, wanted), pll, why)) << why;
        EXPECT_GT(dcm.worstPpm, 1.0);
        EXPECT_GT(pll.worstPpm, 1.0);
    }
}

// Each conversion needs both blocks: the parts without a PLL say so rather
// than plan half of it.
TEST(Planner, ConversionsNeedAPll)
{
    const Tsy_ClockPlanner planner(limitsOf("t2a40-4"));
    Tsy_Plan plan;
    std::string why;
    EXPECT_FALSE(planner.PlanDcmToPll(request(100, {{"a", 150, 0, .5}}), plan, why));
    EXPECT_EQ(why, "the part has no PLL");
    EXPECT_FALSE(planner.PlanPllToDcm(request(100, {{"a", 150, 0, .5}}), plan, why));
    EXPECT_EQ(why, "the part has no PLL");
}

TEST(Planner, RanksPlansWithinToleranceAndFewerBlocksFirst)
{
    Tsy_Plan one, two, far;
    one.blocks = 1;
    one.worstPpm = 40;
    two.blocks = 2;
    two.worstPpm = 0;
    far.blocks = 1;
    far.worstPpm = 5000;
    EXPECT_TRUE(Tsy_ClockPlanner::Before(one, two, 100));  // both fit: fewer blocks
    EXPECT_TRUE(Tsy_ClockPlanner::Before(two, one, 10));   // only the exact one fits
    EXPECT_TRUE(Tsy_ClockPlanner::Before(two, far, 1000)); // fits before misses
    far.worstPpm = 50;
    one.jitterRank = 2;
    far.jitterRank = 1;
    far.worstPpm = one.worstPpm;
    EXPECT_TRUE(Tsy_ClockPlanner::Before(far, one, 100)); // equal error: lower jitter
}

TEST(Planner, AnswersMalformedQuestionsWithAReasonNotACrash)
{
    TestDesign d("dcm", "t5da1-1");
    d.Instantiate();
    const std::vector<std::string> questions = {
        "", "[]", "{\"query\": 3}", "{\"query\": \"plan\"}", "{\"query\": \"plan\", \"outputs\": [{}]}",
        "{\"query\": \"plan\", \"use\": \"fpga\", \"outputs\": []}", "{\"query\": \"other\"}"};
    for (const auto& q : questions) {
        std::string answer;
        EXPECT_FALSE(d.Wizard().Consult(q, answer)) << q;
        EXPECT_FALSE(answer.empty()) << q;
    }
    std::string answer;
    ASSERT_TRUE(d.Wizard().Consult("{\"query\": \"plan\", \"input_mhz\": -1, \"outputs\": [{\"name\": \"a\", "
                                   "\"mhz\": 1e308}]}",
                                   answer));
    const auto j = nlohmann::json::parse(answer);
    EXPECT_TRUE(j["plans"].empty());
    EXPECT_FALSE(j["problems"].empty());
}

// The limits are read once per part and kept: asking again, or asking about
// another part in between, answers each part with its own blocks.
TEST(Planner, AnswersEachPartWithItsOwnLimitsWhenAskedAgain)
{
    struct Case {
        const char* part;
        bool hasPll;
    } cases[] = {{"t5da1-1", true}, {"t2a40-4", false}, {"t5da1-1", true}, {"t2a40-4", false}};
    const std::string question =
        "{\"query\": \"plan\", \"input_mhz\": 100, \"outputs\": [{\"name\": \"a\", \"mhz\": 150}]}";
    std::map<std::string, std::string> first;
    for (const auto& c : cases) {
        TestDesign d("dcm", c.part);
        d.Instantiate();
        std::string answer;
        ASSERT_TRUE(d.Wizard().Consult(question, answer)) << answer;
        bool pll = false;
        const auto parsed = nlohmann::json::parse(answer);
        for (const auto& plan : parsed["plans"])
            pll = pll || plan["arrangement"] == "one PLL";
        EXPECT_EQ(pll, c.hasPll) << c.part;
        if (!first.emplace(c.part, answer).second) {
            EXPECT_EQ(answer, first[c.part]) << c.part;
        }
    }
}
