// The saved design: exact round trips, hand-written files that give only
// what differs from the templates, malformed files refused with the place and
// the reason, and atomic replacement.

#include "db/Tsy_WizData.h"
#include "design/Tsy_DesignFile.h"
#include "design/Tsy_OutputSet.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "port/Exception.h"
#include "run/Tsy_HostSession.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace {

// Builds the template design for a catalogued part name. EXPECT_TRUE records a failed lookup but
// does not return, so Tsy_NewDesignFor still runs with whatever the lookup left in info.
std::unique_ptr<Tsy_WizData> designFor(const char* part)
{
    Tsy_PartInfo info;
    EXPECT_TRUE(Tsy_DeviceCatalog::Instance().FindPart(part, info));
    return Tsy_NewDesignFor(info);
}

// One fixed header for every save in these tests, so two saved texts can differ only through the
// design database. The fields are wizard, part, module and version, in that order, with the last
// member left empty.
Tsy_DesignHeader header()
{
    return Tsy_DesignHeader{"dcm", "t5da1-1", "clkgen", "1.0.0", {}};
}

// A netlist of the kind Finish leaves: ports, nets, ties, buses, attribute
// activity, pin records.
void buildNetlist(Tsy_WizData& db)
{
    // The DCM_ADV primitive block is the template block, and the loaded design names it
    // DCM_ADV_INST. Each change below sets up a case the round trip must keep.
    Tsy_Block* dcm = db.GetPrimitiveBlock("DCM_ADV");
    dcm->active = true;
    // Removing a template attribute must survive a save and load, because a plain load would
    // otherwise bring the template default back.
    dcm->RemoveAttribute("DCM_AUTOCALIBRATION");
    dcm->SetAttributeValue("CLKIN_PERIOD", "8.000");
    // An inactive attribute stays in the block but is left out of the HDL. The round trip test
    // checks that it comes back present and inactive.
    dcm->SetAttributeIsActive("FB_SOURCE", false);
    dcm->GetNamedPin("CLK0")->SetAttributeValue("TSY_CLKBUFTYPE1", "BUFG");
    dcm->GetNamedPin("CLK0")->SetSigName("CLK0_BUF");
    // Ties to ground and to Vcc are pin states of their own. They are not nets, so no signal is
    // added for them.
    dcm->GetNamedPin("PSEN")->SetIsGrounded(true);
    dcm->GetNamedPin("DADDR")->SetIsVcc(true);
    // A block added beside the template is expected to load back as generated, not as a template.
    Tsy_Block* buf = db.AddBlock("CLK0_BUFG_INST", "BUFG");
    buf->AddPin("I", "IN")->SetSigName("CLK0_BUF");
    buf->AddPin("O", "OUT")->SetSigName("CLKFB_IN");
    // The second argument marks the signal as external, and the third gives its direction. The
    // hand-written JSON spells these as "external" and "direction".
    db.AddSignal("CLK0_BUF", false, "");
    db.AddSignal("CLKFB_IN", false, "")->SetAttributeValue("ASSOC_WITH", "CLK0_OUT");
    db.AddSignal("CLK0_OUT", true, "O");
    // A 16-bit bus. The loaded signal must report a width of 16.
    db.AddSignal("DO_OUT", true, "O")->SetIsBus(true, 16);
    // An inactive net is still saved, so OLD_NET must exist after loading with IsActive false.
    db.AddSignal("OLD_NET", false, "")->SetIsActive(false);
}

} // namespace

