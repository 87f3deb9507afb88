// The design database: template blocks, lookups by name, type and instance
// number, conversion and copies, attributes, pins and signals.

#include "db/Tsy_WizData.h"
#include "lib/Dly_SpeedController.h"
#include "lib/PM_PIC.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "lib/Tsy_PrimitiveLibrary.h"
#include "port/Exception.h"
#include "run/Tsy_HostSession.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// EXPECT_TRUE is used instead of ASSERT_TRUE because gtest's fatal assertions only work in
// functions returning void. A part the catalog does not know is therefore reported with its name,
// and the design is still built from whatever info holds.
std::unique_ptr<Tsy_WizData> designFor(const char* part)
{
    Tsy_PartInfo info;
    EXPECT_TRUE(Tsy_DeviceCatalog::Instance().FindPart(part, info)) << part;
    return Tsy_NewDesignFor(info);
}

} // namespace

// A fresh design for t5da1-1 must hold exactly three blocks. Each is an inactive template, and
// GetPrimitiveBlock on its type must return that same block, checked by pointer.
TEST(WizData, NewDesignHoldsOneInactiveTemplatePerClockPrimitive)
{
    auto db = designFor("t5da1-1");
    ASSERT_EQ(db->Blocks().size(), 3u);
    for (const char* name : {"DCM_ADV_INST", "PLL_ADV_INST", "PMCD_INST"}) {
        Tsy_Block* b = db->GetNamedBlock(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->active);
        EXPECT_TRUE(b->IsTemplate());
        EXPECT_EQ(db->GetPrimitiveBlock(b->GetType()), b);
    }
}

// Every lookup here has nothing to match: no block or signal named NOPE, no active or numbered
// DCM_ADV, and no DCM_SP template on this part. Each must answer with null.
TEST(WizData, LookupsFindNothingWithoutACandidate)
{
    auto db = designFor("t5da1-1");
    EXPECT_EQ(db->GetNamedBlock("NOPE"), nullptr);
    EXPECT_EQ(db->GetNamedSignal("NOPE"), nullptr);
    EXPECT_EQ(db->GetActiveBlock("DCM_ADV"), nullptr);
    EXPECT_EQ(db->GetActiveBlockInstNum("DCM_ADV", 1), nullptr);
    EXPECT_EQ(db->GetBlockInstNum("DCM_ADV", 1), nullptr);
    EXPECT_EQ(db->GetPrimitiveBlock("DCM_SP"), nullptr);
    EXPECT_EQ(db->ConvertActiveBlk("DCM_SP", "DCM_ADV", 0), nullptr);
}

TEST(WizData, CopiesAreFoundByInstanceNumber)
{
    auto db = designFor("t5da1-1");
    Tsy_Block* tmpl = db->GetPrimitiveBlock("DCM_ADV");
    Tsy_Block* copy = db->CopyBlock(tmpl, "DCM_ADV_INST2");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_FALSE(copy->active);
    // The instance number is held as the text of the TESY_ONLY_INST_NUM attribute. GetBlockInstNum
    // matches it whether or not the block is active, while GetActiveBlockInstNum matches it only
    // once active is set.
    copy->SetAttributeValue("TESY_ONLY_INST_NUM", "2");
    EXPECT_EQ(db->GetBlockInstNum("DCM_ADV", 2), copy);
    EXPECT_EQ(db->GetActiveBlockInstNum("DCM_ADV", 2), nullptr);
    copy->active = true;
    EXPECT_EQ(db->GetActiveBlockInstNum("DCM_ADV", 2), copy);
    // GetActiveBlock finds the copy because the template it came from stays inactive.
    EXPECT_EQ(db->GetActiveBlock("DCM_ADV"), copy);
    // The copy's pins belong to the copy.
    EXPECT_EQ(copy->GetNamedPin("CLK0")->GetBlock(), copy);
    // Switching the copy's CLK0 off leaves the template's CLK0 on. CopyBlock therefore gives the
    // copy pin objects of its own rather than shared ones.
    copy->GetNamedPin("CLK0")->SetIsActive(false);
    EXPECT_TRUE(tmpl->GetNamedPin("CLK0")->IsActive());
    // A name held by an active block is not free.
    EXPECT_EQ(db->CopyBlock(tmpl, "DCM_ADV_INST2"), nullptr);
}

