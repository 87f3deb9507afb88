// The four application pages on a real design database, without widgets:
// what each loads, the lists it offers per family, the notes it gives for a
// stored choice the family no longer allows, and what its Next leaves on the
// two DCMs and their outputs' buffer records. Then the netlists Finish builds
// for each page's choices on the family classes, with the pages run the way
// a batch run runs them, and batch runs of pendra itself.

#include "pages/apps/Tsy_BoardDeskewDlg.h"
#include "pages/apps/Tsy_CascadingDlg.h"
#include "pages/apps/Tsy_ClockFwdDlg.h"
#include "pages/apps/Tsy_ClockSwitchingDlg.h"
#include "support/BatchRun.h"
#include "support/NetlistView.h"
#include "wizard/Tsy_Vocabulary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A wizard of an application type on a catalogue part, its pages made.
template <typename Page>
struct Rig {
    // Builds the wizard for a keyword and part without any window. The optional context callback
    // runs between MarkLoaded and Instantiate, so template blocks and family capabilities it
    // changes are in place before the pages are made.
    Rig(const char* keyword, const char* part, const std::function<void(Tsy_WizContext&)>& context = {})
        : d(keyword, part)
    {
        d.MarkLoaded();
        if (context)
            d.Configure(context);
        d.Instantiate();
        // Clock forwarding sits at page index 1 and the others at index 0, as in the GUI rig.
        page = FindPage<Page>(d.Wizard(), std::is_same_v<Page, Tsy_ClockFwdDlg> ? 1 : 0);
        dcm1 = d.Wizard().GetActiveDCMBlk(1, false);
        // dcm2 stays null for single-DCM types. attr, on and records all accept a null block.
        if (!Tsy_DCMwiz::IsSingleDcmType(d.Wizard().GetWizType()))
            dcm2 = d.Wizard().GetActiveDCMBlk(2, false);
    }
    // Notes and errors are read from the design's message stream each time. Corrections made while
    // loading show up here.
    std::vector<std::string> Notes() { return Texts(d.Stream().Notes()); }
    std::vector<std::string> Errors() { return Texts(d.Stream().Errors()); }

    TestDesign d;
    Page* page = nullptr;
    Tsy_Block* dcm1 = nullptr;
    Tsy_Block* dcm2 = nullptr;
};

// A null block reads as "(no block)" instead of crashing. The missing DCM then appears in the
// failed expectation.
std::string attr(const Tsy_Block* b, const char* name)
{
    return b ? b->GetAttributeValue(name).str() : "(no block)";
}

// This is false for a missing block or a missing pin, and true only for a pin that is active.
bool on(const Tsy_Block* b, const char* pin)
{
    const Tsy_Pin* p = b ? b->GetNamedPin(pin) : nullptr;
    return p && p->IsActive();
}

// A pin's buffer records as "1=BUFG/FEEDBACK_BUF 2=BUFGMUX/DISABLED_BUF",
// with the multiplexer's other input after "I0:" or "I1:".
std::string records(const Tsy_Block* b, const char* pin)
{
    // A missing pin reads as "(no pin)". A pin with no records reads as "", which the tests use to
    // show an output is retired.
    const Tsy_Pin* p = b ? b->GetNamedPin(pin) : nullptr;
    if (!p)
        return "(no pin)";
    std::ostringstream out;
    // Slots 1 to 4 are read in order, and empty types are skipped. tellp tells whether anything is
    // written yet, so entries are joined by single spaces. For example, slots 1 and 2 give
    // "1=BUFG/FEEDBACK_BUF 2=BUFGMUX/DISABLED_BUF".
    for (int n = 1; n <= 4; ++n) {
        StringBase type = p->GetAttributeValue(StringBase::Printf("TSY_CLKBUFTYPE%d", n));
        if (type.IsEmpty())
            continue;
        out << (out.tellp() > 0 ? " " : "") << n << "=" << type.str() << "/"
            << p->GetAttributeValue(StringBase::Printf("TSY_CLKBUFTYPE%d_NOEDIT", n)).str();
    }
    // Character 12 of each attribute name is its digit, which picks the "I0:" or "I1:" prefix.
    // These parts always come after the buffer slots.
    for (const char* mux : {"TSY_CLKMUX_I0", "TSY_CLKMUX_I1"})
        if (!p->GetAttributeValue(mux).IsEmpty())
            out << " " << (mux[12] == '0' ? "I0:" : "I1:") << p->GetAttributeValue(mux).str();
    return out.str();
}

std::vector<std::string> items(const Tsy_StrArray& list)
{
    return Texts(list.Items());
}

} // namespace

// ------------------------------------------------------------------ cascading