// A save, a load into a fresh template and a second save must give text equal byte for byte. The
// design must also hold the same states afterwards.
TEST(DesignFile, SaveThenLoadRoundTripsExactly)
{
    auto db = designFor("t5da1-1");
    buildNetlist(*db);
    std::string first = Tsy_DesignFile::ToText(header(), *db);

    auto again = designFor("t5da1-1");
    // The second argument is the name used in error messages. The header comes back from the text,
    // not from header().
    Tsy_DesignHeader h = Tsy_DesignFile::LoadText(first, "first.tsw", *again);
    EXPECT_EQ(h.wizard, "dcm");
    EXPECT_EQ(h.module, "clkgen");
    EXPECT_EQ(h.version, "1.0.0");
    // Saves again with the same header, so any state that is lost or reordered in loading shows up
    // as a text difference.
    EXPECT_EQ(Tsy_DesignFile::ToText(header(), *again), first);

    Tsy_Block* dcm = again->GetNamedBlock("DCM_ADV_INST");
    EXPECT_TRUE(dcm->active);
    // Loading into an existing template block keeps it a template rather than replacing it with a
    // generated block.
    EXPECT_TRUE(dcm->IsTemplate());
    EXPECT_EQ(dcm->GetNamedAttribute("DCM_AUTOCALIBRATION"), nullptr) << "a removed attribute stays removed";
    ASSERT_NE(dcm->GetNamedAttribute("FB_SOURCE"), nullptr);
    EXPECT_FALSE(dcm->GetNamedAttribute("FB_SOURCE")->IsActive());
    EXPECT_TRUE(dcm->GetNamedPin("PSEN")->IsGrounded());
    EXPECT_TRUE(again->GetNamedBlock("CLK0_BUFG_INST")->IsGenerated());
    EXPECT_EQ(again->GetNamedSignal("DO_OUT")->GetWidth(), 16);
    EXPECT_FALSE(again->GetNamedSignal("OLD_NET")->IsActive());
}

// A file that names only a few blocks, attributes and pins changes just those, and leaves every
// other template value as it was.
TEST(DesignFile, HandWrittenFileGivesOnlyTheDifferences)
{
    auto db = designFor("t5da1-1");
    // There is no module or version here, an attribute is given once in the object form with value
    // and active, and one new block is named only by its primitive type.
    const char* text = R"({
      "format": 1, "wizard": "dcm", "part": "t5da1-1",
      "blocks": [ { "name": "DCM_ADV_INST",
                    "attributes": { "TESY_ONLY_CLKIN_VALUE": "125", "PHASE_SHIFT": "3",
                                    "TESY_ONLY_RESET_LOGIC": {"value": "TRUE", "active": false},
                                    "CLKDV_DIVIDE": "3", "CLKIN_DIVIDE_BY_2": "true" },
                    "pins": [ { "name": "CLK90", "active": true } ] },
                  { "name": "EXTRA_BUF", "type": "BUFG" } ]
    })";
    Tsy_DesignHeader h = Tsy_DesignFile::LoadText(text, "hand.tsw", *db);
    // Header fields missing from the file load as empty strings.
    EXPECT_EQ(h.module, "");
    EXPECT_EQ(h.version, "");
    Tsy_Block* dcm = db->GetNamedBlock("DCM_ADV_INST");
    EXPECT_EQ(dcm->GetAttributeValue("TESY_ONLY_CLKIN_VALUE"), "125");
    EXPECT_EQ(dcm->GetAttributeValue("FB_SOURCE"), "INTERNAL") << "template defaults stay";
    EXPECT_EQ(dcm->GetAttributeValue("PHASE_SHIFT"), "3");
    ASSERT_NE(dcm->GetNamedAttribute("TESY_ONLY_RESET_LOGIC"), nullptr);
    EXPECT_FALSE(dcm->GetNamedAttribute("TESY_ONLY_RESET_LOGIC")->IsActive());
    // The file gives "3" and the attribute's list of allowed values spells it "3.0", so the stored
    // value takes the list's spelling. In the same way "true" is stored as "TRUE".
    EXPECT_EQ(dcm->GetAttributeValue("CLKDV_DIVIDE"), "3.0") << "a listed value is kept as the list spells it";
    EXPECT_EQ(dcm->GetAttributeValue("CLKIN_DIVIDE_BY_2"), "TRUE");
    EXPECT_TRUE(dcm->GetNamedPin("CLK90")->IsActive());
    // CLK0 is not named in the file, so it keeps the active state the template gave it.
    EXPECT_TRUE(dcm->GetNamedPin("CLK0")->IsActive());
    Tsy_Block* extra = db->GetNamedBlock("EXTRA_BUF");
    ASSERT_NE(extra, nullptr);
    // EXTRA_BUF gave only a type, and it still gets the primitive's pin I.
    EXPECT_NE(extra->GetNamedPin("I"), nullptr) << "a new block takes its primitive's pins";
}