TEST(WizData, ConversionKeepsWhatBothPrimitivesShare)
{
    auto db = designFor("t5da1-1");
    Tsy_Block* dcm = db->AddBlock("MY_DCM", "DCM");
    dcm->FillFromDefinition();
    dcm->SetAttributeValue("TESY_ONLY_INST_NUM", "1");
    dcm->SetAttributeValue("CLKIN_PERIOD", "5.000");
    dcm->SetAttributeValue("TSY_CLK_OUTPUT_TYPE", "DLL");
    dcm->GetNamedPin("CLK90")->SetIsActive(true);
    Tsy_Block* adv = db->ConvertActiveBlk("DCM", "DCM_ADV", 1);
    // Conversion changes the block in place: the same pointer comes back, now typed DCM_ADV. The
    // period, output type and CLK90 state it already had are kept.
    ASSERT_EQ(adv, dcm);
    EXPECT_EQ(adv->GetType(), "DCM_ADV");
    EXPECT_EQ(adv->GetAttributeValue("CLKIN_PERIOD"), "5.000");
    EXPECT_EQ(adv->GetAttributeValue("TSY_CLK_OUTPUT_TYPE"), "DLL");
    EXPECT_TRUE(adv->GetNamedPin("CLK90")->IsActive());
    // After conversion the block has the DCM_ADV pin DADDR and the attribute DCM_PERFORMANCE_MODE.
    // The STATUS pin, which the test expects DCM_ADV to lack, is gone.
    EXPECT_NE(adv->GetNamedPin("DADDR"), nullptr);
    EXPECT_EQ(adv->GetNamedPin("STATUS"), nullptr);
    EXPECT_NE(adv->GetNamedAttribute("DCM_PERFORMANCE_MODE"), nullptr);
}

TEST(WizData, AddBlockReplacesOnlyInactiveBlocks)
{
    auto db = designFor("t5da1-1");
    Tsy_Block* first = db->AddBlock("CLK0_BUFG_INST", "BUFG");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->active);
    EXPECT_TRUE(first->IsGenerated());
    EXPECT_TRUE(first->Pins().empty());
    // A name already held by an active block is refused, and so is a template's name. Only once
    // the first block is made inactive may its name be taken again.
    EXPECT_EQ(db->AddBlock("CLK0_BUFG_INST", "BUFG"), nullptr);
    EXPECT_EQ(db->AddBlock("DCM_ADV_INST", "BUFG"), nullptr) << "a template is never replaced";
    first->active = false;
    Tsy_Block* second = db->AddBlock("CLK0_BUFG_INST", "BUFG");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(db->GetNamedBlock("CLK0_BUFG_INST"), second);
    // The replacement must leave a single block with the name, not the old inactive one alongside
    // the new one.
    size_t named = 0;
    for (const auto& b : db->Blocks())
        named += b->GetName() == "CLK0_BUFG_INST";
    EXPECT_EQ(named, 1u);
}

