// The Clock Frequency Synthesizer page in a wizard window under Qt's
// offscreen platform: entries typed and buttons clicked as a user does, and
// what the form then shows. With PENDRA_SCREENSHOT_DIR set, the window is
// also saved as pictures for a person to look at.

#include "pages/dcm/Tsy_JitterDlg.h"
#include "pages/dcm/Tsy_JitterDlgGui.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"
#include "wizard/Tsy_Vocabulary.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A wizard window holding the synthesizer page of a design whose DCM runs at
// 100 MHz with both output groups, as General Setup leaves it.
class Rig {
public:
    Rig(const char* part, const std::function<void(Tsy_Block&)>& setup, const char* keyword = "dcm", int inst = 1)
        : d(keyword, part, false)
    {
        // Marked loaded before Instantiate, and every attribute below is set before the window
        // exists, so the page reads them when it first loads.
        d.MarkLoaded();
        d.Instantiate();
        dcm = d.Wizard().GetActiveDCMBlk(inst, false);
        dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_VALUE, "100");
        dcm->SetAttributeValue(Tsy_Attr::TSY_CLK_OUTPUT_TYPE, "DLL_AND_FX");
        dcm->SetAttributeValue(Tsy_Attr::TESY_ONLY_VALID_DFS_MODE, "BOTH");
        // An empty std::function would throw bad_function_call if called, so the optional setup is
        // tested first; it runs after the defaults and can override them.
        if (setup)
            setup(*dcm);
        // Built last, so the page's first load sees the final block; the entry test shows that
        // loading already calculates M and D.
        w = std::make_unique<PageWindow>(FindPage<Tsy_JitterDlg>(d.Wizard(), inst));
        gui = w->gui;
    }

    // Edit and Button return null when no widget has that object name; EditText below dereferences
    // the result unchecked, so it is only for entries known to exist.
    QLineEdit* Edit(const char* name) { return Named<QLineEdit>(gui->pageWidget(), name); }
    QAbstractButton* Button(const char* name) { return Named<QAbstractButton>(gui->pageWidget(), name); }
    // Returns "(missing)" for an absent label, so a missing widget fails the comparison instead of
    // dereferencing null.
    std::string Label(const char* name)
    {
        QLabel* l = Named<QLabel>(gui->pageWidget(), name);
        return l ? l->text().toStdString() : "(missing)";
    }
    std::string EditText(const char* name) { return Edit(name)->text().toStdString(); }
    // A real mouse press and release through QTest, so the button's click signals reach the page
    // as they would from a user.
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Pressing Next makes the page check and store its entries; a refusal leaves the wizard on
    // page index 0, which the refusal test checks.
    void Next() { Click(w->window.button(Gq_Wizard::Next)); }
    std::string Title() { return w->window.findChild<QLabel*>("WizardPageTitle")->text().toStdString(); }
    // Errors pile up in the design's stream until Stream().Clear(), so a count taken later
    // includes every earlier refusal.
    std::vector<std::string> Errors() { return Texts(d.Stream().Errors()); }

    // Declared first, so the design is built before the window and, in reverse order, destroyed
    // after it; dcm and gui only point into objects that d and w own.
    TestDesign d;
    Tsy_Block* dcm = nullptr;
    std::unique_ptr<PageWindow> w;
    Gq_WizardPage* gui = nullptr;
};

} // namespace

TEST(ClockSynthForm, ChoosingMAndDAndCalculatingShowsTheGeneratedOutput)
{
    Rig r("t2a250-4", {});
    ASSERT_NE(r.gui, nullptr);
    // Output frequency is the starting input, so the M entry is disabled until the M and D radio
    // button is chosen.
    EXPECT_FALSE(r.Edit("LineEditM")->isEnabled());
    r.Click(r.Button("RadioButtonMandD"));
    EXPECT_TRUE(r.Edit("LineEditM")->isEnabled());
    EXPECT_FALSE(r.Edit("LineEditFout")->isEnabled());
    Retype(r.Edit("LineEditM"), "1");
    Retype(r.Edit("LineEditD"), "3");
    r.Click(r.Button("PushButtonCalculate"));
    EXPECT_TRUE(r.Errors().empty());
    // M = 1 is doubled with D, in the entries and in the result.
    EXPECT_EQ(r.EditText("LineEditM"), "2");
    EXPECT_EQ(r.EditText("LineEditD"), "6");
    EXPECT_EQ(r.Label("TextLabelMValue"), "2");
    EXPECT_EQ(r.Label("TextLabelDValue"), "6");
    EXPECT_EQ(r.Label("TextLabelFoutValue"), "33.3333");
    EXPECT_EQ(r.Label("TextLabelFoutTitle"), "<b>Output<br>Freq (MHz)</b>");
    // J = 6*4/32 + (33.333 - 24)*14/216 + 2 = 3.355 % of a 30 ns period.
    EXPECT_EQ(r.Label("TextLabelPeriodUIValue"), "0.03");
    EXPECT_EQ(r.Label("TextLabelPeriodPk2PkValue"), "1.01");
    Snap(&r.w->window, "clock_synth_m_and_d");
}