TEST(CascadingPage, TheCascadingClockSetsBothDcmsPerFamily)
{
    // Each case pairs a part and a stored cascading clock with the feedback DCM 1 should get.
    // t4a15-10 keeps 1X even for CLK2X, while t5da1-1 and t2a40-4 follow the doubled clock with
    // 2X.
    struct Case {
        const char* part;
        const char* clock;
        const char* feedback;
    } cases[] = {
        {"t5da1-1", "CLK2X", "2X"}, {"t4a15-10", "CLK2X", "1X"}, {"t2a40-4", "CLK2X180", "2X"},
        {"t2a40-4", "CLKDV", "1X"}, {"m3e60-4", "CLK90", "1X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.clock);
        Rig<Tsy_CascadingDlg> r("dcm_cascading", c.part);
        // The clock is written straight to the block, as a loaded design would hold it.
        // ApplySilently then runs the page on it.
        r.dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK, c.clock);
        ASSERT_TRUE(r.page->ApplySilently());
        EXPECT_EQ(attr(r.dcm1, "CLK_FEEDBACK"), c.feedback);
        EXPECT_EQ(attr(r.dcm1, "FB_SOURCE"), "INTERNAL");
        EXPECT_EQ(attr(r.dcm1, "CLKIN_SRC_TYPE"), "EXTERNAL");
        // Whatever the clock, the cascading output becomes active and carries a single disabled
        // BUFG record.
        EXPECT_TRUE(on(r.dcm1, c.clock)) << "the cascading output is in use";
        EXPECT_EQ(records(r.dcm1, c.clock), "1=BUFG/DISABLED_BUF");
        // DCM 2 takes its input from inside the device and always uses 1X feedback.
        EXPECT_EQ(attr(r.dcm2, "CLKIN_SRC_TYPE"), "INTERNAL");
        EXPECT_EQ(attr(r.dcm2, "CLK_FEEDBACK"), "1X");
        for (const char* pin : {"RST", "LOCKED"})
            EXPECT_TRUE(on(r.dcm2, pin)) << pin;
        EXPECT_TRUE(on(r.dcm2, "STATUS") || on(r.dcm2, "DO")) << "STATUS, or DO where it is called so";
        // Every clock in these cases is allowed on its family, so no correction note is given.
        EXPECT_TRUE(r.Notes().empty());
    }
}

TEST(CascadingPage, TaldorTwoProNeverOffersDoubledClocksAndCorrectsAStoredOne)
{
    // t2p7-5 is a Taldor2P part, so its list lacks CLK2X and CLK2X180.
    Rig<Tsy_CascadingDlg> r("dcm_cascading", "t2p7-5");
    EXPECT_EQ(items(r.page->GetClockList()),
              (std::vector<std::string>{"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV"}));
    r.dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK, "CLK2X");
    // Loading a doubled clock on this family replaces it with CLKDV, gives exactly one note, and
    // writes CLKDV back to the block at load time, before any store.
    ASSERT_TRUE(r.page->LoadFromBlock());
    EXPECT_EQ(r.page->GetClock().str(), "CLKDV");
    EXPECT_EQ(r.Notes(), std::vector<std::string>{"CLK2X and CLK2X180 are not available for Taldor2P.  The cascading "
                                                  "clock is being changed to the default CLKDV."});
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_CASCADING_CLK"), "CLKDV");
}

TEST(CascadingPage, AnotherClockAtTheNextVisitRetiresTheEarlierOutput)
{
    // The same page stores twice, as a second visit would.
    Rig<Tsy_CascadingDlg> r("dcm_cascading", "t5da1-1");
    r.page->SetClock("CLKDV");
    ASSERT_TRUE(r.page->StoreToBlock());
    r.page->SetClock("CLK0");
    ASSERT_TRUE(r.page->StoreToBlock());
    // After the second store, the old CLKDV output is inactive and has no records. Its replacement
    // CLK0 has the single BUFG record, and the picture follows the new clock.
    EXPECT_FALSE(on(r.dcm1, "CLKDV"));
    EXPECT_EQ(records(r.dcm1, "CLKDV"), "");
    EXPECT_EQ(records(r.dcm1, "CLK0"), "1=BUFG/DISABLED_BUF");
    EXPECT_EQ(r.page->Dcm1Picture().str(), "cascadeDcm1Clk0");
}

// -------------------------------------------------------------- clock switching