// Range entries come from the primitive library; malformed ones read as none.
TEST(WizData, DefinitionsGiveRanges)
{
    auto db = designFor("t5da1-1");
    Tsy_Block* pll = db->GetPrimitiveBlock("PLL_ADV");
    Tsy_Attribute* mult = pll->GetNamedAttribute("CLKFBOUT_MULT");
    ASSERT_NE(mult, nullptr);
    Tsy_StrArray ranges = mult->GetValueList();
    ASSERT_FALSE(ranges.IsEmpty());
    int lo = 0, hi = 0;
    // The last entry of CLKFBOUT_MULT's value list is its range in "lo:hi" form, which reads back
    // as 1 and 64.
    EXPECT_TRUE(mult->GetRangeValues(ranges.GetAt(ranges.GetSize() - 1), lo, hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 64);
    // A single number, a reversed range (9:2) and non-numeric bounds all return false.
    EXPECT_FALSE(mult->GetRangeValues("7", lo, hi));
    EXPECT_FALSE(mult->GetRangeValues("9:2", lo, hi));
    EXPECT_FALSE(mult->GetRangeValues("a:b", lo, hi));
}

TEST(WizData, PinsAreTiedOrConnectedNeverBoth)
{
    auto db = designFor("t5da1-1");
    Tsy_Block* b = db->AddBlock("FD1_INST", "FD");
    Tsy_Pin* d = b->AddPin("D", "IN");
    // Adding a pin that already exists returns the existing pin instead of making a duplicate.
    EXPECT_EQ(b->AddPin("D", "IN"), d);
    d->SetSigName("X");
    // A pin has three exclusive states. Grounding clears its signal name, tying it to Vcc clears
    // the ground, and giving it a signal clears the Vcc tie.
    d->SetIsGrounded(true);
    EXPECT_TRUE(d->IsGrounded());
    EXPECT_EQ(d->GetSigName(), "");
    d->SetIsVcc(true);
    EXPECT_FALSE(d->IsGrounded());
    d->SetSigName("Y");
    EXPECT_FALSE(d->IsVcc());
    b->ClearAllPinSignals();
    EXPECT_EQ(d->GetSigName(), "");
    b->SetAllPinsIsActive(true);
    EXPECT_TRUE(d->IsActive());
    EXPECT_TRUE(b->DeletePin(d));
    EXPECT_EQ(b->GetNamedPin("D"), nullptr);
}

TEST(WizData, SignalsAreReusedAndCanBecomePorts)
{
    auto db = designFor("t5da1-1");
    Tsy_Signal* net = db->AddSignal("CLK0_BUF", false, "");
    EXPECT_FALSE(net->IsExternal());
    EXPECT_EQ(db->AddSignal("CLK0_BUF", false, ""), net);
    db->SetAllSigsIsActive(false);
    EXPECT_FALSE(net->IsActive());
    Tsy_Signal* port = db->AddSignal("CLK0_BUF", true, "O");
    EXPECT_EQ(port, net);
    EXPECT_TRUE(port->IsActive());
    EXPECT_TRUE(port->IsExternal());
    EXPECT_EQ(port->GetDirection(), "O");
    port->SetIsBus(true, 16);
    EXPECT_EQ(port->GetWidth(), 16);
    // A width of 1 clears the bus flag, so a one-bit bus is an ordinary signal.
    port->SetIsBus(true, 1);
    EXPECT_FALSE(port->IsBus());
}

namespace {

// Returns the names in the holder's own order, which the attribute test compares against its
// expected order.
std::vector<std::string> namesOf(const Tsy_AttrHolder& holder)
{
    std::vector<std::string> names;
    for (const auto& a : holder.Attributes())
        names.push_back(a->GetName().str());
    return names;
}

void eraseName(std::vector<std::string>& names, const std::string& name)
{
    // The erase-remove idiom deletes every copy of the name, not just the first.
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

} // namespace

// Small holders are scanned, large ones keep their attributes by name as
// well: at every size each change keeps the order the design file and the
// HDL show and the look-ups agree with it, in copies too.
TEST(WizData, AttributesKeepTheirOrderAndAreFoundByNameAtAnySize)
{
    struct Case {
        int count;
        std::vector<std::string> removed;
        const char* prefix;
    };
    // Each case works through count attributes A0 up to A(count-1). For count 8 with A0 and A7
    // removed, A1 to A6 remain, and prefix "A1" then removes only A1. For count 40, prefix "A2"
    // takes A2 and A20 to A29, so 11 go.
    const Case cases[] = {
        {3, {"A1"}, "B"},
        {8, {"A0", "A7"}, "A1"},
        {9, {"A8"}, "A"},
        {40, {"A3", "A39"}, "A2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Tsy_Signal s("S", false, "");
        std::vector<std::string> expected;
        for (int i = 0; i < c.count; ++i) {
            expected.push_back("A" + std::to_string(i));
            s.SetAttributeValue(expected.back(), "v" + std::to_string(i));
        }
        // Setting a present attribute changes its value, not its place.
        s.AddAttribute("A0", "again");
        for (const auto& name : c.removed) {
            EXPECT_TRUE(s.RemoveAttribute(name));
            // A second removal of the same name must return false because the attribute is already
            // gone.
            EXPECT_FALSE(s.RemoveAttribute(name));
            eraseName(expected, name);
        }
        const size_t before = expected.size();
        // rfind(prefix, 0) == 0 tests whether a name starts with the prefix. For count 3, prefix
        // "B" matches none of the names, so 0 are removed.
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](const std::string& n) { return n.rfind(c.prefix, 0) == 0; }),
                       expected.end());
        // RemoveAllPropsWBase returns how many attributes it removed, which must equal how many
        // the expected list lost.
        EXPECT_EQ(s.RemoveAllPropsWBase(c.prefix), static_cast<int>(before - expected.size()));

        Tsy_Signal copy = s;
        copy.PutAttribute("LATE", "x", false);
        EXPECT_EQ(s.GetNamedAttribute("LATE"), nullptr);
        expected.push_back("LATE");
        EXPECT_EQ(namesOf(copy), expected);
        // Every listed attribute must be the very object that a name lookup returns, so after
        // removals the by-name lookup still agrees with the list.
        for (const auto& a : copy.Attributes())
            EXPECT_EQ(copy.GetNamedAttribute(a->GetName()), a.get()) << a->GetName().str();
        for (const auto& name : c.removed)
            EXPECT_EQ(copy.GetNamedAttribute(name), nullptr) << name;
        // A0 can be gone by now: count 8 removes it by name and count 9 removes it with prefix
        // "A". Its value is only checked when it survives.
        if (copy.GetNamedAttribute("A0")) {
            EXPECT_EQ(copy.GetAttributeValue("A0"), "again");
        }
        EXPECT_FALSE(copy.GetNamedAttribute("LATE")->IsActive());

        // After clearing, a lookup must find nothing, and adding LATE again must work with its new
        // value.
        copy.RemoveAllAttributes();
        EXPECT_TRUE(copy.Attributes().empty());
        EXPECT_EQ(copy.GetNamedAttribute("LATE"), nullptr);
        EXPECT_EQ(copy.AddAttribute("LATE", "y")->GetValue(), "y");
        EXPECT_EQ(namesOf(copy), std::vector<std::string>{"LATE"});
    }
}

