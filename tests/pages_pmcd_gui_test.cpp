// The Phase-Matched Clock Divider page as the user works it under the
// offscreen platform: the form filled from the blocks, inputs and outputs
// ticked and chosen, the second PMCD following the mode, Next storing what
// the form shows; and in the real wizard window the page appearing only
// while General Setup has a PMCD chosen.

#include "Tsy_DCMgenSetupUI_Imp.h"
#include "Tsy_PmcdDlgUI_Imp.h"
#include "pages/dcm/Tsy_DCMgenSetupGui.h"
#include "pages/dcm/Tsy_PmcdDlg.h"
#include "pages/dcm/Tsy_PmcdDlgGui.h"
#include "support/DcmDesigns.h"
#include "support/GuiTest.h"
#include "support/NetlistView.h"
#include "support/TestDesign.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The controls the focus visits as the user presses Tab, from the first one.
QStringList TabStops(QWidget* first, int count)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (QWidget* at = QApplication::focusWidget(); at && names.size() < count; at = QApplication::focusWidget()) {
        names << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return names;
}

struct PmcdForm {
    explicit PmcdForm(const char* dcmRecipe) : d("dcm", "t4a25-10", false)
    {
        d.MarkLoaded();
        d.Instantiate();
        ApplyRecipe(d.Wizard(), dcmRecipe);
        page = FindPage<Tsy_PmcdDlg>(d.Wizard());
        dcm = d.Wizard().GetActiveDCMBlk(1, false);
        w = std::make_unique<PageWindow>(page);
        gui = static_cast<Tsy_PmcdDlgGui*>(w->gui);
        form = gui->form();
        d.Stream().Clear();
    }
    TestDesign d;
    Tsy_PmcdDlg* page = nullptr;
    Tsy_Block* dcm = nullptr;
    std::unique_ptr<PageWindow> w;
    Tsy_PmcdDlgGui* gui = nullptr;
    Tsy_PmcdDlgUI_Imp* form = nullptr;
};

} // namespace

TEST(PmcdWindow, TheFormShowsAndStoresTheTwoPmcds)
{
    PmcdForm f("fb:1X; +CLK90; +CLK180; TESY_ONLY_PMCD=PARALLEL");
    ASSERT_TRUE(f.w->active);
    Tsy_PmcdDlgUI_Imp* form = f.form;
    EXPECT_EQ(f.w->window.windowTitle(), "Corvane Pendra  -  Phase-Matched Clock Divider");
    EXPECT_TRUE(form->RadioButtonParallel->isChecked());
    EXPECT_EQ(form->TextLabelPmcd1->text(), "PMCD_INST1");
    EXPECT_EQ(Items(form->ComboBoxPmcd1CLKA), (QStringList{"CLK0", "CLK90", "CLK180"})) << "the DCM's clocks";
    EXPECT_EQ(form->TextLabelPmcdFb->text(),
              "CLKA1 output of PMCD_INST1 is identified as the feedback clock to the DCM.");
    EXPECT_FALSE(form->ComboBoxPmcd1CLKB->isEnabled()) << "CLKB is not in use";
    EXPECT_FALSE(form->CheckBoxPmcd1CLKB1->isEnabled());

    // CLKB of the second PMCD on CLK0 carries its reset release; its CLKA on
    // CLK90 and the CLKA1 output left off keep the two PMCDs apart.
    form->CheckBoxPmcd2CLKB->click();
    EXPECT_TRUE(form->ComboBoxPmcd2CLKB->isEnabled());
    EXPECT_EQ(form->ComboBoxPmcd2CLKB->currentText(), "CLK90") << "a clock CLKA does not take";
    ASSERT_TRUE(Choose(form->ComboBoxPmcd2CLKB, "CLK0"));
    ASSERT_TRUE(Choose(form->ComboBoxPmcd2CLKA, "CLK180"));
    form->CheckBoxPmcd2CLKA1->click();
    form->CheckBoxPmcd2CLKB1->click();
    form->CheckBoxPmcd1CLKA1D4->click();
    Snap(&f.w->window, "pmcd");
    f.w->window.button(Gq_Wizard::Next)->click();
    ASSERT_EQ(f.w->window.currentPage(), &f.w->after) << (f.d.Stream().Texts().empty() ? "" :
                                                            f.d.Stream().Texts().front().str());
    Tsy_Block* second = f.d.Wizard().GetActivePMCDBlk(2);
    EXPECT_EQ(second->GetAttributeValue("TESY_ONLY_PMCD_CLKA").str(), "CLK180");
    EXPECT_EQ(second->GetAttributeValue("TESY_ONLY_PMCD_CLKB").str(), "CLK0");
    EXPECT_EQ(second->GetAttributeValue("RST_DEASSERT_CLK").str(), "CLKB");
    EXPECT_TRUE(second->GetNamedPin("CLKB1")->IsActive());
    EXPECT_FALSE(second->GetNamedPin("CLKA1")->IsActive());
    EXPECT_TRUE(f.d.Wizard().GetActivePMCDBlk(1)->GetNamedPin("CLKA1D4")->IsActive());

    // Back to one PMCD: the second one's controls go grey.
    f.w->window.goBack();
    Pick(form->RadioButtonSingle);
    EXPECT_EQ(form->TextLabelPmcd1->text(), "PMCD_INST");
    EXPECT_FALSE(form->ComboBoxPmcd2CLKA->isEnabled());
}

