// General Setup on a real design database: what the page loads from the DCM
// block, the validation chain with its messages and questions for every
// family class, the frequency modes at the bounds of the speed data, the
// phase-shift arithmetic, and what the store leaves on the block. Then the
// same page through whole batch runs of pendra.

#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "support/BatchRun.h"
#include "wizard/Tsy_SpeedData.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using Page = Tsy_DCMgenSetup;

// The page of one DCM instance in a wizard on a catalogue part.
class SetupPage {
public:
    // With loaded true, MarkLoaded runs before Instantiate and the page treats the block as a
    // loaded design. With loaded false, the page shows the new-design defaults, such as the 100
    // MHz input and output units that follow the input units. batch goes to TestDesign; in batch,
    // questions become notes. EXPECT rather than ASSERT, since a constructor cannot return early.
    SetupPage(const char* keyword, const char* part, int inst = 1, bool batch = true, bool loaded = true)
        : d(keyword, part, batch)
    {
        if (loaded)
            d.MarkLoaded();
        d.Instantiate();
        page = FindPage<Page>(d.Wizard(), inst);
        dcm = d.Wizard().GetActiveDCMBlk(inst, false);
        EXPECT_TRUE(page && dcm);
    }

    void Set(const char* name, const StringBase& value) { dcm->SetAttributeValue(name, value); }
    void Pin(const char* name, bool on) { dcm->GetNamedPin(name)->SetIsActive(on); }
    // Settings as the user leaves them: "ATTR=VALUE", "PIN.ATTR=VALUE",
    // "+PIN", "-PIN", "name:INSTANCE", "module:NAME".
    void Apply(const std::string& settings, Tsy_Block* block = nullptr)
    {
        // block lets a case set up another block, such as the first DCM of a two-DCM design.
        Tsy_Block* b = block ? block : dcm;
        std::istringstream in(settings);
        // Tokens are split on whitespace and applied in order, so a later token for the same
        // attribute wins. No token can hold a blank, which is why names with blanks are set in
        // code. "ATTR=" with nothing after it empties the attribute.
        for (std::string s; in >> s;) {
            // substr(5) drops "name:" and substr(7) drops "module:"; the module name goes to the
            // wizard context, not to the block.
            if (s.rfind("name:", 0) == 0)
                b->SetName(s.substr(5));
            else if (s.rfind("module:", 0) == 0)
                d.Configure([&](Tsy_WizContext& c) { c.moduleName = s.substr(7); });
            else
                ApplySettings(b, s);
        }
    }
    // ExpectStored uses the same syntax as Apply. "ATTR=" expects the attribute to be empty.
    void ExpectStored(const std::string& settings) { ExpectSettings(dcm, settings); }
    // A pin the block lacks counts as off instead of being dereferenced.
    bool PinOn(const char* name) const { return dcm->GetNamedPin(name) && dcm->GetNamedPin(name)->IsActive(); }
    std::string Attr(const char* name) const { return dcm->GetAttributeValue(name).str(); }
    std::string PinAttr(const char* pin, const char* name) const
    {
        return dcm->GetNamedPin(pin)->GetAttributeValue(name).str();
    }
    // Shows the page and leaves it forward, as Next does.
    bool Next()
    {
        // Cleared first, so Errors, Notes and Questions report only this pass.
        d.Stream().Clear();
        // LoadFromBlock then StoreToBlock(true), as for Next. && skips the store when loading
        // fails, and the result is then false.
        return page->LoadFromBlock() && page->StoreToBlock(true);
    }
    // The value of a speed-data key for this design's part.
    float Speed(const std::string& key) { return d.Wizard().GetSpdDataPtr()->GetSpeedValue(key); }
    std::vector<std::string> Errors() { return Texts(d.Stream().Errors()); }
    // An empty string when there is no error, for use in failure messages.
    std::string FirstError() { return Errors().empty() ? "" : Errors()[0]; }
    std::vector<std::string> Notes() { return Texts(d.Stream().Notes()); }
    std::vector<std::string> Questions() { return Texts(d.Stream().Questions()); }

    TestDesign d;
    Page* page = nullptr;
    Tsy_Block* dcm = nullptr;
};

std::string fmt(double v)
{
    // Nine significant digits are enough for any float to read back as the same value, so boundary
    // frequencies reach the page exactly.
    return StringBase::Printf("%.9g", v).str();
}

// One line of a range report as the user reads it.
std::string rangeLine(const char* what, float min, float max, bool ns)
{
    // Both bounds at or below 0 means the part has no such mode.
    if (min <= 0.0f && max <= 0.0f)
        return std::string(what) + ": none on this part\n";
    if (!ns)
        return StringBase::Printf("%s: %3.3f - %3.3f MHz\n", what, double(min), double(max)).str();
    // In ns the bounds swap, because the highest frequency has the shortest period: 25–100 MHz
    // reads "10.000 - 40.000 ns". A zero frequency gives period 0 instead of a division by zero.
    auto period = [](float f) { return f == 0.0f ? 0.0 : 1000.0 / double(f); };
    return StringBase::Printf("%s: %3.3f - %3.3f ns\n", what, period(max), period(min)).str();
}

// The infix of the speed-data keys of a performance mode.
std::string infixOf(const char* perf)
{
    // An empty mode gives no infix, for parts without performance modes. MAX_RANGE gives "MR_",
    // and any other mode gives "MS_".
    return !*perf ? "" : std::string(perf) == "MAX_RANGE" ? "MR_" : "MS_";
}

} // namespace

// ------------------------------------------------------------------ loading