// A speed file is read for its common figures, its factors and the part's
// grade; every other shape is refused as it always was, naming the place.
TEST(SpeedData, FiguresOfThePartsGradeAndRefusalsThatNameThePlace)
{
    struct Case {
        const char* what;
        const char* text;
        // A clkin of 0 marks a case the reader must refuse. In the read cases the figures are
        // given in nanoseconds and expected in seconds, so CLKIN 2 is expected as 2e-9, while
        // factors are expected unscaled.
        double clkin, fout, factor; // expected when read
        const char* refusal;        // the message's end when refused
    };
    // The value the test expects when the file gives no such figure or factor.
    const double kNone = DBL_MAX;
    const Case cases[] = {
        {"grade over common", R"({"common": {"CLKIN": 1, "FOUT": 7}, "grades": {"-1": {"CLKIN": 2}}, "factors": {"K": 0.5}})", 2e-9, 7e-9, 0.5, ""},
        {"grade before common", R"({"grades": {"-1": {"CLKIN": 2}, "-2": {"CLKIN": "x"}}, "common": {"CLKIN": 1}})", 2e-9, kNone, kNone, ""},
        {"common given twice", R"({"common": {"FOUT": 1}, "grades": {"-1": {}}, "common": {"CLKIN": 4, "CLKIN": 5}})", 5e-9, kNone, kNone, ""},
        {"text beside the figures", "{\"description\": \"f\u00fcr -1 \u00b5s\", \"grades\": {\"-1\": {\"CLKIN\": -3}}}", -3e-9, kNone, kNone, ""},
        {"figure as text", R"({"common": {"CLKIN": "1"}, "grades": {"-1": {}}})", 0, 0, 0, ": common.CLKIN: expected a number"},
        {"factor as a list", R"({"factors": {"K": [1]}, "grades": {"-1": {}}})", 0, 0, 0, ": factors.K: expected a number"},
        {"grade missing", R"({"common": {}, "grades": {"-2": {}}})", 0, 0, 0, ": grades: no figures for speed grade '-1'"},
        {"grade not an object", R"({"grades": {"-1": 3}})", 0, 0, 0, ": grades.-1: expected an object of figures"},
        {"common not an object", R"({"common": 3, "grades": {"-1": {}}})", 0, 0, 0, ": common: expected an object of figures"},
        {"not an object", "[1]", 0, 0, 0, ": top level: expected an object"},
        {"lone surrogate", R"({"description": "\udc00", "grades": {"-1": {}}})", 0, 0, 0, ""},
        {"syntax", "{\"grades\": {\"-1\": {}},}", 0, 0, 0, ""},
    };
    // Calls Instance() before the loop changes PENDRA_DATA_DIR.
    ASSERT_NE(&Tsy_DeviceCatalog::Instance(), nullptr);
    const char* saved = std::getenv("PENDRA_DATA_DIR");
    // The value is copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string savedDir = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_EQ(mkdir(dir.File("speed").c_str(), 0755), 0);
        std::ofstream(dir.File("speed/taldor5.json")) << c.text;
        // Each case runs in its own temporary directory, with the variable pointing the speed
        // reader at that case's file.
        setenv("PENDRA_DATA_DIR", dir.Path().c_str(), 1);
        PM_PIC pic("t5da1-1", 0, 0);
        pic.fill_defaults();
        // Every read case expects a non-zero CLKIN, so a zero is enough to mark a refusal.
        const bool refused = c.clkin == 0;
        try {
            Dly_SpeedController speed(&pic);
            EXPECT_FALSE(refused) << "read";
            EXPECT_DOUBLE_EQ(speed.GetBelDelay("CLKIN", nullptr), c.clkin);
            EXPECT_DOUBLE_EQ(speed.GetBelDelay("FOUT", nullptr), c.fout);
            EXPECT_DOUBLE_EQ(speed.GetFactor("K"), c.factor);
        } catch (const Port::Exception& e) {
            const std::string message = e.what();
            EXPECT_TRUE(refused) << message;
            // A refusal message must begin with the file's path followed by ": ".
            EXPECT_EQ(message.rfind(dir.File("speed/taldor5.json") + ": ", 0), 0u) << message;
            const std::string end = c.refusal;
            // An empty refusal marks a JSON syntax or encoding error, and the message must then
            // give a ": line " position. Otherwise the message must end with the given text.
            EXPECT_TRUE(end.empty() ? message.find(": line ") != std::string::npos
                                    : message.size() >= end.size() &&
                                          message.compare(message.size() - end.size(), end.size(), end) == 0)
                << message;
        }
    }
    saved ? setenv("PENDRA_DATA_DIR", savedDir.c_str(), 1) : unsetenv("PENDRA_DATA_DIR");
}