// Tab goes down each PMCD's inputs, then its outputs, passing over the
// controls the settings leave grey.
TEST(PmcdWindow, TabWalksEachPmcdInputsFirst)
{
    const QStringList pmcd1 = {"ComboBoxPmcd1CLKA",  "CheckBoxPmcd1CLKB",    "CheckBoxPmcd1CLKC",
                               "CheckBoxPmcd1CLKD",  "CheckBoxPmcd1CLKA1",   "CheckBoxPmcd1CLKA1D2",
                               "CheckBoxPmcd1CLKA1D4", "CheckBoxPmcd1CLKA1D8"};
    // With its CLKB ticked, the second PMCD's CLKB list and CLKB1 join in.
    const QStringList pmcd2 = {"ComboBoxPmcd2CLKA",    "CheckBoxPmcd2CLKB",    "ComboBoxPmcd2CLKB",
                               "CheckBoxPmcd2CLKC",    "CheckBoxPmcd2CLKD",    "CheckBoxPmcd2CLKA1",
                               "CheckBoxPmcd2CLKA1D2", "CheckBoxPmcd2CLKA1D4", "CheckBoxPmcd2CLKA1D8",
                               "CheckBoxPmcd2CLKB1"};
    struct Case {
        bool parallel;
        QStringList stops;
    };
    const Case cases[] = {
        // Past the grey second PMCD, the window's own buttons.
        {false, QStringList{"RadioButtonSingle"} + pmcd1 + QStringList{"ButtonMoreInfo"}},
        {true, QStringList{"RadioButtonParallel"} + pmcd1 + pmcd2},
    };
    for (const Case& c : cases) {
        PmcdForm f(c.parallel ? "fb:1X; +CLK90; TESY_ONLY_PMCD=PARALLEL" : "fb:1X; +CLK90; TESY_ONLY_PMCD=SINGLE");
        if (c.parallel)
            f.form->CheckBoxPmcd2CLKB->click();
        QRadioButton* mode = c.parallel ? f.form->RadioButtonParallel : f.form->RadioButtonSingle;
        EXPECT_EQ(TabStops(mode, c.stops.size()), c.stops) << (c.parallel ? "parallel" : "single");
    }
}

TEST(PmcdWindow, ARefusalKeepsThePage)
{
    PmcdForm f("fb:1X; +CLK90; TESY_ONLY_PMCD=SINGLE");
    ASSERT_TRUE(Choose(f.form->ComboBoxPmcd1CLKA, "CLK90"));
    EXPECT_TRUE(f.form->TextLabelPmcdFb->isHidden()) << "no input on CLK0 carries the feedback";
    f.d.Stream().SetDefaultAnswer(1);
    f.w->window.button(Gq_Wizard::Next)->click();
    EXPECT_EQ(f.w->window.currentPage(), f.gui);
    ASSERT_FALSE(f.d.Stream().Errors().empty());
    EXPECT_EQ(f.d.Stream().Errors()[0].str().rfind("Feedback requires that at least one input clock of PMCD_INST", 0),
              0u);
}

// The page shows while General Setup has a PMCD chosen, and is passed over
// when it has not, both ways.
TEST(PmcdWindow, ThePageFollowsGeneralSetup)
{
    TestDesign d("dcm", "t4a25-10", false);
    d.Instantiate();
    Gq_Wizard window;
    d.Wizard().PrepareGui(&window);
    window.start();
    auto* setup = qobject_cast<Tsy_DCMgenSetupGui*>(window.currentPage());
    ASSERT_NE(setup, nullptr);
    window.goNext();
    EXPECT_EQ(window.currentPage()->pageName(), "Clock Buffers") << "no PMCD chosen";
    window.goBack();
    ASSERT_EQ(window.currentPage(), setup);
    setup->form()->CheckBoxPmcd->click();
    window.goNext();
    ASSERT_EQ(window.currentPage()->pageName(), "Phase-Matched Clock Divider");
    EXPECT_FALSE(window.button(Gq_Wizard::Advanced)->isVisibleTo(&window));
    EXPECT_TRUE(window.button(Gq_Wizard::MoreInfo)->isEnabled());
    window.goNext();
    EXPECT_EQ(window.currentPage()->pageName(), "Clock Buffers");
    // On through the last page, then Finish: the PMCD is in the netlist.
    window.goNext();
    ASSERT_EQ(window.currentPage()->pageName(), "Clock Frequency Synthesizer");
    ASSERT_EQ(d.Wizard().Finish(), 0) << (d.Stream().Errors().empty() ? "" : d.Stream().Errors()[0].str());
    EXPECT_EQ(NetlistView(d.Data()).Count("PMCD"), 1);
    EXPECT_EQ(NetlistView(d.Data()).On("DCM_ADV_INST", "CLKFB"), "CLKFB_IN");
    window.goBack();
    window.goBack();
    EXPECT_EQ(window.currentPage()->pageName(), "Phase-Matched Clock Divider");
    window.goBack();
    setup->form()->CheckBoxPmcd->click();
    window.goNext();
    EXPECT_EQ(window.currentPage()->pageName(), "Clock Buffers") << "the PMCD unticked again";
}