TEST(GeneralSetupLoad, RefusedTwoXFeedbackComesBackAsOneX)
{
    const char* text = "The Feedback Value was set to 2X, which is not allowed.  It will be changed to 1X by the wizard.";
    // t5da1-1 and t2p7-5 refuse 2X feedback; t2a250-4 keeps it.
    struct Case {
        const char* part;
        bool refused;
    } cases[] = {{"t5da1-1", true}, {"t2p7-5", true}, {"t2a250-4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        SetupPage p("dcm", c.part);
        p.Set("CLK_FEEDBACK", "2X");
        // Loading rewrites a refused 2X as 1X with the note, and the store then passes.
        EXPECT_TRUE(p.Next());
        EXPECT_EQ(Contains(p.Notes(), text), c.refused);
        EXPECT_EQ(p.Attr("CLK_FEEDBACK"), c.refused ? "1X" : "2X");
        // The feedback-buffer marker lands on the pin that closes the loop: CLK0 for 1X, CLK2X for
        // 2X.
        EXPECT_EQ(p.PinAttr(c.refused ? "CLK0" : "CLK2X", "TSY_CLKBUFTYPE1_NOEDIT"), "FEEDBACK_BUF");
    }
}

TEST(GeneralSetupLoad, AnEntryKnownOnlyByItsPeriodIsRebuilt)
{
    // Each case gives the units and the divider, and the text the page rebuilds from CLKIN_PERIOD.
    struct Case {
        const char *units, *divide, *shown;
    } cases[] = {{"MHZ", "FALSE", "200.000"}, {"MHZ", "TRUE", "400.000"}, {"NS", "FALSE", "5.000"},
                 {"NS", "TRUE", "2.500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.divide);
        SetupPage p("dcm", "t2a250-4");
        // The entered value is emptied, leaving only CLKIN_PERIOD 5.000 ns, that is 200 MHz.
        p.Apply(std::string("TESY_ONLY_CLKIN_VALUE= CLKIN_PERIOD=5.000 FIN_UNITS=") + c.units +
                " CLKIN_DIVIDE_BY_2=" + c.divide);
        ASSERT_TRUE(p.page->LoadFromBlock());
        // In MHz the text is 200.000, or 400.000 with the divider, which halves it back to 200. In
        // ns it is 5.000, or 2.500 with the divider.
        EXPECT_EQ(p.page->GetSettings().clkinText.str(), c.shown);
        // The checked frequency is 200 in all four cases.
        EXPECT_FLOAT_EQ(p.page->GetInputFrequency(), 200.0f);
    }
}

TEST(GeneralSetupLoad, SecondDcmTakesItsInputFromTheFirst)
{
    // 100/4 gives 25.000. 10 ns is 100 MHz, doubled by CLK2X180 to 200 MHz, shown as 5.000 in the
    // first DCM's ns. The divider halves 100 to 50 from CLK90. bddeskew passes the first's text
    // "125.5" through unchanged. clkswitch keeps its own 50 MHz, shown as 20.000 ns.
    struct Case {
        const char* keyword;
        const char* first; // the first DCM's settings
        const char* own;
        const char* shown;
    } cases[] = {
        {"dcm_cascading", "FIN_UNITS=MHZ TESY_ONLY_CLKIN_VALUE=100 TESY_ONLY_CASCADING_CLK=CLKDV CLKDV_DIVIDE=4.0",
         "FIN_UNITS=MHZ", "25.000"},
        {"dcm_cascading", "FIN_UNITS=NS TESY_ONLY_CLKIN_VALUE=10 TESY_ONLY_CASCADING_CLK=CLK2X180", "FIN_UNITS=MHZ",
         "5.000"},
        {"dcm_cascading",
         "FIN_UNITS=MHZ TESY_ONLY_CLKIN_VALUE=100 TESY_ONLY_CASCADING_CLK=CLK90 CLKIN_DIVIDE_BY_2=TRUE",
         "FIN_UNITS=MHZ", "50.000"},
        {"dcm_bddeskew", "FIN_UNITS=MHZ TESY_ONLY_CLKIN_VALUE=125.5 CLKIN_DIVIDE_BY_2=TRUE", "FIN_UNITS=NS",
         "125.5"},
        {"dcm_clkswitch", "FIN_UNITS=NS TESY_ONLY_CLKIN_VALUE=10", "FIN_UNITS=MHZ TESY_ONLY_CLKIN_VALUE=50",
         "20.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.first);
        SetupPage p(c.keyword, "t2a250-4", 2);
        // Instance 1 is the first DCM, whose settings feed the page of instance 2.
        Tsy_Block* first = p.d.Wizard().GetActiveDCMBlk(1, false);
        ASSERT_NE(first, nullptr);
        // Every case first gives the first DCM a period of 8.000 ns, then its own settings.
        p.Apply(std::string("CLKIN_PERIOD=8.000 ") + c.first, first);
        // The second DCM's entry is emptied, so loading must derive it from the first.
        p.Apply(std::string("TESY_ONLY_CLKIN_VALUE= ") + c.own);
        ASSERT_TRUE(p.page->LoadFromBlock());
        // The second DCM's units are taken from the first whatever it held.
        EXPECT_EQ(p.Attr("FIN_UNITS"), first->GetAttributeValue("FIN_UNITS").str());
        EXPECT_EQ(p.page->GetSettings().clkinText.str(), c.shown);
        // In the deskew design, the second DCM's period reads 8.000, the figure applied to the
        // first.
        if (std::string(c.keyword) == "dcm_bddeskew") {
            EXPECT_EQ(p.Attr("CLKIN_PERIOD"), "8.000");
        }
    }
}

TEST(GeneralSetupLoad, TidiesTheBlock)
{
    SetupPage p("dcm", "t5da1-1");
    // A stray pin, a narrowed bus and a stray attribute. Loading removes DRST, widens DADDR back
    // to 7 bits and drops CLK_OUTPUT_TYPE.
    p.dcm->AddPin("DRST", "IN");
    p.dcm->GetNamedPin("DADDR")->SetWidth(3);
    p.dcm->AddAttribute("CLK_OUTPUT_TYPE", "DLL");
    // A TRUE in the first buffer-marker slot is cleared on load, while DISABLED_BUF in the second
    // is kept.
    p.Apply("CLK90.TSY_CLKBUFTYPE1_NOEDIT=TRUE CLK90.TSY_CLKBUFTYPE2_NOEDIT=DISABLED_BUF");
    ASSERT_TRUE(p.page->LoadFromBlock());
    EXPECT_EQ(p.dcm->GetNamedPin("DRST"), nullptr);
    EXPECT_EQ(p.dcm->GetNamedPin("DADDR")->GetWidth(), 7);
    EXPECT_EQ(p.dcm->GetNamedAttribute("CLK_OUTPUT_TYPE"), nullptr);
    p.ExpectStored("CLK90.TSY_CLKBUFTYPE1_NOEDIT= CLK90.TSY_CLKBUFTYPE2_NOEDIT=DISABLED_BUF");
}

// ------------------------------------------------------- frequency modes

TEST(GeneralSetupFrequency, RangesHoldTheirBoundsOnEveryFamilyClass)
{
    struct Case {
        const char* part;
        const char* perf; // DCM_PERFORMANCE_MODE, or empty without performance modes
    } cases[] = {{"t5da1-1", "MAX_SPEED"}, {"t5da1-1", "MAX_RANGE"}, {"t4a25-10", "MAX_SPEED"},
                 {"t4a25-10", "MAX_RANGE"}, {"m3e100-4", ""},        {"m3a200-4", ""},
                 {"m3s200-4", ""},          {"t2p7-5", ""},          {"t2a250-4", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.perf);
        SetupPage p("dcm", c.part);
        const std::string infix = infixOf(c.perf);
        if (*c.perf)
            p.Set("DCM_PERFORMANCE_MODE", c.perf);
        // Without performance modes the key of the DFS high range is spelled "FRQ".
        const std::string fxHigh = *c.perf ? "CLKIN_FREQ_FX_HF_" : "CLKIN_FRQ_FX_HF_";
        // dll picks which mode word is read; bit 1 stands for the low range and bit 2 for the high
        // range.
        struct Range {
            bool dll;
            int bit;
            std::string key;
        } ranges[] = {{true, 1, "CLKIN_FREQ_DLL_LF_" + infix},
                      {true, 2, "CLKIN_FREQ_DLL_HF_" + infix},
                      {false, 1, "CLKIN_FREQ_FX_LF_" + infix},
                      {false, 2, fxHigh + infix}};
        for (const auto& r : ranges) {
            float min = p.Speed(r.key + "Min"), max = p.Speed(r.key + "Max");
            // A range with no positive maximum is a mode this family lacks.
            if (max <= 0.0f)
                continue; // a mode the family does not have
            // Both bounds must fall inside, and a point 1e-4 beyond each must fall outside. With a
            // maximum of 400, 400.04 is outside.
            for (auto [f, inside] : {std::pair{double(min), true}, std::pair{double(max), true},
                                     std::pair{min * (1 - 1e-4), false}, std::pair{max * (1 + 1e-4), false}}) {
                p.Set("TESY_ONLY_CLKIN_VALUE", fmt(f));
                // Reloaded for each frequency. The stream is not cleared between loads, so errors
                // from any pass remain for the check after the loop.
                ASSERT_TRUE(p.page->LoadFromBlock());
                int mode = r.dll ? p.page->GetDllMode() : p.page->GetDfsMode();
                EXPECT_EQ((mode & r.bit) != 0, inside) << r.key << " f=" << fmt(f) << " mode " << mode;
            }
        }
        EXPECT_TRUE(p.d.Stream().Errors().empty()) << "a key the page asks for is missing";
    }
}

TEST(GeneralSetupFrequency, ADoubledCascadeOutputHalvesTheLowMaxima)
{
    // The first DCM of a cascade, whose doubled output feeds the second.
    SetupPage p("dcm_cascading", "t2a250-4", 1);
    float dllLowMax = p.Speed("CLKIN_FREQ_DLL_LF_Max");
    // CLK2X on halves the DLL low maximum the page allows.
    p.Pin("CLK2X", true);
    // Exactly half the original maximum still lies in low mode.
    p.Set("TESY_ONLY_CLKIN_VALUE", fmt(dllLowMax / 2));
    ASSERT_TRUE(p.page->LoadFromBlock());
    EXPECT_EQ(p.page->GetRanges().dllLowMax, dllLowMax / 2);
    EXPECT_EQ(p.page->GetDllMode() & 1, 1);
    // 0.75 of the original maximum is above the halved one, so Next fails. The single report
    // quotes the halved maximum.
    p.Set("TESY_ONLY_CLKIN_VALUE", fmt(dllLowMax * 0.75));
    EXPECT_FALSE(p.Next());
    EXPECT_EQ(p.Errors(), std::vector<std::string>{"Only Low Frequency mode is valid for Cascading In Series.\n"
                                                   "Please enter an Input Clock Frequency value within the valid Low "
                                                   "Frequency range.\n\n" +
                                                   rangeLine("DLL Low Frequency Mode",
                                                             p.Speed("CLKIN_FREQ_DLL_LF_Min"), dllLowMax / 2, false)});
}

TEST(GeneralSetupFrequency, RangeReportsForEveryCaseInBothUnits)
{
    const std::string needValue = "A valid Input Clock Frequency value is required to continue.\n"
                                  "Please enter a value within the valid ranges.\n";
    const std::string note = "Note: High Frequency mode is set only after Low Frequency\nmaximum has been exceeded.\n";
    const std::string cascade = "Only Low Frequency mode is valid for Cascading In Series.\n";
    // reportCase is passed straight to ReportFrequencyRanges, which picks the heading; lines gives
    // the range lines that follow it.
    struct Case {
        const char* keyword;
        int inst;
        const char *part, *perf;
        const char* outputs; // "DLL", "DFS" or "BOTH"
        int reportCase;
        std::string head;
        const char* lines; // D = DLL low, d = DLL high, F = DFS low, f = DFS high, | = blank line
    } cases[] = {
        {"dcm_cascading", 1, "t2a250-4", "", "BOTH", 0,
         cascade + "Please enter an Input Clock Frequency value within the valid Low Frequency range.\n\n", "D|F"},
        {"dcm_cascading", 2, "t2a250-4", "", "DFS", 1,
         cascade + "The Input Clock Frequency for this DCM is set\nusing the first DCM's Input Clock Frequency.\n"
                   "Please adjust that value so this DCM's input frequency\nfalls within the valid Low Frequency "
                   "range.\n\n",
         "F"},
        {"dcm_cascading", 2, "t2a250-4", "", "DLL", 2,
         cascade + "The Input Clock Frequency for this DCM is set\nusing the first DCM's Input Clock Frequency and "
                   "the CLKDV's Divide-By-Value.\nPlease adjust those values so this DCM's input frequency falls\n"
                   "within the valid Low Frequency range.\n\n",
         "D"},
        {"dcm", 1, "t2a250-4", "", "DLL", 3, needValue + note + "\n", "Dd"},
        {"dcm", 1, "m3e100-4", "", "DFS", 4, needValue + note + "\n", "Ff"},
        {"dcm", 1, "t2p7-5", "", "BOTH", 5, needValue + note + "\n", "Dd|Ff"},
        {"dcm", 1, "t5da1-1", "MAX_SPEED", "BOTH", 5,
         needValue + note + "\nPerformance Mode is set to Maximum Speed.\n\n", "Dd|Ff"},
        {"dcm", 1, "t5da1-1", "MAX_RANGE", "BOTH", 5, needValue + "\nPerformance Mode is set to Maximum Range.\n\n",
         "D|F"},
        {"dcm", 1, "t4a25-10", "MAX_RANGE", "DLL", 6,
         "Only Low Frequency mode is valid when the Performance Mode is set to Max Range.\nPlease adjust the "
         "Performance Mode setting (in the Advanced Dialog)\nor change the input frequency to be within the valid "
         "Low Frequency range.\n\n",
         "D|F"},
    };
    for (const auto& c : cases) {
        for (bool ns : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "case " << c.reportCase << " " << c.part << (ns ? " ns" : " MHz"));
            SetupPage p(c.keyword, c.part, c.inst);
            const std::string infix = infixOf(c.perf);
            if (*c.perf)
                p.Set("DCM_PERFORMANCE_MODE", c.perf);
            p.Set("FIN_UNITS", ns ? "NS" : "MHZ");
            // The second DCM takes its units from the first, so the first gets the same units.
            if (c.inst == 2)
                p.d.Wizard().GetActiveDCMBlk(1, false)->SetAttributeValue("FIN_UNITS", ns ? "NS" : "MHZ");
            // CLK0 stands for the DLL outputs and CLKFX for the DFS outputs, so outputs decides
            // which ranges appear.
            p.Pin("CLK0", std::string(c.outputs) != "DFS");
            p.Pin("CLKFX", std::string(c.outputs) != "DLL");
            ASSERT_TRUE(p.page->LoadFromBlock());
            // Cleared after loading, so the report is the only entry.
            p.d.Stream().Clear();
            p.page->ReportFrequencyRanges(c.reportCase);
            const std::string fxHigh = *c.perf ? "CLKIN_FREQ_FX_HF_" : "CLKIN_FRQ_FX_HF_";
            std::string expected = c.head;
            // Builds the expected text in the order of lines. For Max Range the high-frequency
            // lines and the note are absent.
            for (const char* l = c.lines; *l; ++l) {
                auto line = [&](const char* what, const std::string& key) {
                    expected += rangeLine(what, p.Speed(key + infix + "Min"), p.Speed(key + infix + "Max"), ns);
                };
                switch (*l) {
                case 'D': line("DLL Low Frequency Mode", "CLKIN_FREQ_DLL_LF_"); break;
                case 'd': line("DLL High Frequency Mode", "CLKIN_FREQ_DLL_HF_"); break;
                case 'F': line("DFS Low Frequency Mode", "CLKIN_FREQ_FX_LF_"); break;
                case 'f': line("DFS High Frequency Mode", fxHigh); break;
                // "|" adds the blank line between the DLL and DFS blocks.
                default: expected += "\n";
                }
            }
            // One entry, marked as an error.
            ASSERT_EQ(p.d.Stream().Entries().size(), 1u);
            EXPECT_EQ(p.d.Stream().Entries()[0].text.str(), expected);
            EXPECT_TRUE(p.d.Stream().Entries()[0].isError);
        }
    }
}

// ---------------------------------------------------------- the chain

namespace {

// How a case sets the page up: settings (see SetupPage::Apply), or code when
// a value comes from the speed data.
struct Given {
    // Implicit conversions from text or a lambda let each case write its setup in place.
    Given(const char* settings) : settings(settings) {}
    Given(std::function<void(SetupPage&)> code) : code(std::move(code)) {}
    // Code is used when set; otherwise the settings go through Apply, where "" applies nothing.
    void operator()(SetupPage& p) const { code ? code(p) : p.Apply(settings); }
    const char* settings = "";
    std::function<void(SetupPage&)> code;
};

// error must equal the one error exactly. notes need only be among those given. errorOf replaces
// error when set, because its text quotes figures from the speed data.
struct ChainCase {
    const char* what;
    const char* keyword;
    const char* part;
    int inst;
    Given setup;
    bool passes;
    std::string error;              // the one error, exact; empty when none
    std::vector<std::string> notes; // notes that must be among those given
    const char* stored = "";        // "ATTR=VALUE" the block holds afterwards
    std::function<std::string(SetupPage&)> errorOf = {}; // an error that quotes the speed data
};

} // namespace

TEST(GeneralSetupValidation, EveryCheckSaysWhatIsWrong)
{
    // The tail shared by every message about CLKDV falling out of its range.
    const std::string clkdvTail = ", but with the current Divide setting, CLKDV is out of the valid range.  Please "
                                  "adjust your 'Input Clock Frequency' and the setting for 'Divide By Value' to fix "
                                  "this.";
    // CLKFX alone with no loop.
    const char* dfsOnly = "-CLK0 +CLKFX FB_SOURCE=NONE";
    const std::vector<ChainCase> cases = {
        {"no output", "dcm", "t5da1-1", 1, "-CLK0", false, "Please select at least one clock output to continue.", {}},
        {"named like the primitive", "dcm", "t5da1-1", 1, "name:DCM", true, "",
         {"The specified DCM Instance Name is the same as the primitive name'DCM_ADV'.  Since this is not allowed, "
          "the instance name will be changed to 'DCM_ADV_INST'."}},
        {"blanks around the name", "dcm", "t2a250-4", 1, Given([](SetupPage& p) { p.dcm->SetName("  clk_dcm\t"); }),
         true, "", {}},
        {"leading digit", "dcm", "t2a250-4", 1, "name:9dcm", false,
         "The DCM Instance Name cannot begin with a number.  Please specify a valid instance name before continuing.",
         {}},
        {"hyphen", "dcm", "t2a250-4", 1, "name:dcm-1", false,
         "Invalid DCM Instance Name specified.  Please check this before continuing.", {}},
        {"HDL keyword", "dcm", "t2a250-4", 1, "name:signal", false,
         "The DCM Instance Name 'signal' is a VHDL keyword.  Please specify a valid instance name before continuing.",
         {}},
        {"module named like the primitive", "dcm", "t5da1-1", 1, "module:DCM_ADV", true, "",
         {"The module name 'DCM_ADV' is the same as a library primitive name of an instance in this module.  This "
          "may cause errors during synthesis."}},
        {"DLL outputs without feedback", "dcm", "t2a250-4", 1, "FB_SOURCE=NONE", false,
         "When any DLL outputs (CLK0, CLK90, CLK180, CLK270, CLKDV, CLK2X, CLK2X180) are used, the feedback source "
         "cannot be None.  Please adjust your selected output clocks or your Feedback Source setting to correct this.",
         {}},
        {"DFS outputs with feedback, switching", "dcm_clkswitch", "t2a250-4", 1,
         "-CLK0 +CLKFX TESY_ONLY_DCM_SWITCHING_CLK=CLKFX", false,
         "When only DFS outputs (CLKFX, CLKFX180) are used, the feedback source must be set to None.  Please adjust "
         "your selected output clocks to correct this.",
         {}},
        {"external feedback without reset", "dcm", "t2a250-4", 1, "FB_SOURCE=EXTERNAL", true, "",
         {"Resetting after configuration is strongly recommended for a DCM that is configured with external "
          "feedback.  Refer to Corvane Answer Record 14425 for an example of reset logic."}},
        {"2X feedback in high frequency mode", "dcm", "t2a250-4", 1, Given([](SetupPage& p) {
             // 2X feedback with the input at the top of the DLL high range, which is
             // high-frequency mode.
             p.Set("CLK_FEEDBACK", "2X");
             p.Set("TESY_ONLY_CLKIN_VALUE", fmt(p.Speed("CLKIN_FREQ_DLL_HF_Max")));
         }),
         false,
         "CLK2X is not valid in High Frequency Mode.  Please select feedback value 1X or change the Input Clock "
         "Frequency to be within Low Frequency Mode.",
         {}},
        {"CLKDV above its range", "dcm", "t5da1-1", 1, Given([](SetupPage& p) {
             // Max Range and CLKDV ÷1.5, with the input at the top of the DLL low max-range range.
             // CLKDV is then that maximum divided by 1.5, which the page reports as out of CLKDV's
             // range.
             p.Apply("DCM_PERFORMANCE_MODE=MAX_RANGE CLKDV_DIVIDE=1.5 +CLKDV");
             p.Set("TESY_ONLY_CLKIN_VALUE", fmt(p.Speed("CLKIN_FREQ_DLL_LF_MR_Max")));
         }),
         false, "", {}, "",
         [clkdvTail](SetupPage& p) {
             // The figures are the low max-range CLKDV bounds, printed as %3.3f.
             return StringBase::Printf("The specified Input Clock Frequency has been determined to fall within the Low "
                                       "Frequency mode.  The valid range for CLKDV is %3.3f - %3.3f MHz",
                                       double(p.Speed("CLKOUT_FREQ_DV_LF_MR_Min")),
                                       double(p.Speed("CLKOUT_FREQ_DV_LF_MR_Max")))
                        .str() +
                    clkdvTail;
         }},
        {"CLKDV at the top of its range", "dcm", "t5da1-1", 1, Given([](SetupPage& p) {
             // The input is 1.5 times the CLKDV maximum, so CLKDV = input/1.5 equals the maximum
             // exactly and the check passes.
             p.Apply("DCM_PERFORMANCE_MODE=MAX_RANGE CLKDV_DIVIDE=1.5 +CLKDV");
             p.Set("TESY_ONLY_CLKIN_VALUE", fmt(p.Speed("CLKOUT_FREQ_DV_LF_MR_Max") * 1.5));
         }),
         true, "", {}},
        {"CLK2X in high frequency mode, ns", "dcm", "t5da1-1", 1, Given([](SetupPage& p) {
             // In ns, the entered period is 1000 over 1.5 times the DLL low max-speed maximum. The
             // frequency is therefore above the low range, in high mode, where this part offers no
             // CLK2X.
             p.Apply("+CLK2X FIN_UNITS=NS");
             p.Set("TESY_ONLY_CLKIN_VALUE", fmt(1000.0 / (p.Speed("CLKIN_FREQ_DLL_LF_MS_Max") * 1.5)));
         }),
         false,
         "The specified Input Clock Frequency has been determined to fall within the High Frequency mode, in which "
         "this part has no CLK2X or CLK2X180 output.  Please change your 'Input Clock Frequency' or the outputs you "
         "use.",
         {}},
        {"a full turn of fixed shift", "dcm", "t2a250-4", 1, "CLKOUT_PHASE_SHIFT=FIXED PHASE_SHIFT=256", false,
         "Amount of phase shift should not exceed CLKIN period. Please enter a valid phase shift value.", {}},
        {"a negative turn is held to the limits instead", "dcm", "t5da1-1", 1,
         "CLKOUT_PHASE_SHIFT=FIXED PHASE_SHIFT=-256", false,
         "The phase shift value '-256' is outside the valid range of -179 to 179.  Please enter a valid phase shift "
         "value.",
         {}},
        {"DIRECT with a value", "dcm", "t5da1-1", 1, "CLKOUT_PHASE_SHIFT=DIRECT PHASE_SHIFT=40", true, "",
         {"When the DIRECT phase shift type is used, the starting phase shift value is always 0, regardless of the "
          "number specified in the Phase Shift 'Value' field.  The non-zero value for DIRECT mode can only be loaded "
          "to the DCM when a specific 'load phase shift value' command is given by Dynamic Reconfiguration.  Refer to "
          "the 'Dynamic Reconfiguration' section of the HW user guide fore more information."}},
        {"a phase shift type the primitive lacks", "dcm", "t5da1-1", 1, "CLKOUT_PHASE_SHIFT=VARIABLE", false,
         "'VARIABLE' is not a valid value of CLKOUT_PHASE_SHIFT for the DCM_ADV primitive.  Please choose one of the "
         "listed values.",
         {}},
        {"high frequency mode turns the phase shift off on Membra-3", "dcm", "m3s200-4", 1, Given([](SetupPage& p) {
             // As in the form test: a fixed shift on m3s200-4 at the top of the DLL high range.
             // The store resets the shift to NONE and 0.
             p.Apply("CLKOUT_PHASE_SHIFT=FIXED PHASE_SHIFT=10");
             p.Set("TESY_ONLY_CLKIN_VALUE", fmt(p.Speed("CLKIN_FREQ_DLL_HF_Max")));
         }),
         true, "",
         {"Fixed or Variable phase shifting is not supported when the DFS/DLL frequency mode is set to high.  The "
          "phase shift will automatically be set to 'None'."},
         "CLKOUT_PHASE_SHIFT=NONE PHASE_SHIFT=0 DLL_FREQUENCY_MODE=HIGH"},
        {"second DCM without LOCKED or startup wait", "dcm_clkswitch", "t2a250-4", 2, "-LOCKED", true, "",
         {"LOCKED is not selected. It is essential to monitor LOCKED signal at all times to ensure that system "
          "flip-flops not be enabled until after the DCM that drives their clock input has locked.  To ensure that "
          "DCM is properly locked at startup, either the LOCKED signal must be monitored or the STARTUP_WAIT option "
          "must be used (setting available in Advanced dialog)."}},
        {"stepping 0 of a narrow device", "dcm", "m3e100-4", 1, "-CLK0 +CLKFX FB_SOURCE=NONE TESY_ONLY_CLKIN_VALUE=90.5",
         true, "",
         {"The Input Clock Frequency correctly falls within the Membra3E Stepping 1 valid range.  However, the Input "
          "Clock Frequency does not fall within the valid Membra3E Stepping 0 range of 5 - 90.  Please check the "
          "Datasheet.\n"}},
        {"DFS alone below the DLL range on Taldor-4", "dcm", "t4a25-10", 1, Given([dfsOnly](SetupPage& p) {
             // Half the DLL low minimum on t4a25-10 with DFS outputs only: below the DLL range,
             // which brings the note.
             p.Apply(dfsOnly);
             p.Set("TESY_ONLY_CLKIN_VALUE", fmt(p.Speed("CLKIN_FREQ_DLL_LF_MS_Min") / 2));
         }),
         true, "",
         {"Because only DFS clocks are used, but the input clock frequency is outside the DLL frequency range, a "
          "special macro should be used in order for the DCM_ADV to lock properly.  Please refer to Answer Record "
          "23624 for details."}},
    };
    // Each case runs on a fresh page. Errors are compared exactly, notes by presence, and stored
    // attributes afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupPage p(c.keyword, c.part, c.inst);
        c.setup(p);
        EXPECT_EQ(p.Next(), c.passes);
        // errorOf is evaluated after Next, from the same page's speed data.
        const std::string error = c.errorOf ? c.errorOf(p) : c.error;
        EXPECT_EQ(p.Errors(), error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error});
        for (const auto& n : c.notes)
            EXPECT_TRUE(Contains(p.Notes(), n)) << "missing note " << n;
        p.ExpectStored(c.stored);
    }
}