TEST(DesignFile, MalformedFilesAreRefusedWithPlaceAndReason)
{
    struct Case {
        const char* text;
        const char* expected; // a part of the message
    } cases[] = {
        {"", "line 1, column 1"},
        {"{\"format\": 1,\n \"wizard\": \"dcm\",\n \"part\": }", "line 3, column"},
        {"[]", "top level: expected an object"},
        {R"({"wizard": "dcm", "part": "p"})", "format: missing"},
        {R"({"format": 7, "wizard": "dcm", "part": "p"})", "unsupported format version 7"},
        {R"({"format": 1, "part": "p"})", "wizard: missing"},
        {R"({"format": 1, "wizard": 3, "part": "p"})", "wizard: expected a string"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": {}})", "blocks: expected a list"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "X", "type": "NOPE"}]})",
         "blocks[0].type: unknown primitive 'NOPE'"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "X"}]})", "blocks[0].type: missing"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "pins": [{"name": "CLK0", "width": 0}]}]})",
         "blocks[0].pins[0].width: must be between 1 and 64"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKIN_PERIOD": {"value": "8.000", "active": false}}}]})",
         "blocks[0].attributes.CLKIN_PERIOD: block DCM_ADV_INST cannot leave CLKIN_PERIOD out of the HDL"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "pins": [{"name": "CLK0", "tie": "HIGH"}]}]})",
         "blocks[0].pins[0].tie"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "pins": [{"name": "CLK0", "signal": "GHOST"}]}]})",
         "blocks[0].pins[0].signal: no signal named 'GHOST'"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"A": 5}}]})",
         "blocks[0].attributes.A: expected a text value"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "B", "type": "BUFG"}, {"name": "B", "type": "BUFG"}]})",
         "blocks[1].name: block 'B' is given twice"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "signals": [{"name": "S", "external": true, "direction": "X"}]})",
         "signals[0].direction"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "signals": [{"name": "S", "width": 99}]})",
         "signals[0].width"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "signals": [{"name": "S", "widht": 2}]})",
         "signals[0].widht: unknown key; did you mean \"width\"?"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"A": {"value": "1", "on": false}}}]})",
         "blocks[0].attributes.A.on: unknown key (known: value, active)"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "pins": [{"name": "CLK0", "width": 4294967297}]}]})",
         "blocks[0].pins[0].width: number out of range"},
        {R"({"format": 1.0, "wizard": "dcm", "part": "p"})", "format: expected a whole number"},
        {"{\"format\": 1,\n \"blocks\": [{\"name\": \"X\", \"width\": -1e999}]}", "line 2, column 36: number too large"},
        {R"({"format": 99999999999999999999, "wizard": "dcm", "part": "p"})", "format: expected a whole number"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKFX_MULTIPLY": "1"}}]})", "blocks[0].attributes.CLKFX_MULTIPLY: must be an integer from 2 to 32, not '1'"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKFX_DIVIDE": "33"}}]})", "blocks[0].attributes.CLKFX_DIVIDE: must be an integer from 1 to 32"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKFX_DIVIDE": "-0x1"}}]})", "blocks[0].attributes.CLKFX_DIVIDE: must be an integer"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"PHASE_SHIFT": "-256"}}]})", "blocks[0].attributes.PHASE_SHIFT: must be an integer from -255 to 1023"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"PHASE_SHIFT": ""}}]})", "blocks[0].attributes.PHASE_SHIFT: must be a value (it may not be empty)"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKIN_PERIOD": "inf"}}]})", "blocks[0].attributes.CLKIN_PERIOD: must be a number"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKIN_PERIOD": "1e400"}}]})", "blocks[0].attributes.CLKIN_PERIOD: must be a number"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKIN_PERIOD": "10 "}}]})", "blocks[0].attributes.CLKIN_PERIOD: must be a number"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKDV_DIVIDE": "17.0"}}]})", "blocks[0].attributes.CLKDV_DIVIDE: must be one of 1.5, 2.0"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"DLL_FREQUENCY_MODE": "MEDIUM"}}]})", "blocks[0].attributes.DLL_FREQUENCY_MODE: must be one of LOW, HIGH"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"FACTORY_JF": "16'hFFFF"}}]})", "blocks[0].attributes.FACTORY_JF: must be one of"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"SIM_DEVICE": "TALDOR9"}}]})", "blocks[0].attributes.SIM_DEVICE: must be one of TALDOR4, TALDOR5"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"M_VALUE": "2.5"}}]})", "blocks[0].attributes.M_VALUE: must be an integer"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"D_VALUE": "one"}}]})", "blocks[0].attributes.D_VALUE: must be an integer"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"FOUT_VALUE": "0x96"}}]})", "blocks[0].attributes.FOUT_VALUE: must be a number"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"TESY_ONLY_CLKIN_VALUE": "100MHz"}}]})", "blocks[0].attributes.TESY_ONLY_CLKIN_VALUE: must be a number"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"JITTER_INPUT_TYPE": "ZZZ"}}]})", "blocks[0].attributes.JITTER_INPUT_TYPE: must be one of FOUT_STR, M_AND_D_STR"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"FB_SOURCE": "BOTH"}}]})", "blocks[0].attributes.FB_SOURCE: must be one of INTERNAL, EXTERNAL, NONE"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"TESY_ONLY_CASCADING_CLK": "CLKFX"}}]})", "blocks[0].attributes.TESY_ONLY_CASCADING_CLK: must be one of CLK0"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"CLKOUT_PHASE_SHIFT": "VARIABLE"}}]})", "blocks[0].attributes.CLKOUT_PHASE_SHIFT: must be one of NONE, FIXED, VARIABLE_POSITIVE"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "attributes": {"FIN_UNITS": "\u001b[31m"}}]})", "blocks[0].attributes.FIN_UNITS: must be one of MHZ, NS, not '?[31m'"},
        {R"({"format": 1, "wizard": "dcm", "part": "p", "blocks": [{"name": "DCM_ADV_INST", "pins": [{"name": "CLK0", "attributes": {"TSY_CLKBUFTYPE1_NOEDIT": "NEVER"}}]}]})", "blocks[0].pins[0].attributes.TSY_CLKBUFTYPE1_NOEDIT: must be one of TRUE"},
    };
    // Each case loads into its own fresh template, so a partial change from one case cannot hide
    // or cause a failure in the next.
    for (const auto& c : cases) {
        auto db = designFor("t5da1-1");
        // A snapshot of the saved text before the load, used to show that a refused load leaves
        // the design as it was.
        std::string before = Tsy_DesignFile::ToText(header(), *db);
        try {
            Tsy_DesignFile::LoadText(c.text, "bad.tsw", *db);
            // Reached only if LoadText returned without throwing.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Port::Exception& e) {
            std::string what = e.what();
            // rfind with a start of 0 is a prefix test: the message must begin with the file name
            // and ": ".
            EXPECT_EQ(what.rfind("bad.tsw: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what << "\n  expected: " << c.expected;
            // One line per message. The escape-sequence case shows a control byte printed as '?'
            // in the quoted value.
            EXPECT_EQ(what.find('\n'), std::string::npos) << "one line: " << what;
        }
        // A refusal is all or nothing: even a case that fails after some keys were read must leave
        // the saved text unchanged.
        EXPECT_EQ(Tsy_DesignFile::ToText(header(), *db), before) << "a refused file changes nothing";
    }
}

// The saved text is laid out as a JSON writer with an indent of two lays it
// out, whatever the values hold: quotes, backslashes, control bytes, UTF-8.
TEST(DesignFile, SavedTextIsCanonicalIndentedJson)
{
    // The values cover a quote, a backslash, a tab, a newline, BEL and DEL bytes, a two-byte UTF-8
    // character, an empty value and a slash. The writer must escape each of them as the JSON
    // library would.
    const char* values[] = {"plain", "q\"uote", "back\\slash", "tab\there", "nl\nbell\x07 del\x7f",
                            "caf\xc3\xa9", "", "/slash"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        auto db = designFor("t5da1-1");
        buildNetlist(*db);
        // The same value goes into a signal attribute, an inactive block attribute and the header
        // module. This checks escaping in each place the writer puts text.
        db->GetNamedSignal("CLKFB_IN")->SetAttributeValue("NOTE", v);
        db->GetPrimitiveBlock("DCM_ADV")->SetAttributeValue("TSY_NOTE", v);
        db->GetPrimitiveBlock("DCM_ADV")->SetAttributeIsActive("TSY_NOTE", false);
        Tsy_DesignHeader h = header();
        h.module = v;
        std::string text = Tsy_DesignFile::ToText(h, *db);
        // ordered_json keeps member order, so dumping it again with an indent of two and adding a
        // final newline must give back exactly the saved text. Any difference in spacing, escaping
        // or key order fails the test.
        EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(2) + "\n");
        auto again = designFor("t5da1-1");
        // Loading the text again must give back the exact bytes in the header and in the signal
        // attribute.
        EXPECT_EQ(Tsy_DesignFile::LoadText(text, "v.tsw", *again).module, v);
        EXPECT_EQ(again->GetNamedSignal("CLKFB_IN")->GetAttributeValue("NOTE"), v);
    }
}