TEST(ClockSwitchingPage, EachChoiceSetsFeedbackAndTheMultiplexerRecords)
{
    // Each case gives a part, the two switched clocks and DCM 1's expected feedback. It also gives
    // the expected records of DCM 1's CLK0, CLK2X and switched output, and whether CLK0 stays
    // active. An empty record string means no records. For example, t2a40-4 with CLKFX uses no
    // feedback, so CLK0 is unused and only CLKFX carries the BUFGMUX whose I1 names DCM 2's CLK0.
    struct Case {
        const char* part;
        const char* clock1;
        const char* clock2;
        const char* fb1;
        // Records of DCM 1's CLK0, CLK2X and switched output.
        const char* clk0;
        const char* clk2x;
        const char* switched;
        bool clk0On;
    } cases[] = {
        // No feedback and no phase shift for the synthesizer's outputs.
        {"t2a40-4", "CLKFX", "CLK0", "NONE", "", "", "1=BUFGMUX/DISABLED_BUF I1:CLK0 From INST2", false},
        {"t2a40-4", "CLK0", "CLK90", "1X", "1=BUFG/FEEDBACK_BUF 2=BUFGMUX/DISABLED_BUF I1:CLK90 From INST2", "",
         "1=BUFG/FEEDBACK_BUF 2=BUFGMUX/DISABLED_BUF I1:CLK90 From INST2", true},
        {"t2a40-4", "CLK2X", "CLK0", "2X", "", "1=BUFG/FEEDBACK_BUF 2=BUFGMUX/DISABLED_BUF I1:CLK0 From INST2",
         "1=BUFG/FEEDBACK_BUF 2=BUFGMUX/DISABLED_BUF I1:CLK0 From INST2", false},
        // Feedback only 1X: CLK0 keeps the loop, the multiplexer is CLK2X's
        // first buffer.
        {"t4a15-10", "CLK2X", "CLK0", "1X", "1=BUFG/FEEDBACK_BUF", "1=BUFGCTRL/DISABLED_BUF I1:CLK0 From INST2",
         "1=BUFGCTRL/DISABLED_BUF I1:CLK0 From INST2", true},
        {"t5da1-1", "CLKDV", "CLKFX180", "1X", "1=BUFG/FEEDBACK_BUF", "",
         "1=BUFGCTRL/DISABLED_BUF I1:CLKFX180 From INST2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.clock1 + " " + c.clock2);
        Rig<Tsy_ClockSwitchingDlg> r("dcm_clkswitch", c.part);
        r.page->SetClock(1, c.clock1);
        r.page->SetClock(2, c.clock2);
        ASSERT_TRUE(r.page->StoreToBlock());
        EXPECT_EQ(attr(r.dcm1, "CLK_FEEDBACK"), c.fb1);
        // FB_SOURCE is NONE exactly when feedback is NONE, and INTERNAL otherwise.
        EXPECT_EQ(attr(r.dcm1, "FB_SOURCE"), std::string(c.fb1) == "NONE" ? "NONE" : "INTERNAL");
        EXPECT_EQ(records(r.dcm1, "CLK0"), c.clk0);
        EXPECT_EQ(records(r.dcm1, "CLK2X"), c.clk2x);
        // The records of the switched output, whatever its name, always end with I1 naming DCM 2's
        // clock and INST2.
        EXPECT_EQ(records(r.dcm1, c.clock1), c.switched);
        EXPECT_EQ(on(r.dcm1, "CLK0"), c.clk0On);
        EXPECT_TRUE(on(r.dcm1, c.clock1));
        EXPECT_EQ(attr(r.dcm1, "USE_BUFG"), "USE_GRID");
        if (std::string(c.fb1) == "NONE") {
            // Joining the two attributes checks both at once: CLKOUT_PHASE_SHIFT NONE and
            // PHASE_SHIFT 0 give "NONE0".
            EXPECT_EQ(attr(r.dcm1, "CLKOUT_PHASE_SHIFT") + attr(r.dcm1, "PHASE_SHIFT"), "NONE0");
        }
    }
}

// DCM 2's switched output is the multiplexer's other side. Its records name DCM 1's clock after
// I0, where DCM 1's name DCM 2's after I1.
TEST(ClockSwitchingPage, TheSecondDcmNamesTheFirstAsItsOtherInput)
{
    Rig<Tsy_ClockSwitchingDlg> r("dcm_clkswitch", "t2a40-4");
    r.page->SetClock(1, "CLKFX");
    r.page->SetClock(2, "CLK0");
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_EQ(attr(r.dcm2, "CLK_FEEDBACK"), "1X");
    EXPECT_EQ(records(r.dcm2, "CLK0"), "1=BUFG/FEEDBACK_BUF 2=BUFGMUX/DISABLED_BUF I0:CLKFX From INST1");
}

TEST(ClockSwitchingPage, AnotherClockAtTheNextVisitRetiresTheEarlierOutput)
{
    // Two stores from the same page, with DCM 1's clock changed between them.
    Rig<Tsy_ClockSwitchingDlg> r("dcm_clkswitch", "t2a40-4");
    r.page->SetClock(1, "CLK90");
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_TRUE(on(r.dcm1, "CLK90"));
    r.page->SetClock(1, "CLK180");
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_FALSE(on(r.dcm1, "CLK90"));
    EXPECT_EQ(records(r.dcm1, "CLK90"), "");
    // DCM 2 was never set here, so the multiplexer input recorded on CLK180 reads CLK0 from INST2.
    EXPECT_EQ(records(r.dcm1, "CLK180"), "1=BUFGMUX/DISABLED_BUF I1:CLK0 From INST2");
}

TEST(ClockSwitchingPage, ListsFollowTheFamily)
{
    // qt2p20-5 offers seven clocks and no doubled ones. A stored CLK2X180 on DCM 2 loads back as
    // CLK0 with one note.
    Rig<Tsy_ClockSwitchingDlg> pro("dcm_clkswitch", "qt2p20-5");
    EXPECT_EQ(items(pro.page->GetClockList()),
              (std::vector<std::string>{"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV", "CLKFX", "CLKFX180"}));
    pro.dcm2->SetAttributeValue(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK, "CLK2X180");
    ASSERT_TRUE(pro.page->LoadFromBlock());
    EXPECT_EQ(pro.page->GetClock(2).str(), "CLK0");
    EXPECT_EQ(pro.Notes().size(), 1u);
    // t5da1-1 offers nine clocks. The picture of the multiplexer differs between the two families:
    // BUFGCTRL on one and BUFGMUX on the other.
    Rig<Tsy_ClockSwitchingDlg> t5("dcm_clkswitch", "t5da1-1");
    EXPECT_EQ(t5.page->GetClockList().GetSize(), 9);
    EXPECT_EQ(t5.page->MuxPicture().str(), "clkswitchBufgctrl");
    EXPECT_EQ(pro.page->MuxPicture().str(), "clkswitchBufgmux");
}

TEST(ClockSwitchingPage, ADcmWithNothingToSwitchIsRefused)
{
    // The callback adds a DCM_BASE template and turns the DCM primitive off in favour of DCM_BASE
    // before the pages are made. DCM 1 is then a block with no clock the page can switch.
    Rig<Tsy_ClockSwitchingDlg> r("dcm_clkswitch", "t2a40-4", [](Tsy_WizContext& c) {
        c.data->AddTemplateBlock("DCM_BASE");
        SetFamilyCapability(c, "dcm_primitive=DCM", false);
        SetFamilyCapability(c, "dcm_primitive=DCM_BASE", true);
    });
    ASSERT_NE(r.dcm1, nullptr);
    EXPECT_TRUE(r.page->GetClockList().IsEmpty());
    // With an empty list the page refuses to apply. It gives exactly one error naming INST1 and
    // leaves CLK0 without multiplexer records.
    EXPECT_FALSE(r.page->ApplySilently());
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_NE(r.Errors()[0].find("No switching clock is selected for DCM INST1"), std::string::npos);
    EXPECT_EQ(records(r.dcm1, "CLK0"), "") << "no empty multiplexer input was stored";
}

// ---------------------------------------------------------------- board deskew

TEST(BoardDeskewPage, OfddrChoicesMarkTheForwardedOutputs)
{
    // t2a40-4 is an OFDDR family. Its register list ends with None, and the page uses OFDDR
    // choices rather than ODDR.
    Rig<Tsy_BoardDeskewDlg> r("dcm_bddeskew", "t2a40-4");
    ASSERT_FALSE(r.page->IsOddrVariant());
    EXPECT_EQ(items(r.page->GetFlipFlopList()),
              (std::vector<std::string>{"OFDDRCPE", "OFDDRRSE", "OFDDRTCPE", "OFDDRTRSE", "None"}));
    r.page->SetClock(Tsy_BoardDeskewDlg::ClockCLK2X);
    r.page->SetFlipFlop("OFDDRRSE");
    r.page->SetFeedback(Tsy_BoardDeskewDlg::Feedback2X);
    // CLK2X with OFDDRRSE and 2X feedback stores the doubled pair as C0 and C1, each with a
    // disabled BUFG record. DCM 1's feedback comes back from outside, while DCM 2's stays internal
    // at 2X.
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_C0") + " " + attr(r.dcm1, "TESY_ONLY_DDR_C1"), "CLK2X CLK2X180");
    EXPECT_EQ(attr(r.dcm1, "CLK_FEEDBACK") + " " + attr(r.dcm1, "FB_SOURCE"), "2X EXTERNAL");
    EXPECT_EQ(records(r.dcm1, "CLK2X"), "1=BUFG/DISABLED_BUF");
    EXPECT_EQ(records(r.dcm1, "CLK2X180"), "1=BUFG/DISABLED_BUF");
    EXPECT_EQ(attr(r.dcm2, "CLK_FEEDBACK") + " " + attr(r.dcm2, "CLKIN_SRC_TYPE"), "2X INTERNAL");
    EXPECT_EQ(r.page->Dcm1Picture().str() + " " + r.page->FlipFlopPicture().str() + " " + r.page->Dcm2Picture().str(),
              "bddskDcm1Clk2xNoInv ofddrrseNoInvert bddskDcm2Clk2x");

    // Back to CLK0 with local inversion: the doubled outputs leave.
    r.page->SetClock(Tsy_BoardDeskewDlg::ClockCLK0);
    r.page->SetSecondPhase(Tsy_BoardDeskewDlg::PhaseInversion);
    ASSERT_TRUE(r.page->StoreToBlock());
    for (const char* pin : {"CLK2X", "CLK2X180"}) {
        EXPECT_FALSE(on(r.dcm1, pin)) << pin;
        EXPECT_EQ(records(r.dcm1, pin), "") << pin;
    }
    // Local inversion means C1 is not a DCM output. CLK180 therefore stays off along with the
    // doubled pair, and C1 is stored as INVERSION.
    EXPECT_FALSE(on(r.dcm1, "CLK180"));
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_C1"), "INVERSION");
}

TEST(BoardDeskewPage, NoFlipFlopForwardsThroughAnOutputBuffer)
{
    // With None stored on m3s50-4, applying gives CLK0 an output-buffer record instead of a BUFG.
    // The second phase is switched to inversion.
    Rig<Tsy_BoardDeskewDlg> r("dcm_bddeskew", "m3s50-4");
    r.dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_FLIPFLOP, "None");
    ASSERT_TRUE(r.page->ApplySilently());
    EXPECT_EQ(records(r.dcm1, "CLK0"), "1=OBUF/DISABLED_BUF");
    EXPECT_EQ(r.page->GetSecondPhase(), Tsy_BoardDeskewDlg::PhaseInversion);
    EXPECT_EQ(r.page->FlipFlopPicture().str(), "ofddrNone");
}