TEST(GeneralSetupValidation, NotesOnlyWhereTheirFamilyNeedsThem)
{
    // DFS outputs only at each frequency. Only m3e1600-4 at 4.5 gets the stepping note, and none
    // of these gets the macro note.
    struct Case {
        const char *part, *frequency;
        bool stepping, macro;
    } cases[] = {{"m3e100-4", "50", false, false}, {"m3e60-4", "100", false, false},
                 {"m3a200-4", "100", false, false}, {"m3e1600-4", "4.5", true, false},
                 {"t5da1-1", "10", false, false},   {"t4a25-10", "50", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        SetupPage p("dcm", c.part);
        p.Apply(std::string("-CLK0 +CLKFX FB_SOURCE=NONE TESY_ONLY_CLKIN_VALUE=") + c.frequency);
        EXPECT_TRUE(p.Next());
        bool stepping = false, macro = false;
        // Every note is scanned for the two phrases, so their order does not matter.
        for (const auto& n : p.Notes()) {
            stepping = stepping || n.find("Stepping 0") != std::string::npos;
            macro = macro || n.find("special macro") != std::string::npos;
        }
        EXPECT_EQ(stepping, c.stepping);
        EXPECT_EQ(macro, c.macro);
    }
    // t5da1-1 with external feedback gives no note at all.
    SetupPage external("dcm", "t5da1-1");
    external.Set("FB_SOURCE", "EXTERNAL");
    EXPECT_TRUE(external.Next());
    EXPECT_TRUE(external.Notes().empty()) << "DCM_ADV needs no reset note";
}

TEST(GeneralSetupValidation, ARenameNeverTakesAnotherBlocksName)
{
    SetupPage p("dcm", "t5da1-1");
    // A copy named like the primitive becomes the active DCM, while the original, named
    // DCM_ADV_INST, is switched off.
    Tsy_Block* renamed = p.d.Data().CopyBlock(p.dcm, "DCM");
    ASSERT_NE(renamed, nullptr);
    renamed->active = true;
    p.dcm->active = false;
    ASSERT_EQ(p.d.Wizard().GetActiveDCMBlk(1, false), renamed);
    EXPECT_TRUE(p.Next());
    // DCM_ADV_INST is already held by the inactive original, so the rename adds the suffix 1.
    EXPECT_EQ(renamed->GetName().str(), "DCM_ADV_INST1");
    EXPECT_EQ(p.dcm->GetName().str(), "DCM_ADV_INST");
    EXPECT_TRUE(Contains(p.Notes(), "The specified DCM Instance Name is the same as the primitive name'DCM_ADV'.  "
                                    "Since this is not allowed, the instance name will be changed to 'DCM_ADV_INST1'."));
}

TEST(GeneralSetupValidation, QuestionsAnsweredYesAndNo)
{
    const std::string pro =
        "A fixed phase shift with negative phase shift value is specified. Certain Taldor-II Pro devices require a "
        "workaround for this DCM configuration. Please reference Answer Record 13349 for details.  The Pendra cannot "
        "support the work around so the workaround must be added manually. Do you want to continue with the negative "
        "value and make changes manually if required? (If not, please update the phase shift value to a positive "
        "number).";
    const std::string plain =
        "A fixed phase shift with negative phase shift value is specified. A workaround is required for this DCM "
        "configuration. Please reference Answer Record 13349 for details. The Pendra cannot support the work around.  "
        "Do you want to continue with the negative value and make changes yourself as described in the solution "
        "record? (If not, please update the phase shift value to a positive number.)";
    const std::string startup = "STARTUP_WAIT is set to TRUE for DCM INST1 and is set to FALSE for DCM INST2.  Both "
                                "DCMs should have the same STARTUP_WAIT value.  Would you like to go BACK to set both "
                                "DCM instances with the same value?";
    // answer is the scripted reply. The Pro question answered 1 passes, and the plain one answered
    // 0 fails. t5da1-1 asks nothing. The startup question answered 1, go back, fails, and answered
    // 0 passes.
    struct Case {
        const char *keyword, *part;
        int inst;
        std::string question; // empty: nothing is asked
        int answer;
        bool passes;
    } cases[] = {
        {"dcm", "t2p7-5", 1, pro, 1, true},          {"dcm", "qrt2a1000-4", 1, plain, 0, false},
        {"dcm", "t5da1-1", 1, "", 0, true},
        {"dcm_clkswitch", "t2a250-4", 2, startup, 1, false}, {"dcm_clkswitch", "t2a250-4", 2, startup, 0, true},
    };
    for (const auto& c : cases) {
        for (bool batch : {false, true}) {
            SCOPED_TRACE(std::string(c.part) + (batch ? " batch" : " window") + " answer " + std::to_string(c.answer));
            SetupPage p(c.keyword, c.part, c.inst, batch);
            // Instance 1 gets a negative fixed shift. Instance 2 gets a first DCM with
            // STARTUP_WAIT TRUE while its own stays FALSE.
            if (c.inst == 1)
                p.Apply("CLKOUT_PHASE_SHIFT=FIXED PHASE_SHIFT=-10");
            else
                p.d.Wizard().GetActiveDCMBlk(1, false)->SetAttributeValue("STARTUP_WAIT", "TRUE");
            // Supplies the reply the stream gives when the page asks.
            p.d.Stream().ScriptAnswers({c.answer});
            bool passed = p.Next();
            const std::vector<std::string> asked =
                c.question.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.question};
            // Nobody to ask in a batch run: the question is a note and the run goes on.
            EXPECT_EQ(passed, batch || c.passes);
            EXPECT_EQ(p.Questions(), batch ? std::vector<std::string>{} : asked);
            // In batch the question text appears among the notes exactly when a question applies.
            if (batch) {
                EXPECT_EQ(Contains(p.Notes(), c.question), !c.question.empty());
            }
        }
    }
}