// A design document is read from disk once, and a later load works from the text held in memory.
TEST(DesignFile, IsReadOnceAndLoadedFromWhatWasRead)
{
    const std::string path = ::testing::TempDir() + "/read_once.tsw";
    {
        auto db = designFor("t5da1-1");
        buildNetlist(*db);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Read opens the file.
        std::ofstream(path) << Tsy_DesignFile::ToText(header(), *db);
    }
    // Read takes the header out of the file at once, before any design is loaded into.
    Tsy_DesignDocument doc = Tsy_DesignDocument::Read(path);
    EXPECT_EQ(doc.Header().wizard, "dcm");
    EXPECT_EQ(doc.Header().part, "t5da1-1");
    // The file is deleted before LoadInto, so any load from disk at that point would find nothing.
    std::remove(path.c_str());
    auto db = designFor("t5da1-1");
    Tsy_DesignHeader loaded = doc.LoadInto(*db);
    EXPECT_EQ(loaded.module, "clkgen");
    // givenBlocks is expected to hold DCM_ADV_INST alone, even though the saved netlist also holds
    // CLK0_BUFG_INST.
    EXPECT_EQ(loaded.givenBlocks, (std::vector<std::string>{"DCM_ADV_INST"}));
    ASSERT_NE(db->GetNamedSignal("DO_OUT"), nullptr) << "the blocks and signals come from the text read before";
    EXPECT_EQ(db->GetNamedSignal("DO_OUT")->GetWidth(), 16);
    // A second Read of the deleted path throws, which shows the earlier load did not need the
    // file.
    EXPECT_THROW(Tsy_DesignDocument::Read(path), Port::Exception) << "the file is gone: only the first read saw it";
}