TEST(BoardDeskewPage, FamiliesWithoutTwoXFeedbackCorrectStoredChoices)
{
    // On t2p7-5 a stored 2X feedback on DCM 2 and a stored CLK2X as C0 are both corrected. Each
    // gives its own note, so there are two.
    Rig<Tsy_BoardDeskewDlg> r("dcm_bddeskew", "t2p7-5");
    EXPECT_FALSE(r.page->Is2XAllowed());
    r.dcm2->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "2X");
    r.dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C0, "CLK2X");
    ASSERT_TRUE(r.page->ApplySilently());
    EXPECT_TRUE(Contains(r.Notes(), "The Feedback Value for DCM INST2 was previously set to 2X, but 2X is not "
                                    "allowed.  The wizard will change this to use 1X."));
    EXPECT_EQ(r.Notes().size(), 2u) << "and one for the forwarded CLK2X";
    EXPECT_EQ(attr(r.dcm2, "CLK_FEEDBACK"), "1X");
    // DCM 1 ends on CLK0 with 1X feedback. CLK2X stays inactive and has no records.
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_C0") + " " + attr(r.dcm1, "CLK_FEEDBACK"), "CLK0 1X");
    EXPECT_FALSE(on(r.dcm1, "CLK2X"));
    EXPECT_EQ(records(r.dcm1, "CLK2X"), "") << "no 2X marks on CLK2X";
    EXPECT_EQ(r.page->GetInst2Note().str(), "Internal feedback will be set to 1X.");
}