TEST(ClockSynthForm, TheEntryShowsTheInputClockAndTheValidRanges)
{
    Rig r("t2a250-4", [](Tsy_Block& b) {
        b.SetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2, "TRUE");
        b.SetAttributeValue(Tsy_Attr::FOUT_VALUE, "150");
    });
    ASSERT_NE(r.gui, nullptr);
    EXPECT_EQ(r.Title(), "Clock Frequency Synthesizer");
    EXPECT_EQ(r.Label("TextLabelInputFrequency"), "Input Clock Frequency:");
    // CLKIN_DIVIDE_BY_2 halves the 100 MHz input to 50 MHz, and 150 MHz out over 50 MHz in gives
    // M/D = 3/1.
    EXPECT_EQ(r.Label("TextLabelFinDivBy2"), "100 MHz => divided by 2 = 50.000 MHz");
    EXPECT_EQ(Named<QGroupBox>(r.gui->pageWidget(), "GroupBoxRangeTable")->title().toStdString(), "Valid Ranges for Speed Grade -4");
    EXPECT_EQ(r.Label("TextLabelFinRangeTitle"), "<b>Fin (MHz)</b>");
    EXPECT_EQ(r.Label("TextLabelLfFinValue"), "1.000 - 210.000");
    EXPECT_EQ(r.Label("TextLabelHfFinValue"), "50.000 - 420.000");
    EXPECT_EQ(r.Label("TextLabelLfFoutValue"), "24.000 - 210.000");
    EXPECT_EQ(r.Label("TextLabelHfFoutValue"), "210.000 - 420.000");
    // Loading calculated already: 150 / 50 = 3 / 1.
    EXPECT_EQ(r.Label("TextLabelMValue"), "3");
    EXPECT_EQ(r.Label("TextLabelDValue"), "1");
    EXPECT_TRUE(r.w->window.button(Gq_Wizard::MoreInfo)->isVisible());
    EXPECT_FALSE(r.w->window.button(Gq_Wizard::Advanced)->isVisible());
    Snap(&r.w->window, "clock_synth_entry");
}

TEST(ClockSynthForm, OutputInNanosecondsTurnsTheEntryAndTheTableIntoPeriods)
{
    Rig r("t2a250-4", [](Tsy_Block& b) { b.SetAttributeValue(Tsy_Attr::FOUT_VALUE, "200"); });
    ASSERT_NE(r.gui, nullptr);
    r.Click(r.Button("RadioButtonFoutNs"));
    // Switching to nanoseconds converts the 200 MHz entry to 1000/200 = 5 ns; the low range 24 to
    // 210 MHz becomes 1000/210 = 4.762 to 1000/24 = 41.667 ns.
    EXPECT_EQ(r.EditText("LineEditFout"), "5");
    EXPECT_EQ(r.Label("TextLabelFoutRangeTitle"), "<b>Fout (ns)</b>");
    EXPECT_EQ(r.Label("TextLabelLfFoutValue"), "4.762 - 41.667");
    EXPECT_EQ(r.Label("TextLabelFoutTitle"), "<b>Output<br>Freq (ns)</b>");
    EXPECT_EQ(r.Label("TextLabelFoutValue"), "5");
    r.Click(r.Button("RadioButtonFoutMhz"));
    EXPECT_EQ(r.EditText("LineEditFout"), "200");
    EXPECT_EQ(r.Label("TextLabelFoutValue"), "200");
}