// ----------------------------------------------------------- phase shift

TEST(GeneralSetupPhaseShift, LimitsAndDisplayFollowTypeFamilyAndFrequency)
{
    // At 5 MHz the period is 200 ns: 12 gives 12/256 × 200 = 9.375 ns and 12/256 × 360 = 16.875
    // degrees. 200 entered in ns is the same 5 MHz. 10 MHz halved is also 5 MHz. VARIABLE 64 at
    // 100 MHz gives 2.5 ns and 90 degrees. DIRECT 40 reads 1.0 ns and 36 degrees.
    struct Case {
        const char* part;
        const char* settings;
        int lowest, highest;
        double ns, degrees;
    } cases[] = {
        {"t2a250-4", "CLKOUT_PHASE_SHIFT=FIXED TESY_ONLY_CLKIN_VALUE=400", -255, 255, 0, 0},
        {"t2a250-4", "CLKOUT_PHASE_SHIFT=FIXED TESY_ONLY_CLKIN_VALUE=5 PHASE_SHIFT=12", -12, 12, 9.375, 16.875},
        {"t2a250-4", "CLKOUT_PHASE_SHIFT=FIXED TESY_ONLY_CLKIN_VALUE=200 FIN_UNITS=NS PHASE_SHIFT=-12", -12, 12, -9.375,
         -16.875},
        {"t2a250-4", "CLKOUT_PHASE_SHIFT=FIXED TESY_ONLY_CLKIN_VALUE=10 CLKIN_DIVIDE_BY_2=TRUE", -12, 12, 0, 0},
        {"t2a250-4", "CLKOUT_PHASE_SHIFT=VARIABLE TESY_ONLY_CLKIN_VALUE=100 PHASE_SHIFT=64", -128, 128, 2.5, 90},
        {"t5da1-1", "DCM_PERFORMANCE_MODE=MAX_SPEED CLKOUT_PHASE_SHIFT=FIXED", -179, 179, 0, 0},
        {"t5da1-1", "DCM_PERFORMANCE_MODE=MAX_SPEED CLKOUT_PHASE_SHIFT=VARIABLE_CENTER", -76, 76, 0, 0},
        {"t5da1-1", "DCM_PERFORMANCE_MODE=MAX_SPEED CLKOUT_PHASE_SHIFT=VARIABLE_POSITIVE", 0, 179, 0, 0},
        {"t5da1-1", "DCM_PERFORMANCE_MODE=MAX_SPEED CLKOUT_PHASE_SHIFT=DIRECT PHASE_SHIFT=40", 0, 1023, 1.0, 36},
        {"m3e100-4", "CLKOUT_PHASE_SHIFT=VARIABLE_CENTER TESY_ONLY_CLKIN_VALUE=5", -12, 12, 0, 0},
        {"m3e100-4", "CLKOUT_PHASE_SHIFT=VARIABLE_POSITIVE TESY_ONLY_CLKIN_VALUE=5", 0, 12, 0, 0},
        {"m3s200-4", "CLKOUT_PHASE_SHIFT=VARIABLE TESY_ONLY_CLKIN_VALUE=50", -64, 64, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.settings);
        SetupPage p("dcm", c.part);
        // The base settings come first, so any setting of the case overrides them.
        p.Apply(std::string("TESY_ONLY_CLKIN_VALUE=100 FIN_UNITS=MHZ CLKIN_DIVIDE_BY_2=FALSE PHASE_SHIFT=0 ") +
                c.settings);
        ASSERT_TRUE(p.page->LoadFromBlock());
        EXPECT_EQ(p.page->GetPsLowest(), c.lowest);
        EXPECT_EQ(p.page->GetPsHighest(), c.highest);
        EXPECT_NEAR(p.page->GetPsNs(), c.ns, 1e-4);
        EXPECT_NEAR(p.page->GetPsDegrees(), c.degrees, 1e-4);
    }
}