TEST(BoardDeskewPage, OddrFamiliesStoreTheRegisterAndItsOptions)
{
    // t5da1-1 uses the ODDR register. The options start from their defaults, with init and
    // same-edge set here.
    Rig<Tsy_BoardDeskewDlg> r("dcm_bddeskew", "t5da1-1");
    ASSERT_TRUE(r.page->IsOddrVariant());
    Tsy_BoardDeskewDlg::OddrOptions o;
    o.init1 = true;
    o.sameEdge = true;
    r.page->SetOddr(o);
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_FLIPFLOP") + " " + attr(r.dcm1, "TESY_ONLY_DDR_CLK"), "ODDR CLK0");
    // The reset type was not set and is stored as ASYNCHRONOUS. CLK0 is forwarded through the
    // register with a disabled BUFG record.
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_INIT") + " " + attr(r.dcm1, "TESY_ONLY_DDR_EDGEMODE") + " " +
                  attr(r.dcm1, "TESY_ONLY_DDR_RESETTYPE"),
              "1 SAME ASYNCHRONOUS");
    EXPECT_TRUE(on(r.dcm1, "CLK0"));
    EXPECT_EQ(records(r.dcm1, "CLK0"), "1=BUFG/DISABLED_BUF");
    // Turning the register off stores None. CLK0's record changes to an output buffer.
    o.use = false;
    r.page->SetOddr(o);
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_FLIPFLOP"), "None");
    EXPECT_EQ(records(r.dcm1, "CLK0"), "1=OBUF/DISABLED_BUF");
}

// ------------------------------------------------------------- clock forwarding

TEST(ClockForwardingPage, DdrModeStoresTheClocksAndLoadsThemBack)
{
    // The doubled pair as C0 and C1 is stored, each with a disabled BUFG record.
    Rig<Tsy_ClockFwdDlg> r("dcm_clkfwd", "t2a40-4");
    r.page->SetC0(Tsy_ClockFwdDlg::C0CLK2X);
    r.page->SetC1(Tsy_ClockFwdDlg::C1Partner);
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_C0") + " " + attr(r.dcm1, "TESY_ONLY_DDR_C1"), "CLK2X CLK2X180");
    EXPECT_EQ(records(r.dcm1, "CLK2X") + " + " + records(r.dcm1, "CLK2X180"),
              "1=BUFG/DISABLED_BUF + 1=BUFG/DISABLED_BUF");
    // A new page object on the same wizard and index reads only what the blocks hold. It proves
    // the choices survive a round trip through the attributes.
    Tsy_ClockFwdDlg again(&r.d.Wizard(), 1);
    ASSERT_TRUE(again.LoadFromBlock());
    EXPECT_EQ(again.GetC0(), Tsy_ClockFwdDlg::C0CLK2X);
    EXPECT_EQ(again.GetC1(), Tsy_ClockFwdDlg::C1Partner);
}

TEST(ClockForwardingPage, NoFlipFlopUsesInversionAndAnOutputBuffer)
{
    Rig<Tsy_ClockFwdDlg> r("dcm_clkfwd", "m3e60-4");
    // Choosing no flip-flop sets C1 to inversion and retitles the C0 group at once, before any
    // store.
    r.page->SetFlipFlop("None");
    EXPECT_EQ(r.page->GetC1(), Tsy_ClockFwdDlg::C1Inversion);
    EXPECT_EQ(r.page->GetC0GroupTitle().str(), "Select feedback clock output");
    ASSERT_TRUE(r.page->StoreToBlock());
    // The forwarded CLK0 leaves through an output buffer. CLK180 gets no records, since inversion
    // needs no partner output.
    EXPECT_EQ(records(r.dcm1, "CLK0"), "1=OBUF/DISABLED_BUF");
    EXPECT_EQ(records(r.dcm1, "CLK180"), "");
}