namespace {

// Writes a double as "r" followed by 17 significant digits. That is enough for two doubles to
// print alike only if they have the same bits, for example -0.0025 prints as
// r-0.0025000000000000001.
std::string real(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "r%.17g", v);
    return text;
}

// A value read from JSON, spelled out: kinds, values and member order.
std::string describe(const Tsy_Json& v)
{
    using K = Tsy_Json::Kind;
    // The kind is written as a prefix: i for a signed integer, u for an unsigned one, r for a
    // real, quotes for text, and keys without quotes. Unsigned 0 prints as u0 and -0 as i0, so a
    // mix-up between kinds shows in the text.
    std::string out;
    switch (v.kind) {
    case K::Null: return "null";
    case K::Boolean: return v.boolean ? "true" : "false";
    case K::Integer: return "i" + std::to_string(v.integer);
    case K::Unsigned: return "u" + std::to_string(v.whole);
    case K::Real: return real(v.real);
    case K::String: return "'" + v.text + "'";
    case K::Array:
        for (const auto& item : v.items)
            out += (out.empty() ? "" : ",") + describe(item);
        return "[" + out + "]";
    case K::Object:
        for (const auto& [key, value] : v.members)
            out += (out.empty() ? "" : ",") + key + ":" + describe(value);
        return "{" + out + "}";
    }
    // Reached only for a kind value outside the listed enumerators.
    return "?";
}