// ----------------------------------------------------------------- store

TEST(GeneralSetupStore, DerivedAttributesByFamilyAndMode)
{
    struct Case {
        // Expected DLL and DFS modes, the valid DFS mode, FACTORY_JF and SIM_DEVICE for each part
        // and input.
        const char *part, *input, *dll, *dfs, *validDfs, *jf, *simDevice;
    } cases[] = {
        {"t2a250-4", "100", "LOW", "LOW", "BOTH", "16'hC080", ""},
        {"t2a250-4", "300", "HIGH", "HIGH", "HIGH", "16'hF0F0", ""},
        {"t2a250-4", "30", "LOW", "LOW", "LOW", "16'hC080", ""},
        {"am3s200-4", "100", "LOW", "LOW", "BOTH", "16'h8080", ""},
        {"m3e100-4", "100", "LOW", "LOW", "LOW", "16'hC080", ""},
        {"t4a25-10", "100", "LOW", "LOW", "BOTH", "16'hF0F0", ""},
        {"t5da1-1", "100", "LOW", "LOW", "BOTH", "16'hF0F0", "TALDOR5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.input);
        SetupPage p("dcm", c.part);
        p.Set("TESY_ONLY_CLKIN_VALUE", c.input);
        ASSERT_TRUE(p.Next()) << p.FirstError();
        EXPECT_EQ(p.Attr("DLL_FREQUENCY_MODE"), c.dll);
        EXPECT_EQ(p.Attr("DFS_FREQUENCY_MODE"), c.dfs);
        EXPECT_EQ(p.Attr("TESY_ONLY_VALID_DFS_MODE"), c.validDfs);
        EXPECT_EQ(p.Attr("FACTORY_JF"), c.jf);
        EXPECT_EQ(p.Attr("SIM_DEVICE"), c.simDevice);
        // Taken from the part name: "t" followed by "4" or "5".
        const bool gen45 = c.part[0] == 't' && (c.part[1] == '4' || c.part[1] == '5');
        // Only those parts get auto-calibration TRUE and the MAX_SPEED default; other parts leave
        // both empty.
        EXPECT_EQ(p.Attr("DCM_AUTOCALIBRATION"), gen45 ? "TRUE" : "");
        EXPECT_EQ(p.Attr("DCM_PERFORMANCE_MODE"), gen45 ? "MAX_SPEED" : "");
    }
}

TEST(GeneralSetupStore, InputPeriodUnitsAndTheDivider)
{
    SetupPage p("dcm", "t2a250-4");
    // 200 ns doubled by the divider is 400 ns, so the checked input is 1000/400 = 2.5 MHz.
    p.Apply("TESY_ONLY_CLKIN_VALUE=200 FIN_UNITS=NS FOUT_UNITS=MHZ CLKIN_DIVIDE_BY_2=TRUE");
    ASSERT_TRUE(p.page->LoadFromBlock());
    EXPECT_FLOAT_EQ(p.page->GetInputFrequency(), 2.5f);
    // false stores as Back does, without the forward checks.
    ASSERT_TRUE(p.page->StoreToBlock(false)) << "Back stores whatever the content";
    p.ExpectStored("CLKIN_PERIOD=400.000 TESY_ONLY_CLKIN_VALUE=200 FIN_UNITS=NS");
    EXPECT_EQ(p.Attr("FOUT_UNITS"), "MHZ") << "a loaded design keeps its output units";

    // Not loaded, so the page applies the new-design defaults.
    SetupPage fresh("dcm", "t2a250-4", 1, true, false);
    fresh.Apply("FOUT_UNITS=NS TESY_ONLY_CLKIN_VALUE=8");
    ASSERT_TRUE(fresh.Next());
    EXPECT_EQ(fresh.Attr("FOUT_UNITS"), "MHZ") << "a new design's output units follow the input's";
    // The entered 8 is replaced by the default 100.
    EXPECT_EQ(fresh.Attr("TESY_ONLY_CLKIN_VALUE"), "100") << "the default setup starts at 100";

    // "0", "." and "abc" all read as frequency 0. The store still succeeds and writes period 0.000
    // rather than dividing by zero.
    for (const char* empty : {"0", ".", "abc"}) {
        SCOPED_TRACE(empty);
        SetupPage z("dcm", "t2a250-4");
        z.Set("TESY_ONLY_CLKIN_VALUE", empty);
        ASSERT_TRUE(z.page->LoadFromBlock());
        EXPECT_EQ(z.page->GetInputFrequency(), 0.0f);
        EXPECT_TRUE(z.page->StoreToBlock(false));
        EXPECT_EQ(z.Attr("CLKIN_PERIOD"), "0.000");
    }
}

TEST(GeneralSetupStore, PinsFollowTheSettings)
{
    // Pins switched on and off only by settings, never directly.
    const char* const dependent[] = {"PSEN", "PSINCDEC", "PSCLK", "PSDONE", "DADDR", "DI",
                                     "DWE",  "DEN",      "DCLK",  "DRDY",   "DO",    "CLKFB"};
    SetupPage p("dcm", "t5da1-1");
    // A variable shift brings the shift pins, the reconfiguration option brings the DRP pins and
    // DO, and CLKFX beside CLK0 makes the output type DLL_AND_FX.
    p.Apply("CLKOUT_PHASE_SHIFT=VARIABLE_POSITIVE TESY_ONLY_RECONFIG_PINS=TRUE +CLKFX");
    ASSERT_TRUE(p.Next()) << p.FirstError();
    for (const char* pin : dependent)
        EXPECT_TRUE(p.PinOn(pin)) << pin;
    EXPECT_TRUE(p.PinOn("CLKFX"));
    EXPECT_EQ(p.Attr("TSY_CLK_OUTPUT_TYPE"), "DLL_AND_FX");

    // The status box unticked, no shift, no loop.
    p.Apply("CLKOUT_PHASE_SHIFT=FIXED TESY_ONLY_RECONFIG_PINS=FALSE FB_SOURCE=NONE -CLK0 -DO");
    ASSERT_TRUE(p.Next()) << p.FirstError();
    for (const char* pin : dependent)
        EXPECT_FALSE(p.PinOn(pin)) << pin;
    EXPECT_FALSE(p.PinOn("CLK0"));
    // CLKFX alone leaves type FX, and no feedback source stores CLK_FEEDBACK NONE.
    p.ExpectStored("TSY_CLK_OUTPUT_TYPE=FX CLK_FEEDBACK=NONE");
}

TEST(GeneralSetupStore, TheFeedbackBufferFollowsTheLoop)
{
    SetupPage p("dcm", "t2a250-4");
    // The user's BUFGCE fills the first buffer slot of CLK0, with its own signal name.
    p.Apply("CLK0.TSY_CLKBUFTYPE1=BUFGCE CLK0.TSY_CLKBUF1_O_SIGNAME=fast_clk");
    ASSERT_TRUE(p.Next());
    // The feedback BUFG goes into the next free slot, 2, marked FEEDBACK_BUF.
    p.ExpectStored("CLK0.TSY_CLKBUFTYPE2=BUFG CLK0.TSY_CLKBUFTYPE2_NOEDIT=FEEDBACK_BUF");
    ASSERT_TRUE(p.Next()) << "a second Next adds no second feedback buffer";
    p.ExpectStored("CLK0.TSY_CLKBUFTYPE3=");

    // A 2X loop: the feedback buffer moves; the user's own buffer stays.
    p.Set("CLK_FEEDBACK", "2X");
    ASSERT_TRUE(p.Next());
    // The user's BUFGCE stays in slot 1 of CLK0, and slot 2 is emptied.
    p.ExpectStored("CLK2X.TSY_CLKBUFTYPE1=BUFG CLK2X.TSY_CLKBUFTYPE1_NOEDIT=FEEDBACK_BUF CLK0.TSY_CLKBUFTYPE1=BUFGCE "
                   "CLK0.TSY_CLKBUFTYPE2=");
    EXPECT_TRUE(p.PinOn("CLK2X"));

    // A feedback buffer ahead of the user's: the list closes up behind it.
    p.dcm->GetNamedPin("CLK0")->RemoveAllPropsWBase("TSY_CLKBUF");
    p.Apply("CLK0.TSY_CLKBUFTYPE1=BUFG CLK0.TSY_CLKBUFTYPE1_NOEDIT=FEEDBACK_BUF CLK0.TSY_CLKBUFTYPE2=BUFGMUX "
            "CLK0.TSY_CLKBUF2_O_SIGNAME=muxed CLK0.TSY_CLKBUFTYPE12=BUFG FB_SOURCE=EXTERNAL");
    ASSERT_TRUE(p.Next());
    // External feedback removes the feedback entry in slot 1. The user's BUFGMUX and its signal
    // name move from 2 to 1, and the BUFG moves from 12 to 11.
    p.ExpectStored("CLK0.TSY_CLKBUFTYPE1=BUFGMUX CLK0.TSY_CLKBUF1_O_SIGNAME=muxed CLK0.TSY_CLKBUFTYPE1_NOEDIT= "
                   "CLK0.TSY_CLKBUFTYPE11=BUFG CLK0.TSY_CLKBUFTYPE12=");
    p.ExpectStored("CLK2X.TSY_CLKBUFTYPE1="); // no loop, no feedback buffer
}

TEST(GeneralSetupStore, ResetLogicNeedsRstAndPmcdFollowsAvailability)
{
    // With RST off, reset logic is stored FALSE even though the block asked for it.
    SetupPage noRst("dcm", "t2a250-4");
    noRst.Apply("TESY_ONLY_RESET_LOGIC=TRUE -RST");
    ASSERT_TRUE(noRst.Next());
    EXPECT_EQ(noRst.Attr("TESY_ONLY_RESET_LOGIC"), "FALSE");

    // The second DCM of a cascade loads with reset logic off.
    SetupPage cascade("dcm_cascading", "t2a250-4", 2);
    cascade.Set("TESY_ONLY_RESET_LOGIC", "TRUE");
    ASSERT_TRUE(cascade.page->LoadFromBlock());
    EXPECT_FALSE(cascade.page->GetSettings().resetLogic);

    // An empty PMCD setting on t4a25-10 makes the PMCD available and is stored as NONE.
    SetupPage t4("dcm", "t4a25-10");
    t4.Set("TESY_ONLY_PMCD", "");
    ASSERT_TRUE(t4.Next());
    EXPECT_TRUE(t4.page->GetSettings().pmcdAvailable);
    EXPECT_EQ(t4.Attr("TESY_ONLY_PMCD"), "NONE");

    SetupPage t5("dcm", "t5da1-1");
    // Retargeting on t5da1-1 also makes the PMCD available, and loading marks the block with
    // T4TOT5.
    t5.d.Configure([](Tsy_WizContext& c) { c.retarget = true; });
    ASSERT_TRUE(t5.page->LoadFromBlock());
    EXPECT_TRUE(t5.page->GetSettings().pmcdAvailable);
    EXPECT_EQ(t5.Attr("TESY_ONLY_RETARGET"), "T4TOT5");
}

TEST(GeneralSetupStore, ASingleDcmDesignStartsFromItsDcmAlone)
{
    SetupPage p("dcm", "t5da1-1");
    // A stale signal and an active PMCD block that the single-DCM design does not use.
    Tsy_Signal* stale = p.d.Data().AddSignal("OLD_NET", false, "");
    Tsy_Block* pmcd = p.d.Data().GetPrimitiveBlock("PMCD");
    ASSERT_NE(pmcd, nullptr);
    pmcd->active = true;
    ASSERT_TRUE(p.Next());
    // Next deactivates both and leaves only the DCM active.
    EXPECT_FALSE(stale->IsActive());
    EXPECT_FALSE(pmcd->active);
    EXPECT_TRUE(p.dcm->active);
}

// ----------------------------------------------------------- batch runs

TEST(GeneralSetupBatch, EveryFamilyStoresTheDefaultSetup)
{
    // One part for each family. Every default run stores 100 MHz, a period of 1000/100 = 10.000
    // ns, 1X feedback and CLK0 on.
    for (const char* part : {"t2a40-4", "t2p7-5", "am3s200-4", "m3e100-4", "m3an50-4", "qrt4a60-10", "t5da1-1"}) {
        SCOPED_TRACE(part);
        GenerateRun r = Generate(std::string("--wizard dcm --part ") + part);
        ASSERT_EQ(r.result.status, 0) << r.result.err;
        EXPECT_EQ(r.DcmAttr("CLKIN_PERIOD"), "10.000");
        EXPECT_EQ(r.DcmAttr("TESY_ONLY_CLKIN_VALUE"), "100");
        EXPECT_EQ(r.DcmAttr("CLK_FEEDBACK"), "1X");
        EXPECT_TRUE(r.DcmPinOn("CLK0"));
    }
}

// The page tests hold the exact texts; a run must stop on the page's own
// message, said once, and write nothing.
TEST(GeneralSetupBatch, WrongInputsStopWithThePagesMessageAndWriteNothing)
{
    struct Case {
        const char* part;
        std::string args;
        const char* phrase;
    } cases[] = {
        {"t5da1-1", "--set dcm.TESY_ONLY_CLKIN_VALUE=700", "valid ranges.\nNote: High Frequency mode"},
        {"t2a250-4", "--set dcm.FB_SOURCE=NONE", "the feedback source cannot be None"},
        {"m3e100-4", "--pin dcm.CLK0=off --pin dcm.CLKFX=on", 
         "must be set to None.  Please adjust your selected output clocks or your Feedback Source setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.args);
        GenerateRun r = Generate(std::string("--wizard dcm --part ") + c.part + " " + c.args);
        EXPECT_EQ(r.result.status, 1) << r.result.err;
        // The phrase must follow the first "ERROR: ", and no second "ERROR: " may come after it.
        const size_t first = r.result.err.find("ERROR: ");
        ASSERT_NE(first, std::string::npos) << r.result.err;
        EXPECT_NE(r.result.err.find(c.phrase, first), std::string::npos) << r.result.err;
        EXPECT_EQ(r.result.err.find("ERROR: ", first + 1), std::string::npos) << "said once: " << r.result.err;
        // A refused run writes no output.
        EXPECT_FALSE(r.Written());
    }
    // The doubled-output range in periods, quoted from the speed data.
    SetupPage figures("dcm", "m3a200-4");
    // 5 ns is 200 MHz, doubled by CLK2X. The message quotes 1000 over the CLK2X low-range bounds,
    // with the minimum first.
    GenerateRun r = Generate("--wizard dcm --part m3a200-4 --set dcm.TESY_ONLY_CLKIN_VALUE=5 --set dcm.FIN_UNITS=NS "
                             "--pin dcm.CLK2X=on");
    EXPECT_EQ(r.result.status, 1);
    EXPECT_NE(r.result.err.find(StringBase::Printf("ERROR: The specified Input Clock Frequency has been determined to "
                                                   "fall within the Low Frequency mode.  The valid range for CLK2X and "
                                                   "CLK2X180 is %3.3f - %3.3f ns.  Please change your 'Input Clock "
                                                   "Frequency' so that when doubled, it will be within this range.\n",
                                                   1000.0 / figures.Speed("CLKOUT_FREQ_2X_LF_Min"),
                                                   1000.0 / figures.Speed("CLKOUT_FREQ_2X_LF_Max"))
                                    .str()),
              std::string::npos)
        << r.result.err;
}