TEST(ClockForwardingPage, ChangingTheClocksRetiresTheEarlierOutputs)
{
    Rig<Tsy_ClockFwdDlg> r("dcm_clkfwd", "t2a40-4");
    // The first store uses the page's starting choices. The signal name is then set on CLK0 to see
    // what a change of C0 does to it.
    ASSERT_TRUE(r.page->StoreToBlock());
    r.dcm1->GetNamedPin("CLK0")->SetSigName("MY_CLK0");
    r.page->SetC0(Tsy_ClockFwdDlg::C0CLKFX);
    // Moving C0 to CLKFX clears CLK0's signal name and turns off CLK0 and CLK180. It makes the
    // CLKFX pair active.
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_EQ(r.dcm1->GetNamedPin("CLK0")->GetSigName().str(), "");
    EXPECT_FALSE(on(r.dcm1, "CLK0"));
    EXPECT_FALSE(on(r.dcm1, "CLK180"));
    EXPECT_TRUE(on(r.dcm1, "CLKFX") && on(r.dcm1, "CLKFX180"));
    // Only C1 changes: the partner leaves.
    r.page->SetC1(Tsy_ClockFwdDlg::C1Inversion);
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_FALSE(on(r.dcm1, "CLKFX180"));
    EXPECT_EQ(records(r.dcm1, "CLKFX180"), "");
    // The pictures now show CLKFX with inversion and the OFDDRCPE register inverted.
    EXPECT_EQ(r.page->DcmPicture().str() + " " + r.page->RegisterPicture().str(), "clkfwdDcmClkFxInv ofddrcpeInvert");
}

TEST(ClockForwardingPage, OddrModeForwardsTheChosenClock)
{
    // t4a15-10 forwards in ODDR mode, so the list has only ODDR and None.
    Rig<Tsy_ClockFwdDlg> r("dcm_clkfwd", "t4a15-10");
    ASSERT_TRUE(r.page->IsOddrMode());
    EXPECT_EQ(items(r.page->GetFlipFlopList()), (std::vector<std::string>{"ODDR", "None"}));
    r.page->SetForwardedClock("CLK90");
    Tsy_ClockFwdDlg::OddrOptions o;
    o.use = false;
    r.page->SetOddr(o);
    // With the register off, the forwarded CLK90 is still made active and goes out through an
    // output buffer.
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_FLIPFLOP") + " " + attr(r.dcm1, "TESY_ONLY_DDR_CLK"), "None CLK90");
    EXPECT_TRUE(on(r.dcm1, "CLK90")) << "the forwarded output is made active";
    EXPECT_EQ(records(r.dcm1, "CLK90"), "1=OBUF/DISABLED_BUF");
    // Forwarding another clock retires CLK90 completely: it becomes inactive and loses its
    // records.
    r.page->SetForwardedClock("CLKDV");
    ASSERT_TRUE(r.page->StoreToBlock());
    EXPECT_FALSE(on(r.dcm1, "CLK90"));
    EXPECT_EQ(records(r.dcm1, "CLK90"), "");
}

TEST(ClockForwardingPage, TaldorTwoProCorrectsAStoredDoubledC0)
{
    // CLK2X is not an allowed C0 here. A stored one is set back to CLK0 with a single note.
    Rig<Tsy_ClockFwdDlg> r("dcm_clkfwd", "t2p7-5");
    EXPECT_FALSE(r.page->IsC0Allowed(Tsy_ClockFwdDlg::C0CLK2X));
    r.dcm1->SetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C0, "CLK2X");
    ASSERT_TRUE(r.page->ApplySilently());
    EXPECT_EQ(attr(r.dcm1, "TESY_ONLY_DDR_C0"), "CLK0");
    EXPECT_EQ(r.Notes().size(), 1u);
}

// ----------------------------------------------------------------- netlists

namespace {

// A two-block design as a batch run makes it: the settings on the DCMs, every
// page applied silently in order, then Finish.
struct NetCase {
    // This is the name the case is printed and listed under.
    const char* name;
    const char* keyword;
    const char* part;
    std::vector<std::pair<std::string, std::string>> settings; // "dcm1.ATTR" or "dcm2.ATTR" = value
    // "BLOCK.PIN=NET" connections, or "BLOCK:TYPE" blocks, that must hold.
    std::vector<std::string> expected;
};

// gtest prints a case by its name alone in failure messages.
void PrintTo(const NetCase& c, std::ostream* out)
{
    *out << c.name;
}

class AppNetlist : public ::testing::TestWithParam<NetCase> {};

} // namespace