// The same spelled out from what the full parser read, cut off where the
// reader stops looking.
std::string describeFull(const nlohmann::ordered_json& v, int depth = 0)
{
    using T = nlohmann::ordered_json::value_t;
    std::string out;
    // Gives the same spelling as describe for each type nlohmann has, so the two outputs can be
    // compared as strings.
    switch (v.type()) {
    case T::boolean: return v.get<bool>() ? "true" : "false";
    case T::number_integer: return "i" + std::to_string(v.get<long long>());
    case T::number_unsigned: return "u" + std::to_string(v.get<unsigned long long>());
    case T::number_float: return real(v.get<double>());
    case T::string: return "'" + v.get<std::string>() + "'";
    case T::array:
        // Below kTsy_JsonMaxDepth a container is printed empty, which matches what the reader
        // keeps. Without this, texts nested deeper than the limit would never match.
        if (depth < kTsy_JsonMaxDepth)
            for (const auto& item : v)
                out += (out.empty() ? "" : ",") + describeFull(item, depth + 1);
        return "[" + out + "]";
    case T::object:
        if (depth < kTsy_JsonMaxDepth)
            for (auto it = v.begin(); it != v.end(); ++it)
                out += (out.empty() ? "" : ",") + it.key() + ":" + describeFull(it.value(), depth + 1);
        return "{" + out + "}";
    // Takes null and any other nlohmann type, such as binary or discarded, which are printed as
    // null.
    default: return "null";
    }
}

std::string nested(int depth, const std::string& inside)
{
    // Wraps inside in depth pairs of brackets, for example nested(2, "7") gives "[[7]]".
    return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
}

// Twenty members, two of them repeated, and a last one as given.
std::string manyKeys(const std::string& last)
{
    std::string text = "{";
    // i % 18 repeats the first two keys: i = 18 writes k0 and i = 19 writes k1, so there are 20
    // members but only 18 distinct keys before "end".
    for (int i = 0; i < 20; ++i)
        text += "\"k" + std::to_string(i % 18) + "\": " + std::to_string(i) + ", ";
    return text + "\"end\": " + last + "}";
}

std::string manyKeysRead(const std::string& last)
{
    // The expected reading: a repeated key keeps the place of its first appearance but takes its
    // last value, so k0 reads as u18 and k1 as u19.
    std::string text = "{k0:u18,k1:u19";
    for (int i = 2; i < 18; ++i)
        text += ",k" + std::to_string(i) + ":u" + std::to_string(i);
    return text + ",end:" + last + "}";
}

} // namespace