// The primitive library: what is read from the usual shape and from text of
// any other shape, and the refusals, each naming the place in the file.
TEST(PrimitiveLibrary, DefinitionsOfAnyShapeAndRefusalsThatNameThePlace)
{
    struct Case {
        const char* what;
        const char* text;
        const char* refusal; // what the message says after the file name; empty when read
    };
    const std::string pin = R"({"name": "I", "direction": "IN", "width": 4, "active": true})";
    const std::string attr = R"({"name": "N", "type": "integer", "default": "2", "range": [1, 8], "values": ["X"]})";
    const std::string usual = R"({"format": 1, "pinAttributes": [{"name": "TSY_A#", "hdl": false}], "primitives": [
        {"type": "P", "description": "d", "pins": [)" + pin + R"(], "attributes": [)" + attr + "]}]}";
    // The unusual text gives "type" twice, and the test expects the later "P" to be read. It also
    // gives "hdl" twice, ending in false, and carries a "notes" member that is never read.
    const std::string unusual = "{\"primitives\": [{\"type\": \"Q\", \"notes\": [{\"x\": [1, {\"y\": null}]}], "
                                "\"description\": \"f\u00fcr\", \"type\": \"P\", \"pins\": [" + pin +
                                "], \"attributes\": [" + attr + "]}], \"pinAttributes\": [{\"name\": \"TSY_A#\", "
                                "\"hdl\": true, \"hdl\": false}]}";
    const Case cases[] = {
        {"usual shape", usual.c_str(), ""},
        {"text outside ASCII, a key given twice, members not used", unusual.c_str(), ""},
        {"primitive twice", R"({"primitives": [{"type": "P"}, {"type": "P"}]})", ": primitives[1]: primitive 'P' is defined twice"},
        {"pin twice", R"({"primitives": [{"type": "P", "pins": [{"name": "I", "direction": "IN"}, {"name": "I", "direction": "OUT"}]}]})", ": primitives[0].pins[1]: pin 'I' is defined twice"},
        {"attribute twice", R"({"primitives": [{"type": "P", "attributes": [{"name": "A"}, {"name": "A"}]}]})", ": primitives[0].attributes[1]: attribute 'A' is defined twice"},
        {"pin without direction", R"({"primitives": [{"type": "P", "pins": [{"name": "I"}]}]})", ": primitives[0].pins[0].direction: missing"},
        {"direction unknown", R"({"primitives": [{"type": "P", "pins": [{"name": "I", "direction": "INOUT"}]}]})", ": primitives[0].pins[0]: 'direction' must be \"IN\" or \"OUT\""},
        {"width too wide", R"({"primitives": [{"type": "P", "pins": [{"name": "I", "direction": "IN", "width": 65}]}]})", ": primitives[0].pins[0]: 'width' must be between 1 and 64"},
        {"width as a real", R"({"primitives": [{"type": "P", "pins": [{"name": "I", "direction": "IN", "width": 2.0}]}]})", ": primitives[0].pins[0].width: expected a whole number"},
        {"width past an int", R"({"primitives": [{"type": "P", "pins": [{"name": "I", "direction": "IN", "width": 4294967297}]}]})", ": primitives[0].pins[0].width: number out of range"},
        {"type unknown", R"({"pinAttributes": [{"name": "A", "type": "float"}]})", ": pinAttributes[0]: 'type' must be string, integer, real, hex or bit"},
        {"range reversed", R"({"pinAttributes": [{"name": "A", "range": [8, 1]}]})", ": pinAttributes[0]: 'range' must be [min, max] with min <= max"},
        {"range of three", R"({"pinAttributes": [{"name": "A", "range": [1, 2, 3]}]})", ": pinAttributes[0]: 'range' must be [min, max] with min <= max"},
        {"values not text", R"({"pinAttributes": [{"name": "A", "values": ["X", 1]}]})", ": pinAttributes[0].values: expected a list of strings"},
        {"required, not HDL", R"({"pinAttributes": [{"name": "A", "hdl": false, "required": true}]})", ": pinAttributes[0]: only an HDL attribute can be 'required'"},
        {"flag as text", R"({"pinAttributes": [{"name": "A", "active": "yes"}]})", ": pinAttributes[0].active: expected true or false"},
        {"primitive without type", R"({"primitives": [{"description": "d"}]})", ": primitives[0].type: missing"},
        {"primitive not an object", R"({"primitives": [3]})", ": primitives[0]: expected an object"},
        {"primitives not a list", R"({"primitives": {}})", ": primitives: expected a list"},
        {"not an object", "[1]", ": top level: expected an object"},
        {"syntax", R"({"primitives": [],})", ": line 1, column 19: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.File("primitives.json");
        std::ofstream(file) << c.text;
        // Any case with an empty refusal must load.
        const bool read = *c.refusal == '\0';
        try {
            auto lib = Tsy_PrimitiveLibrary::LoadFile(file);
            ASSERT_TRUE(read) << "read";
            ASSERT_EQ(lib->Types(), std::vector<std::string>{"P"});
            const Tsy_PrimitiveDef& p = *lib->Find("P");
            ASSERT_EQ(p.pins.size(), 1u);
            EXPECT_EQ(p.pins[0].width, 4);
            EXPECT_TRUE(p.pins[0].startsActive);
            ASSERT_NE(p.FindAttr("N"), nullptr);
            EXPECT_EQ(p.FindAttr("N")->values, (std::vector<std::string>{"X", "1:8"}));
            EXPECT_EQ(p.FindAttr("N")->hdlType, "integer");
            // The test expects the pin attribute pattern TSY_A# to be found under the name
            // TSY_A12.
            ASSERT_NE(lib->FindPinAttr("TSY_A12"), nullptr);
            EXPECT_FALSE(lib->FindPinAttr("TSY_A12")->hdl);
        } catch (const Port::Exception& e) {
            const std::string message = e.what();
            EXPECT_FALSE(read) << message;
            EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
            EXPECT_EQ(message.find(c.refusal), file.size()) << message;
        }
    }
}