// Builds the design, writes the settings onto the DCMs, then applies every page silently in slot
// order. It runs Finish and checks the netlist against the expected connections and blocks.
TEST_P(AppNetlist, FollowsThePageChoices)
{
    const NetCase& c = GetParam();
    TestDesign d(c.keyword, c.part);
    // As in pendra, any setting makes the run a loaded design.
    if (!c.settings.empty())
        d.MarkLoaded();
    d.Instantiate();
    // Each target is "dcm1.NAME" or "dcm2.NAME". Character 3 picks the DCM, and everything from
    // character 5 on is the attribute name.
    for (const auto& [target, value] : c.settings) {
        Tsy_Block* dcm = d.Wizard().GetActiveDCMBlk(target[3] == '2' ? 2 : 1, false);
        ASSERT_NE(dcm, nullptr);
        dcm->SetAttributeValue(target.substr(5), value);
    }
    // Pages are applied from slot 0 until the first empty slot or kPageSlots. A page that refuses
    // to apply stops the case, and its errors are printed.
    for (int i = 0; i < Tsy_WizMain::kPageSlots && d.Wizard().GetPage(i); ++i)
        ASSERT_TRUE(d.Wizard().GetPage(i)->ApplySilently()) << "page " << i << ": "
                                                            << ::testing::PrintToString(Texts(d.Stream().Errors()));
    // Finish must return 0 before the netlist is read.
    ASSERT_EQ(d.Wizard().Finish(), 0);
    NetlistView n(d.Data());
    const std::vector<std::string> blocks = n.Blocks();
    for (const std::string& e : c.expected) {
        const size_t eq = e.find('=');
        // An entry with no '=' is a "BLOCK:TYPE" that must be among the blocks.
        if (eq == std::string::npos) {
            EXPECT_TRUE(Contains(blocks, e)) << e << " in " << ::testing::PrintToString(blocks);
            continue;
        }
        const std::string where = e.substr(0, eq);
        // The left side is split at its last dot into the block and the pin. The net found there
        // must equal the text after '='.
        const size_t dot = where.rfind('.');
        EXPECT_EQ(n.On(where.substr(0, dot), where.substr(dot + 1)), e.substr(eq + 1)) << where;
    }
    // This counts the DDR registers. Forwarding and deskew must make exactly one, unless CLK0
    // leaves through an OBUF (none chosen), when they make zero; switching and cascading make
    // zero. For example, fwd_none has CLK0_OBUF_INST:OBUF, so it needs 0.
    EXPECT_EQ(n.Count("OFDDRCPE") + n.Count("OFDDRRSE") + n.Count("OFDDRTCPE") + n.Count("OFDDRTRSE") + n.Count("ODDR"),
              c.keyword == std::string("dcm_clkfwd") || c.keyword == std::string("dcm_bddeskew")
                  ? (Contains(blocks, "CLK0_OBUF_INST:OBUF") || Contains(blocks, "U1_CLK0_OBUF_INST:OBUF") ? 0 : 1)
                  : 0);
}