// Plain and unusual spellings of the same values must read alike.
TEST(JsonReading, PlainAndUnusualSpellingsReadAlike)
{
    struct Case {
        std::string text, expected;
    } cases[] = {
        {R"({"a": "A", "b": "x\ty\"z\\/"})", "{a:'A',b:'x\ty\"z\\/'}"},
        {R"({"a": "\u0041", "b": "x\ty\"z\\/"})", "{a:'A',b:'x\ty\"z\\/'}"},
        {"[\"caf\xc3\xa9\"]", "['caf\xc3\xa9']"},
        {"[\"caf\\u00e9\"]", "['caf\xc3\xa9']"},
        {R"({"k": 1, "j": 2, "k": 3})", "{k:u3,j:u2}"},
        {R"({"k": 1, "j": "\u0032", "k": 3})", "{k:u3,j:'2'}"},
        {manyKeys("1"), manyKeysRead("u1")},
        {manyKeys("\"\\u0031\""), manyKeysRead("'1'")},
        {"[0, -0, 12, -12, 1.5, 1e3, -2.5E-3, 123456789012345678, true, false, null]",
         "[u0,i0,u12,i-12,r1.5,r1000,r-0.0025000000000000001,u123456789012345678,true,false,null]"},
        {"[1234567890123456789, -1234567890123456789, 18446744073709551616]",
         "[u1234567890123456789,i-1234567890123456789,r1.8446744073709552e+19]"},
        {R"(["\ud83d\ude00", "\u00e9\u0000x"])", std::string("['\xf0\x9f\x98\x80','\xc3\xa9\0x']", 15)},
        {R"({"k": {"a": [1, 2]}, "k": {"b": null}})", "{k:{b:null}}"},
        {" \n\t{ } ", "{}"},
        {"\xef\xbb\xbf{}", "{}"},
        {nested(64, "7"), nested(64, "u7")},
        // Below what any reader looks at, values keep only their kind.
        {nested(65, "7"), nested(65, "")},
        {nested(20000, "7"), nested(65, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        // The expected text is written out by hand, unlike the next test, which takes it from
        // nlohmann.
        EXPECT_EQ(describe(Tsy_ParseJson(c.text, "case.json")), c.expected);
    }
}

// Whatever the reader takes, the full parser reads the same way: kinds,
// values to the last bit, member order and repeated keys.
TEST(JsonReading, ReadsAsTheFullParserDoes)
{
    // These texts test the edges of number handling. They include the largest and smallest signed
    // 64-bit values and the one just below, the largest unsigned value and the one just above it,
    // underflow, subnormals and the largest double. They also include escapes, raw UTF-8 and a
    // byte order mark, plus containers just inside and past the depth limit, and a member that
    // follows a 200-deep value.
    const std::string texts[] = {
        R"({"b": 1, "a": [true, false, null], "c": {"x": "y"}, "b": {"z": 2}})",
        "[0, -0, 0.0, -0.0, 1, -1, 9223372036854775807, -9223372036854775808, -9223372036854775809]",
        "[18446744073709551615, 18446744073709551616, 123456789012345678901234567890, -123456789012345678901]",
        "[0.1, 0.30000000000000004, 1e-400, 5e-324, 2.2250738585072011e-308, 1.7976931348623157e308]",
        "[1.00000000000000011102230246251565404236316680908203125, 9007199254740993, 9007199254740993.0]",
        "[1E2, 1e+2, 1e-2, 123.456e-7, 0.000000000000000000000000000001e30, 4.9406564584124654e-324]",
        R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac\ud834\udd1e", "caf\u00E9", "\u0000"])",
        "[\"\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e\", \"\x7f\"]",
        "\xef\xbb\xbf [1]",
        // A zero byte ends the text.
        std::string("{\"a\": 1}\0{", 10),
        manyKeys("[1, {\"k\": 2, \"k\": 3}]"),
        nested(63, "{\"a\": [1]}"),
        nested(70, "{\"a\": [1]}"),
        "{\"deep\": " + nested(200, "0") + ", \"after\": 1}",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        // describeFull applies the same depth cut, so texts deeper than the limit are compared
        // only on what the reader keeps.
        EXPECT_EQ(describe(Tsy_ParseJson(text, "case.json")), describeFull(nlohmann::ordered_json::parse(text)));
    }
}

