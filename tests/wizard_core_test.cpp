// The wizard object: wizard types, page sets, the active-block lookups, name
// prefixes, the shared page helpers and the routing of Finish.

#include "support/TestDesign.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_DCMwizPage.h"
#include "wizard/Tsy_PageKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

TEST(WizardTypes, KeywordsCompareWithoutCase)
{
    // A keyword must match a whole wizard name apart from case: "Dcm_Pll2Dcm" is accepted, while a
    // trailing blank, an empty string or "pll" alone give type 0.
    struct Case {
        const char* keyword;
        int type;
    } cases[] = {
        {"dcm", 1}, {"DCM_PLL", 6}, {"Dcm_Pll2Dcm", 8}, {"pll", 0}, {"", 0}, {"dcm ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tsy_DCMwiz::ConvertWizTypeStr(c.keyword), c.type) << "'" << c.keyword << "'";
}

// Each keyword's pages are read in order until GetPage returns null, and their names must match
// the expected list exactly.
TEST(PageKinds, TwoDcmTypesNameTheInstanceOnEachDcmPage)
{
    struct Case {
        const char* keyword;
        std::vector<std::string> names;
    } cases[] = {
        {"dcm_cascading",
         {"Cascading", "General Setup for INST1", "Clock Buffers for INST1", "Clock Frequency Synthesizer for INST1",
          "General Setup for INST2", "Clock Buffers for INST2", "Clock Frequency Synthesizer for INST2"}},
        {"dcm_clkfwd", {"Clock Forwarding / Board Deskew", "General Setup", "Clock Buffers", "Clock Frequency Synthesizer"}},
        // The conversion wizards start with their conversion page.
        {"dcm_dcm2pll",
         {"Filter DCM Output Clock", "General Setup", "Clock Frequency Synthesizer", "PLL General Setup",
          "PLL Output Clock Settings", "Clock Buffers"}},
        {"dcm_pll2dcm",
         {"Filter DCM Input Clock", "PLL General Setup", "PLL Output Clock Settings", "General Setup", "Clock Buffers",
          "Clock Frequency Synthesizer"}},
    };
    for (const auto& c : cases) {
        // Keywords containing "pll" are built on t5da1-1, which has a PLL, and the others on
        // t2a40-4.
        TestDesign d(c.keyword, std::string(c.keyword).find("pll") == std::string::npos ? "t2a40-4" : "t5da1-1");
        d.Instantiate();
        std::vector<std::string> names;
        for (int i = 0; d.Wizard().GetPage(i); ++i)
            names.push_back(d.Wizard().GetPageName(i).str());
        EXPECT_EQ(names, c.names) << c.keyword;
    }
}

// The wizard would run without pages a build lacks, and one note would name
// them; every type has all its pages, so no note is given.
TEST(PageKinds, EveryTypeHasAllItsPages)
{
    // Each keyword is paired with a part, and "dcm" is tried on two parts; an empty
    // MissingPagesNote means no page of that type was left out.
    const std::pair<const char*, const char*> cases[] = {
        {"dcm_bddeskew", "t2a40-4"}, {"dcm_clkfwd", "t5da1-1"},  {"dcm", "t4a15-10"},
        {"dcm", "t2a40-4"},          {"dcm_pll2dcm", "t5da1-1"}, {"dcm_dcm2pll", "t5da1-1"},
    };
    for (const auto& [keyword, part] : cases) {
        TestDesign d(keyword, part);
        d.Instantiate();
        EXPECT_EQ(d.Wizard().MissingPagesNote().str(), "") << keyword << " on " << part;
    }
}

TEST(WizardTypes, UnknownKeywordHasNoPagesButStillFinishes)
{
    // A keyword the wizard does not know is still accepted by TestDesign; it yields type 0 and no
    // page at all.
    TestDesign d("nonsense", "t5da1-1");
    d.Instantiate();
    EXPECT_EQ(d.Wizard().GetWizTypeInt(), 0);
    EXPECT_EQ(d.Wizard().GetPage(0), nullptr);
    EXPECT_EQ(d.Wizard().GetPageName(0), "");
    // Finish succeeds even though no page was made.
    EXPECT_EQ(d.Wizard().Finish(), 0) << "type 0 runs the DCM design";
}

TEST(WizardTypes, FinishFailsWithoutADesignToBuild)
{
    // Built without TestDesign, this wizard is never given a context, so it has no database, and
    // Finish returns -1 rather than 0.
    Tsy_DCMwiz wiz("dcm", true);
    wiz.InstantiatePages();
    EXPECT_EQ(wiz.Finish(), -1);
}

// Copying the wizard would give its pages and speed data two owners.
static_assert(!std::is_copy_constructible_v<Tsy_WizMain> && !std::is_copy_assignable_v<Tsy_WizMain>);
// These are checked at compile time, so a change that made either class copyable stops the build.
static_assert(!std::is_copy_constructible_v<Tsy_DCMwiz> && !std::is_copy_assignable_v<Tsy_DCMwiz>);

TEST(WizardTypes, FactoryBuildsOnlyWhatThisBuildCanFinish)
{
    // Each wizard the factory returns is owned by a unique_ptr and is deleted at the end of the
    // test.
    std::unique_ptr<Tsy_WizMain> dcm(pendra_create_wizard("dcm", true));
    ASSERT_NE(dcm, nullptr);
    EXPECT_NE(dynamic_cast<Tsy_DCMwiz*>(dcm.get()), nullptr);
    // An unknown keyword and a null keyword both give null instead of a wizard.
    EXPECT_EQ(std::unique_ptr<Tsy_WizMain>(pendra_create_wizard("nonsense", true)), nullptr);
    EXPECT_EQ(std::unique_ptr<Tsy_WizMain>(pendra_create_wizard(nullptr, true)), nullptr);
}

TEST(DcmPrefix, SingleDcmTypesKeepNames)
{
    struct Case {
        const char* keyword;
        int which;
        const char* expected;
    } cases[] = {
        {"dcm", 1, "CLKIN_IN"},           {"dcm_bddeskew", 2, "U2_CLKIN_IN"}, {"dcm_dcm2pll", 3, "PLL_CLKIN_IN"},
        {"dcm_bddeskew", 4, "CLKIN_IN"},  {"dcm_pll2dcm", 0, "CLKIN_IN"},
    };
    // The prefix depends on both the wizard type and the instance number: for dcm_bddeskew,
    // instance 2 gets "U2_" while instance 4 gets none, and dcm_dcm2pll instance 3 gets "PLL_".
    for (const auto& c : cases) {
        Tsy_DCMwiz wiz(c.keyword, true);
        EXPECT_EQ(wiz.AddDCMPrefix("CLKIN_IN", c.which), c.expected) << c.keyword << " " << c.which;
    }
}

TEST(ActiveBlocks, TwoDcmWizardCopiesTheTemplatePerInstance)
{
    TestDesign d("dcm_bddeskew", "t5da1-1");
    d.Instantiate();
    // Asking for instance 2 with true makes the copy on the first call; the second call must
    // return that same block, not another copy.
    Tsy_Block* second = d.Wizard().GetActiveDCMBlk(2, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "DCM_ADV_INST2");
    EXPECT_EQ(second->GetAttributeValue("TESY_ONLY_INST_NUM"), "2");
    EXPECT_TRUE(second->active);
    EXPECT_EQ(d.Wizard().GetActiveDCMBlk(2, true), second);
    Tsy_Block* first = d.Wizard().GetActiveDCMBlk(1, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "DCM_ADV_INST1");
    EXPECT_NE(first, second);
}

TEST(ActiveBlocks, OlderDcmPrimitivesAreConverted)
{
    // A design made for a DCM family, opened on a DCM_SP family.
    TestDesign d("dcm", "m3e100-4");
    d.Instantiate();
    // The old block is made by hand on a family whose DCM primitive differs, then filled from its
    // definition so that it looks like a loaded design.
    Tsy_Block* old = d.Data().AddBlock("MY_DCM", "DCM");
    old->FillFromDefinition();
    old->SetAttributeValue("CLKIN_PERIOD", "20.000");
    Tsy_Block* dcm = d.Wizard().GetActiveDCMBlk(1, true);
    // The lookup must convert that very block in place: the same object, with the new type and
    // with CLKIN_PERIOD kept.
    ASSERT_EQ(dcm, old);
    EXPECT_EQ(dcm->GetType(), "DCM_SP");
    EXPECT_EQ(dcm->GetAttributeValue("CLKIN_PERIOD"), "20.000");
}

TEST(ActiveBlocks, MissingDcmIsReported)
{
    TestDesign d("dcm", "t5da1-1");
    d.Instantiate();
    // Saying the family uses DCM_SP on a part whose design has no such block makes the lookup fail
    // with exactly one error.
    d.Configure([](Tsy_WizContext& c) { SetFamilyCapability(c, "dcm_primitive=DCM_SP", true); });
    EXPECT_EQ(d.Wizard().GetActiveDCMBlk(1, true), nullptr);
    EXPECT_EQ(d.Stream().Errors(), std::vector<StringBase>{"DCM block not found."});
}

TEST(ActiveBlocks, PllIsTheTemplateMadeActive)
{
    TestDesign d("dcm_pll", "t5da1-1");
    d.Instantiate();
    Tsy_Block* pll = d.Wizard().GetActivePLLBlk(true);
    ASSERT_NE(pll, nullptr);
    EXPECT_EQ(pll->GetName(), "PLL_ADV_INST");
    EXPECT_TRUE(pll->active);

    // t2p7-5 has no PLL; the flag decides only whether the miss is reported on the stream.
    TestDesign noPll("dcm_pll", "t2p7-5");
    noPll.Instantiate();
    EXPECT_EQ(noPll.Wizard().GetActivePLLBlk(false), nullptr);
    EXPECT_TRUE(noPll.Stream().Entries().empty()) << "no message unless asked for";
    EXPECT_EQ(noPll.Wizard().GetActivePLLBlk(true), nullptr);
    EXPECT_EQ(noPll.Stream().Errors(), std::vector<StringBase>{"PLL block not found."});
}

TEST(ActiveBlocks, PmcdInstances)
{
    TestDesign d("dcm", "t5da1-1");
    d.Instantiate();
    // Instance 0 is the single PMCD.
    Tsy_Block* single = d.Wizard().GetActivePMCDBlk(0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetName(), "PMCD_INST");
    EXPECT_TRUE(single->active);
    // Asking for instance 2 makes a numbered copy and turns the single PMCD off; a repeated
    // request returns the same copy, and instance 3 does not exist on this part.
    Tsy_Block* second = d.Wizard().GetActivePMCDBlk(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "PMCD_INST2");
    EXPECT_EQ(second->GetAttributeValue("TESY_ONLY_INST_NUM"), "2");
    EXPECT_TRUE(second->active);
    EXPECT_FALSE(single->active) << "the primitive steps back for the copies";
    EXPECT_EQ(d.Wizard().GetActivePMCDBlk(2), second);
    EXPECT_EQ(d.Wizard().GetActivePMCDBlk(3), nullptr);
}

TEST(PageHelpers, ApplicationClockOutputs)
{
    TestDesign d("dcm_bddeskew", "t5da1-1");
    d.Instantiate();
    Tsy_Block* b = d.Wizard().GetActiveDCMBlk(1, true);
    struct Case {
        int type;
        const char* inst;
        std::vector<std::pair<const char*, const char*>> attrs;
        bool ddrClockOnly;
        const char* first;
        const char* second;
    } cases[] = {
        {3, "1", {{"TESY_ONLY_DDR_C0", "CLK0"}, {"TESY_ONLY_DDR_C1", "CLK180"}}, false, "CLK0", "CLK180"},
        {3, "1", {{"TESY_ONLY_DDR_C0", "CLKFX"}, {"TESY_ONLY_DDR_C1", "INVERSION"}}, false, "CLKFX", ""},
        {2, "2", {{"TESY_ONLY_DDR_C0", "CLK2X"}}, false, "", ""},
        {3, "1", {{"TESY_ONLY_DDR_CLK", "CLK90"}}, true, "CLK90", ""},
        {4, "2", {{"TESY_ONLY_DCM_SWITCHING_CLK", "CLKDV"}}, false, "CLKDV", ""},
        {5, "2", {{"TESY_ONLY_CASCADING_CLK", "CLK2X"}}, false, "", ""},
        {7, "1", {{"TSY_DCM2PLL_CLKOUT", "CLKFX"}}, false, "CLKFX", ""},
        {1, "1", {{"TESY_ONLY_DDR_C0", "CLK0"}}, false, "", ""},
    };
    // Only TESY_ONLY_INST_NUM and TESY_ONLY_DDR_C1 are reset between cases, so an attribute set by
    // an earlier case is still on the block in later ones.
    for (const auto& c : cases) {
        b->SetAttributeValue("TESY_ONLY_INST_NUM", c.inst);
        b->SetAttributeValue("TESY_ONLY_DDR_C1", "");
        for (const auto& a : c.attrs)
            b->SetAttributeValue(a.first, a.second);
        StringBase first, second;
        // The helper writes its answers into the two out-arguments: type 3 with C0=CLK0 and
        // C1=CLK180 gives "CLK0" and "CLK180", while type 1 gives both empty.
        Tsy_DCMwizPage::GetApplicationClockOutputs(b, c.type, c.ddrClockOnly, first, second);
        EXPECT_EQ(first, c.first) << "type " << c.type;
        EXPECT_EQ(second, c.second) << "type " << c.type;
    }
}

TEST(PageHelpers, FeedbackSharedWithApplicationClock)
{
    TestDesign d("dcm_bddeskew", "t5da1-1");
    d.Instantiate();
    Tsy_Block* b = d.Wizard().GetActiveDCMBlk(1, true);
    struct Case {
        int type;
        const char* source;
        const char* feedback;
        const char* attr;
        const char* value;
        bool shared;
    } cases[] = {
        {4, "INTERNAL", "1X", "TESY_ONLY_DCM_SWITCHING_CLK", "CLK0", true},
        {4, "EXTERNAL", "1X", "TESY_ONLY_DCM_SWITCHING_CLK", "CLK0", false},
        {4, "INTERNAL", "2X", "TESY_ONLY_DCM_SWITCHING_CLK", "CLK0", false},
        {3, "INTERNAL", "2X", "TESY_ONLY_DDR_C0", "CLK2X", true},
        {1, "INTERNAL", "1X", "TESY_ONLY_CASCADING_CLK", "CLK0", false},
    };
    for (const auto& c : cases) {
        // All four application-clock attributes are cleared first, so each case sees only the
        // attribute it sets.
        for (const char* a : {"TESY_ONLY_DCM_SWITCHING_CLK", "TESY_ONLY_DDR_C0", "TESY_ONLY_DDR_CLK",
                              "TESY_ONLY_CASCADING_CLK"})
            b->SetAttributeValue(a, "");
        b->SetAttributeValue("FB_SOURCE", c.source);
        b->SetAttributeValue("CLK_FEEDBACK", c.feedback);
        b->SetAttributeValue(c.attr, c.value);
        EXPECT_EQ(Tsy_DCMwizPage::IsFeedbackSharedWithAppClock(b, c.type), c.shared)
            << "type " << c.type << " " << c.source << " " << c.feedback << " " << c.attr;
    }
    // Instance 2 with the same internal 1X feedback and CLK0 as its cascading clock must give
    // false for type 5.
    b->SetAttributeValue("TESY_ONLY_INST_NUM", "2");
    b->SetAttributeValue("FB_SOURCE", "INTERNAL");
    b->SetAttributeValue("CLK_FEEDBACK", "1X");
    b->SetAttributeValue("TESY_ONLY_CASCADING_CLK", "CLK0");
    EXPECT_FALSE(Tsy_DCMwizPage::IsFeedbackSharedWithAppClock(b, 5)) << "only the first DCM of a cascade";
}

// Every reader of buffer records takes its numbers from one rule: the pages
// that renumber buffers, General Setup's feedback mark and generation must
// agree on which attribute belongs to which buffer.
TEST(BufferRecords, NumbersAreReadByOneRule)
{
    const struct {
        const char* name;
        int number;
    } names[] = {
        {"TSY_CLKBUFTYPE12_NOEDIT", 12}, {"TSY_CLKBUF4_O_SIGNAME", 4}, {"TSY_CLKBUFTYPE", 0},
        {"TSY_CLKBUFTYPE03", 0},         {"TSY_CLKBUFTYPE3X", 0},
    };
    // The number follows TSY_CLKBUFTYPE or TSY_CLKBUF. A name with no number, a leading zero
    // ("03") or digits followed directly by other text ("3X") gives 0, while "_NOEDIT" or
    // "_O_SIGNAME" after the digits is allowed.
    for (const auto& c : names)
        EXPECT_EQ(Tsy_BufferRecords::BufferNumberOf(c.name), c.number) << c.name;

    TestDesign d("dcm", "t5da1-1");
    d.Instantiate();
    Tsy_Pin* pin = d.Wizard().GetActiveDCMBlk(1, true)->GetNamedPin("CLK0");
    // A fresh CLK0 pin has no buffer record, so the highest buffer is 0.
    EXPECT_EQ(Tsy_BufferRecords::HighestBuffer(pin), 0);
    pin->SetAttributeValue("TSY_CLKBUFTYPE1", "BUFG");
    pin->SetAttributeValue("TSY_CLKBUFTYPE12", "BUFGCE");
    // Buffers 1 and 12 are real records, so the highest must be 12 even though a larger number
    // appears on the _NOEDIT record; a null pin also gives 0.
    pin->SetAttributeValue("TSY_CLKBUFTYPE99_NOEDIT", "ENABLED_BUF");
    EXPECT_EQ(Tsy_BufferRecords::HighestBuffer(pin), 12) << "a state record alone is no buffer";
    EXPECT_EQ(Tsy_BufferRecords::HighestBuffer(nullptr), 0);
}

TEST(Targets, BatchSettingsNameBlocksThroughTheWizard)
{
    struct Case {
        const char* keyword;
        const char* target;
        const char* block; // empty: refused
    } cases[] = {
        {"dcm", "DCM1", "DCM_ADV_INST"},   {"dcm", "dcm2", ""},       {"dcm", "pmcd2", "PMCD_INST2"},
        {"dcm", "frobnicator", ""},        {"dcm_cascading", "dcm2", "DCM_ADV_INST2"},
        {"dcm_cascading", "pmcd", ""},     {"dcm_pll", "pll", "PLL_ADV_INST"},
    };
    // Each case builds a fresh design on t5da1-1.
    for (const auto& c : cases) {
        TestDesign d(c.keyword, "t5da1-1");
        d.Instantiate();
        StringBase reason;
        // Targets are given in either case: "DCM1" names the lone DCM_ADV_INST, while "dcm2" is
        // refused for the single-DCM type and accepted for dcm_cascading.
        Tsy_Block* b = d.Wizard().ResolveTarget(c.target, reason);
        // *c.block is the first character, so an empty expected name means the target must be
        // refused, with a reason given.
        if (*c.block) {
            ASSERT_NE(b, nullptr) << c.keyword << " " << c.target << ": " << reason;
            EXPECT_EQ(b->GetName(), c.block);
        } else {
            EXPECT_EQ(b, nullptr) << c.keyword << " " << c.target;
            EXPECT_FALSE(reason.IsEmpty());
        }
    }
}