// Cases with empty settings run on the pages' defaults as an unloaded design. fwd_ofddrcpe_partner
// and deskew_ofddr therefore show OFDDRCPE is what an untouched page gives. The lambda makes each
// case's name its test name.
INSTANTIATE_TEST_SUITE_P(
    Choices, AppNetlist,
    ::testing::Values(
        // Forwarding: each register kind of each family class.
        NetCase{"fwd_ofddrcpe_partner", "dcm_clkfwd", "t2a40-4", {},
                {"OFDDRCPE_INST:OFDDRCPE", "OFDDRCPE_INST.C0=C0_IN", "OFDDRCPE_INST.PRE=PRE_IN",
                 "OFDDRCPE_INST.Q=DDR_CLK0_OUT", "DCM_INST.CLKFB=C0_IN", "CLK180_BUFG_INST:BUFG"}},
        NetCase{"fwd_ofddrrse_inversion", "dcm_clkfwd", "m3s50-4",
                {{"dcm1.TESY_ONLY_DDR_FLIPFLOP", "OFDDRRSE"}, {"dcm1.TESY_ONLY_DDR_C1", "INVERSION"}},
                {"OFDDRRSE_INST:OFDDRRSE", "INV_INST:INV", "OFDDRRSE_INST.C1=CLK0_INV_IN", "OFDDRRSE_INST.S=S_IN"}},
        NetCase{"fwd_ofddrtcpe_clkfx", "dcm_clkfwd", "m3e60-4",
                {{"dcm1.TESY_ONLY_DDR_FLIPFLOP", "OFDDRTCPE"}, {"dcm1.TESY_ONLY_DDR_C0", "CLKFX"}},
                {"OFDDRTCPE_INST:OFDDRTCPE", "OFDDRTCPE_INST.T=T_IN", "OFDDRTCPE_INST.O=DDR_CLKFX_OUT",
                 "CLKFX180_BUFG_INST:BUFG"}},
        NetCase{"fwd_ofddrtrse", "dcm_clkfwd", "t2p7-5", {{"dcm1.TESY_ONLY_DDR_FLIPFLOP", "OFDDRTRSE"}},
                {"OFDDRTRSE_INST:OFDDRTRSE", "OFDDRTRSE_INST.R=R_IN", "OFDDRTRSE_INST.O=DDR_CLK0_OUT"}},
        // The feedback keeps its buffer, whose clock is the port CLK0_OUT;
        // the forwarded copy leaves through the output buffer.
        NetCase{"fwd_none", "dcm_clkfwd", "t2a40-4", {{"dcm1.TESY_ONLY_DDR_FLIPFLOP", "None"}},
                {"CLK0_OBUF_INST:OBUF", "CLK0_OBUF_INST.O=CLK0_OUT1", "CLK0_BUFG_INST:BUFG", "DCM_INST.CLKFB=CLKFB_IN"}},
        NetCase{"fwd_oddr_same_edge", "dcm_clkfwd", "t5da1-1", {{"dcm1.TESY_ONLY_DDR_EDGEMODE", "SAME"}},
                {"ODDR_INST:ODDR", "ODDR_INST.D1=VCC", "ODDR_INST.D2=GND", "ODDR_INST.Q=DDR_CLK0_OUT"}},
        NetCase{"fwd_oddr_clk90", "dcm_clkfwd", "t4a15-10", {{"dcm1.TESY_ONLY_DDR_CLK", "CLK90"}},
                {"ODDR_INST:ODDR", "ODDR_INST.Q=DDR_CLK90_OUT", "CLK0_BUFG_INST:BUFG"}},
        // Board deskew: the first DCM's feedback comes back from the board.
        NetCase{"deskew_ofddr", "dcm_bddeskew", "t2a40-4", {},
                {"U1_CLKFB_IBUFG_INST:IBUFG", "DCM_INST1.CLKFB=U1_CLKFB_IBUFG", "DCM_INST2.CLKIN=U1_CLKIN_IBUFG",
                 "OFDDRCPE_INST:OFDDRCPE", "DCM_INST2.CLKFB=U2_CLKFB_IN"}},
        NetCase{"deskew_none", "dcm_bddeskew", "m3a50-4", {{"dcm1.TESY_ONLY_DDR_FLIPFLOP", "None"}},
                {"U1_CLK0_OBUF_INST:OBUF", "DCM_SP_INST1.CLKFB=U1_CLKFB_IBUFG"}},
        NetCase{"deskew_oddr", "dcm_bddeskew", "t5da1-1", {},
                {"ODDR_INST:ODDR", "DCM_ADV_INST1.CLKFB=U1_CLKFB_IBUFG", "DCM_ADV_INST2.CLKIN=U1_CLKIN_IBUFG"}},
        // Switching: the family's multiplexer between the two DCMs.
        NetCase{"switch_bufgmux", "dcm_clkswitch", "t2a40-4", {{"dcm2.TESY_ONLY_DCM_SWITCHING_CLK", "CLKDV"}},
                {"BUFGMUX_INST:BUFGMUX", "BUFGMUX_INST.I0=U1_CLK0_BUF", "BUFGMUX_INST.I1=U2_CLKDV_BUF",
                 "BUFGMUX_INST.S=U1_U2_SELECT_IN", "BUFGMUX_INST.O=U1_U2_CLK_OUT", "DCM_INST1.CLKFB=U1_CLKFB_IN"}},
        NetCase{"switch_bufgctrl_clk2x", "dcm_clkswitch", "t4a15-10", {{"dcm1.TESY_ONLY_DCM_SWITCHING_CLK", "CLK2X"}},
                {"BUFGMUX_INST:BUFGCTRL", "BUFGMUX_INST.I0=U1_CLK2X_BUF", "BUFGMUX_INST.S0=U1_U2_S0_IN",
                 "DCM_ADV_INST1.CLKFB=U1_CLKFB_IN", "U1_CLK0_BUFG_INST.I=U1_CLK0_BUF"}},
        NetCase{"switch_fx", "dcm_clkswitch", "m3e60-4", {{"dcm1.TESY_ONLY_DCM_SWITCHING_CLK", "CLKFX"}},
                {"BUFGMUX_INST:BUFGMUX", "BUFGMUX_INST.I0=U1_CLKFX_BUF", "DCM_SP_INST1.CLKFB=GND"}},
        // Cascading: DCM 1's clock drives DCM 2 through a global buffer.
        NetCase{"cascade_clkdv", "dcm_cascading", "t2a40-4", {},
                {"U1_CLKDV_BUFG_INST:BUFG", "DCM_INST2.CLKIN=U2_CLKIN_IN", "U1_CLKDV_BUFG_INST.O=U2_CLKIN_IN",
                 "DCM_INST1.CLKFB=U1_CLKFB_IN"}},
        NetCase{"cascade_clk0_closes_the_loop", "dcm_cascading", "t5da1-1",
                {{"dcm1.TESY_ONLY_CASCADING_CLK", "CLK0"}},
                {"U1_CLK0_BUFG_INST:BUFG", "DCM_ADV_INST1.CLKFB=U2_CLKIN_IN", "DCM_ADV_INST2.CLKIN=U2_CLKIN_IN"}}),
    [](const ::testing::TestParamInfo<NetCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- batch runs

TEST(ApplicationBatch, EveryPageStoreReachesTheDesign)
{
    // The cascading output carries its disabled-buffer mark, so Clock
    // Buffers adds no second global buffer on it.
    GenerateRun cascade = Generate("--wizard dcm_cascading --part t2a40-4");
    // A batch run of the cascading wizard must write its output. On failure its error and normal
    // output are shown.
    ASSERT_TRUE(cascade.Written()) << cascade.result.err << cascade.result.out;
    EXPECT_EQ(cascade.DcmAttr("TESY_ONLY_CASCADING_CLK"), "CLKDV");
    EXPECT_EQ(cascade.DcmPinRecords("CLKDV"),
              (Records{{"TSY_CLKBUFTYPE1", "BUFG"}, {"TSY_CLKBUFTYPE1_NOEDIT", "DISABLED_BUF"}}));
    // The CLKDV output is active and carries exactly one BUFG record with its disabled mark.
    EXPECT_TRUE(cascade.DcmPinOn("CLKDV"));

    // Forwarding takes its flip-flop from the design in batch runs.
    GenerateRun fwd = Generate("--wizard dcm_clkfwd --part t2a40-4 --set dcm.TESY_ONLY_DDR_FLIPFLOP=OFDDRTRSE");
    ASSERT_TRUE(fwd.Written()) << fwd.result.err << fwd.result.out;
    // The written design is read as text. The flip-flop set on the command line must appear as the
    // OFDDRTRSE_INST instance.
    const std::string tsw = fwd.design.dump();
    EXPECT_NE(tsw.find("\"OFDDRTRSE_INST\""), std::string::npos);
    // No instance may be named by the suffix "_INST" with nothing in front of it.
    EXPECT_EQ(tsw.find("\"_INST\""), std::string::npos);
}