TEST(JsonReading, FaultsAreNamedWithTheirPlace)
{
    // Messages use nlohmann's wording after the file name, line and column. The column is the byte
    // of the fault: in {"a": 1,} it is 9, the '}'. The three bytes of a byte order mark count as
    // columns, so an empty body fails at column 4. 5000 opening brackets, 5000 closing ones and
    // one more ']' put the fault at column 10001.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"{\"a\": 1,}", "case.json: line 1, column 9: syntax error while parsing object key"},
        {"{\"a\": 01}", "case.json: line 1, column 8: syntax error while parsing object"},
        {"[1.]", "case.json: line 1, column 4: syntax error while parsing value: invalid number; expected digit after '.'"},
        {"[\"a\nb\"]", "case.json: line 1, column 4: syntax error while parsing value: invalid string: control character U+000A"},
        {"[\"\\x\"]", "case.json: line 1, column 4: syntax error while parsing value: invalid string: forbidden character after backslash"},
        {"[\"\xff\"]", "case.json: line 1, column 3: syntax error while parsing value: invalid string: ill-formed UTF-8 byte"},
        {"{} {}", "case.json: line 1, column 4: syntax error while parsing value: unexpected '{'; expected end of input"},
        {"[tru]", "case.json: line 1, column 5: syntax error while parsing value: invalid literal"},
        {"[\"\\udc00\"]", "case.json: line 1, column 8: syntax error while parsing value: invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF"},
        {"[\"\\ud800x\"]", "case.json: line 1, column 9: syntax error while parsing value: invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"{\"\xed\xa0\x80\": 1}", "case.json: line 1, column 4: syntax error while parsing object key: invalid string: ill-formed UTF-8 byte; expected string literal"},
        {"[\"\xc0\xaf\"]", "case.json: line 1, column 3: syntax error while parsing value: invalid string: ill-formed UTF-8 byte"},
        {"\xef\xbb\xbf", "case.json: line 1, column 4: syntax error while parsing value: unexpected end of input; expected '[', '{', or a literal"},
        {nested(5000, "") + "]", "case.json: line 1, column 10001: syntax error while parsing value: unexpected ']'; expected end of input"},
        // A zero with a vast exponent is no fault to the full parser, but
        // cannot be held: the reader's own words name it.
        {"[0e400]", "case.json: line 1, column 2: number too large"},
        {"[1,\n -1e999]", "case.json: line 2, column 2: number too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            Tsy_ParseJson(c.text, "case.json");
            ADD_FAILURE() << "accepted";
        } catch (const Port::Exception& e) {
            // A prefix check on the whole expected message, so both the place and the wording must
            // match.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

TEST(OutputSet, ReplacesFilesTogetherOrNotAtAll)
{
    TempDir dir;
    std::string error;
    // Seeds both targets with old content, so a failed commit can be seen to leave them untouched.
    ASSERT_TRUE(Tsy_WriteFileAtomically(dir.File("a.tsw"), "old a", error)) << error;
    ASSERT_TRUE(Tsy_WriteFileAtomically(dir.File("b.v"), "old b", error)) << error;

    Tsy_OutputSet failing;
    failing.Add(dir.File("a.tsw"), "new a");
    // The folder does not exist, so this write fails after a.tsw could already have been staged.
    failing.Add(dir.File("missing-folder/b.v"), "new b");
    EXPECT_FALSE(failing.Commit(error));
    EXPECT_NE(error.find("missing-folder/b.v"), std::string::npos) << error;
    EXPECT_EQ(ReadTextFile(dir.File("a.tsw")), "old a") << "nothing is replaced when one file fails";
    CommandResult ls = RunCommand("ls -A '" + dir.Path() + "'");
    // ls -A also lists dot files, so any temporary left by the failed commit would show here.
    EXPECT_EQ(ls.out, "a.tsw\nb.v\n") << "no temporaries are left behind";

    Tsy_OutputSet good;
    good.Add(dir.File("a.tsw"), "new a");
    good.Add(dir.File("b.v"), "new b");
    // When every file can be written, the commit replaces all of them.
    ASSERT_TRUE(good.Commit(error)) << error;
    EXPECT_EQ(ReadTextFile(dir.File("a.tsw")), "new a");
    EXPECT_EQ(ReadTextFile(dir.File("b.v")), "new b");
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("b.v").c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits. A replaced file is expected to end up with
    // mode 0644.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}