TEST(ClockSynthForm, RefusalsSayWhyAndNextStoresOnceTheEntryIsSound)
{
    Rig r("t2a250-4", {});
    ASSERT_NE(r.gui, nullptr);
    r.Click(r.Button("RadioButtonMandD"));
    Retype(r.Edit("LineEditM"), "40");
    r.Click(r.Button("PushButtonCalculate"));
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_NE(r.Errors()[0].find("Multiply (M) value must be within the range 2 - 32"), std::string::npos);
    // A refused calculation leaves the result labels at "-" rather than at an earlier result.
    EXPECT_EQ(r.Label("TextLabelMValue"), "-");
    EXPECT_EQ(r.Label("TextLabelPeriodUIValue"), "-");

    // Cleared so that the single error expected after Next is Next's own refusal and not the M =
    // 40 one.
    r.d.Stream().Clear();
    r.Click(r.Button("RadioButtonFout"));
    Retype(r.Edit("LineEditFout"), "33.3");
    r.Next();
    EXPECT_EQ(r.w->window.currentIndex(), 0);
    ASSERT_EQ(r.Errors().size(), 1u);
    // 33.3 MHz over 100 MHz cannot be reduced, so it would need M = 33, just past the limit of 32.
    EXPECT_NE(r.Errors()[0].find("generates the value M = 33."), std::string::npos);

    Retype(r.Edit("LineEditFout"), "150");
    r.Next();
    EXPECT_EQ(r.w->window.currentIndex(), 1);
    EXPECT_EQ(r.dcm->GetAttributeValue(Tsy_Attr::CLKFX_MULTIPLY), "3");
    EXPECT_EQ(r.dcm->GetAttributeValue(Tsy_Attr::CLKFX_DIVIDE), "2");
    EXPECT_EQ(r.dcm->GetAttributeValue(Tsy_Attr::FOUT_VALUE), "150");
    EXPECT_EQ(r.dcm->GetAttributeValue(Tsy_Attr::JITTER_INPUT_TYPE), "FOUT_STR");
    // M_VALUE keeps the 40 typed earlier because the input in force is the output frequency; only
    // CLKFX values come from the derivation.
    EXPECT_EQ(r.dcm->GetAttributeValue(Tsy_Attr::M_VALUE), "40");
}

TEST(ClockSynthForm, EntriesTakeOnlyNumbersAndAcceleratorsChooseTheInput)
{
    Rig r("t2a250-4", {});
    ASSERT_NE(r.gui, nullptr);
    // The Alt key presses below go to the window, so it must be the active one for its
    // accelerators to act.
    ASSERT_TRUE(r.w->active);
    Retype(r.Edit("LineEditFout"), "1a2.5x.3");
    // Letters are dropped and only the first decimal point is kept, so "1a2.5x.3" ends up as
    // 12.53.
    EXPECT_EQ(r.EditText("LineEditFout"), "12.53");
    QTest::keyClick(&r.w->window, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(Eventually([&] { return r.Edit("LineEditM")->isEnabled(); }));
    EXPECT_TRUE(r.Button("RadioButtonMandD")->isChecked());
    Retype(r.Edit("LineEditM"), "12345");
    // The M entry holds at most three characters, so 12345 is cut to 123.
    EXPECT_EQ(r.EditText("LineEditM"), "123");
    QTest::keyClick(&r.w->window, Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(Eventually([&] { return r.Edit("LineEditFout")->isEnabled(); }));
    Retype(r.Edit("LineEditFout"), "125");
    QTest::keyClick(&r.w->window, Qt::Key_N, Qt::AltModifier);
    // Alt+N switches to nanoseconds: 125 MHz becomes 1000/125 = 8 ns, and the wizard stays on page
    // 0.
    EXPECT_TRUE(Eventually([&] { return r.EditText("LineEditFout") == "8"; }));
    EXPECT_TRUE(r.Button("RadioButtonFoutNs")->isChecked());
    EXPECT_EQ(r.w->window.currentIndex(), 0);
}

TEST(ClockSynthForm, CaptionsFollowTheWizardType)
{
    struct Case {
        const char* keyword;
        int inst;
        const char *title, *jitter; // the jitter captions read "<b>Period Jitter" + jitter + "(unit interval)</b>"
    } cases[] = {
        {"dcm", 1, "Clock Frequency Synthesizer", "<br>"},
        {"dcm_pll2dcm", 1, "Clock Frequency Synthesizer", " After PLL Filter "},
        {"dcm_bddeskew", 2, "Clock Frequency Synthesizer for INST2", "<br>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The case's keyword and instance choose the wizard type and which DCM's page is shown;
        // the second instance of dcm_bddeskew gives the "for INST2" title.
        Rig r("t5da1-1", {}, c.keyword, c.inst);
        ASSERT_NE(r.gui, nullptr);
        EXPECT_EQ(r.Title(), c.title);
        EXPECT_EQ(r.gui->pageWidget()->windowTitle().toStdString(), std::string("Corvane Pendra - ") + c.title);
        EXPECT_EQ(r.Label("TextLabelPeriodUITitle"), std::string("<b>Period Jitter") + c.jitter + "(unit interval)</b>");
        EXPECT_EQ(r.Label("TextLabelPeriodPk2PkTitle"), std::string("<b>Period Jitter") + c.jitter + "(pk-to-pk ns)</b>");
        // The newest families show the figures to the nanosecond's thousandth.
        EXPECT_EQ(r.Label("TextLabelPeriodPk2PkValue").size(), 5);
        if (std::string(c.keyword) == "dcm_dcm2pll")
            Snap(&r.w->window, "clock_synth_dcm2pll");
    }
}
