// The four application pages in a wizard window under Qt's offscreen
// platform: what each form offers on a family, how it answers a click or a
// choice (labels, enabled controls, the picture of the arrangement), the
// order Tab visits the controls in, and what Next then leaves on the DCMs.
// With PENDRA_SCREENSHOT_DIR set, each page is also saved as a picture for a
// person to look at.

#include "Tsy_BoardDeskewDlgUI.h"
#include "Tsy_CascadingDlgUI.h"
#include "Tsy_ClockFwdDlgUI.h"
#include "Tsy_ClockSwitchingDlgUI.h"
#include "pages/apps/Tsy_BoardDeskewDlg.h"
#include "pages/apps/Tsy_BoardDeskewDlgGui.h"
#include "pages/apps/Tsy_CascadingDlg.h"
#include "pages/apps/Tsy_CascadingDlgGui.h"
#include "pages/apps/Tsy_ClockFwdDlg.h"
#include "pages/apps/Tsy_ClockFwdDlgGui.h"
#include "pages/apps/Tsy_ClockSwitchingDlg.h"
#include "pages/apps/Tsy_ClockSwitchingDlgGui.h"
#include "gui/Gq_HelpViewer.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds one page of an application wizard inside a real wizard window: a test design for the
// keyword and part, the page found in the wizard, its DCM blocks and a PageWindow around it. The
// fields are filled in the order they are declared, and the Gui pointer is taken from that window.
template <typename Page, typename Gui>
struct Rig {
    // The third argument is passed as false here. MarkLoaded comes before Instantiate, so the
    // pages are made on a design that counts as loaded.
    Rig(const char* keyword, const char* part) : d(keyword, part, false)
    {
        d.MarkLoaded();
        d.Instantiate();
        // Clock forwarding is looked up at page index 1 and the other three pages at index 0. The
        // same rule is used by the non-GUI rig.
        page = FindPage<Page>(d.Wizard(), std::is_same_v<Page, Tsy_ClockFwdDlg> ? 1 : 0);
        // The false argument is passed unchanged to GetActiveDCMBlk. The block returned is read by
        // Attr after Next.
        dcm1 = d.Wizard().GetActiveDCMBlk(1, false);
        // Single-DCM wizard types leave dcm2 null, and Attr on a null block would dereference it.
        // Only the deskew test reads dcm2 through Attr.
        if (!Tsy_DCMwiz::IsSingleDcmType(d.Wizard().GetWizType()))
            dcm2 = d.Wizard().GetActiveDCMBlk(2, false);
        // The window shows the page as it would appear in the wizard. Its Next, More Info and
        // Advanced buttons are the ones the tests click and inspect.
        w = std::make_unique<PageWindow>(page);
        // dynamic_cast gives null when the window's GUI is not of this Gui type. The first test of
        // each form asserts that it is not null before using form().
        gui = dynamic_cast<Gui*>(w->gui);
    }
    // On the indicator of a check box or radio button, where a click lands
    // whatever the width the layout gave the control.
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    // Next presses the wizard's own Next button with the mouse. The DCM attributes are only read
    // after this click, which is where the page's choices reach the blocks.
    void Next() { QTest::mouseClick(w->window.button(Gq_Wizard::Next), Qt::LeftButton); }
    // One string list for each part of the drawing. For example, the deskew form on t2a40-4 after
    // CLK2X gives {{"bddskDcm1Clk2xNoInv","ofddrcpeNoInvert"},{"bddskDcm2Clk0"}}: DCM 1 with its
    // register, then DCM 2.
    QList<QStringList> Pictures() { return gui->form()->FramePicture->pictures(); }
    // The block is not checked for null, so it must be dcm1, or dcm2 on a two-DCM type.
    std::string Attr(Tsy_Block* b, const char* name) { return b->GetAttributeValue(name).str(); }

    // It is declared first and so destroyed last. The window and its page GUI are torn down while
    // the design they show still exists.
    TestDesign d;
    Page* page = nullptr;
    Tsy_Block* dcm1 = nullptr;
    Tsy_Block* dcm2 = nullptr;
    // This owns the window. page and gui only point into the design and the window.
    std::unique_ptr<PageWindow> w;
    // It points into w and does not own anything, so it is valid only while w lives.
    Gui* gui = nullptr;
};

using DeskewRig = Rig<Tsy_BoardDeskewDlg, Tsy_BoardDeskewDlgGui>;
using FwdRig = Rig<Tsy_ClockFwdDlg, Tsy_ClockFwdDlgGui>;
using SwitchRig = Rig<Tsy_ClockSwitchingDlg, Tsy_ClockSwitchingDlgGui>;
using CascadeRig = Rig<Tsy_CascadingDlg, Tsy_CascadingDlgGui>;

// The controls Tab visits on the page, from the named one until the focus
// leaves the form for the wizard's buttons.
QStringList TabWalk(QWidget* form, const QString& first)
{
    // A missing name gives an empty walk. A wrong first name in a case therefore fails against the
    // whole expected list.
    auto* start = Named<QWidget>(form, first);
    if (!start)
        return {};
    // TabFocusReason gives the starting control the focus the same way a Tab key would.
    start->setFocus(Qt::TabFocusReason);
    QStringList visited{start->objectName()};
    // The 40 steps bound the walk, so a focus ring that never leaves the form still ends.
    for (int i = 0; i < 40; ++i) {
        // Each Tab is sent to whichever widget holds focus now, not to the start. This follows the
        // real chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // The walk stops when focus is lost, when it moves outside the form (to the wizard's
        // buttons), or when it wraps back to the first control. That control is recorded only
        // once.
        if (!now || !form->isAncestorOf(now) || now->objectName() == first)
            break;
        visited << now->objectName();
    }
    return visited;
}

// What the wizard window around a page shows (its title is the page's
// name), and the help page More Info opens.
struct Chrome {
    QString title;
    bool moreInfo = false;
    // Each default is the opposite of what a working page shows: an empty title, More Info hidden,
    // Advanced visible and no help. A page that fails to come up therefore fails every check.
    bool advanced = true;
    QString help;
};

// Brings up the page for a keyword and part and reads the window around it. Then it presses More
// Info and records the source of the help browser that opened.
template <typename R>
Chrome ChromeOf(const char* keyword, const char* part)
{
    R r(keyword, part);
    Chrome c;
    // A window that is not active, or a GUI of the wrong type, returns the defaults, which the
    // test rejects.
    if (!r.w->active || !r.gui)
        return c;
    c.title = r.w->window.windowTitle();
    // Visibility is read before the More Info click, while the window is as the page left it.
    c.moreInfo = r.w->window.button(Gq_Wizard::MoreInfo)->isVisible();
    c.advanced = r.w->window.button(Gq_Wizard::Advanced)->isVisible();
    QTest::mouseClick(r.w->window.button(Gq_Wizard::MoreInfo), Qt::LeftButton);
    // The viewer is looked up after the click. If none opened, help stays empty.
    QWidget* help = Gq_HelpViewer::currentWindow();
    if (auto* browser = help ? help->findChild<QTextBrowser*>() : nullptr)
        c.help = browser->source().toString();
    // Closing the viewer keeps it from lasting into the next case, which looks for the current one
    // again.
    if (help)
        help->close();
    return c;
}

// Walks Tab on a fresh rig, starting at the named control. A page that did not come up gives an
// empty list.
template <typename R>
QStringList TabWalkOn(const char* keyword, const char* part, const QString& first)
{
    R r(keyword, part);
    return r.w->active && r.gui ? TabWalk(r.gui->pageWidget(), first) : QStringList{};
}


} // namespace

// On t2a40-4 the form offers the four OFDDR registers and None, with no ODDR check box. Choosing
// CLK2X renames the partner radio button and redraws DCM 1. After Next, the register, C0 and DCM
// 2's 2X feedback are on the blocks.
TEST(BoardDeskewForm, OfddrChoicesRelabelAndRedrawAndStore)
{
    DeskewRig r("dcm_bddeskew", "t2a40-4");
    ASSERT_NE(r.gui, nullptr);
    auto* f = r.gui->form();
    EXPECT_FALSE(f->CheckBoxODDR->isVisible());
    EXPECT_EQ(f->GroupBoxInst1->title(), "For DCM INST1");
    EXPECT_EQ(Items(f->ComboBoxDDR), (QStringList{"OFDDRCPE", "OFDDRRSE", "OFDDRTCPE", "OFDDRTRSE", "None"}));
    // Click presses the indicator with the mouse. The relabelling and redrawing below follow from
    // that click.
    r.Click(f->RadioButtonCLK2X);
    EXPECT_EQ(f->RadioButtonCLK180->text(), "CLK2X180");
    EXPECT_EQ(r.Pictures(), (QList<QStringList>{{"bddskDcm1Clk2xNoInv", "ofddrcpeNoInvert"}, {"bddskDcm2Clk0"}}));
    Pick(f->RadioButton2X);
    ASSERT_TRUE(Choose(f->ComboBoxDDR, "OFDDRTCPE"));
    EXPECT_EQ(r.Pictures()[0][1], "ofddrtcpeNoInvert");
    Snap(&r.w->window, "board_deskew_ofddr");
    // This is stored before the change to None below, so the attributes checked next are OFDDRTCPE
    // with CLK2X.
    r.Next();
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_FLIPFLOP"), "OFDDRTCPE");
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_C0"), "CLK2X");
    EXPECT_EQ(r.Attr(r.dcm2, "CLK_FEEDBACK"), "2X");
    // With no register, the C1 group greys out and local inversion is chosen for it. The picture
    // of the register becomes the None picture.
    ASSERT_TRUE(Choose(f->ComboBoxDDR, "None"));
    EXPECT_FALSE(f->GroupBoxC1->isEnabled());
    EXPECT_TRUE(f->RadioButtonInversion->isChecked());
    EXPECT_EQ(r.Pictures()[0][1], "ofddrNone");
}

// t2p7-5 offers neither the doubled clock nor 2X feedback. The DCM 2 note states that 1X will be
// used.
TEST(BoardDeskewForm, TaldorTwoProOffersNoDoubledClockOrFeedback)
{
    DeskewRig r("dcm_bddeskew", "t2p7-5");
    auto* f = r.gui->form();
    EXPECT_FALSE(f->RadioButtonCLK2X->isEnabled());
    EXPECT_FALSE(f->RadioButton2X->isEnabled());
    EXPECT_EQ(f->TextLabelInst2Note->text(), "Internal feedback will be set to 1X.");
}

// An ODDR family shows the register check box and hides the C0 group. The group titles name
// DCM_ADV.
TEST(BoardDeskewForm, OddrFamiliesShowTheRegisterOptions)
{
    DeskewRig r("dcm_bddeskew", "t5da1-1");
    auto* f = r.gui->form();
    EXPECT_TRUE(f->CheckBoxODDR->isVisible());
    EXPECT_FALSE(f->GroupBoxC0->isVisible());
    EXPECT_EQ(f->GroupBoxInst2->title(), "For DCM_ADV INST2");
    Pick(f->RadioButtonSync);
    Snap(&r.w->window, "board_deskew_oddr");
    // This click turns the register off. Its options grey out, the picture shows no register, and
    // Next stores None while keeping the synchronous reset picked before.
    r.Click(f->CheckBoxODDR);
    EXPECT_FALSE(f->WidgetOddrOptions->isEnabled());
    EXPECT_EQ(r.Pictures()[0], (QStringList{"tal4bdDcm1Clk0", "ofddrNone"}));
    r.Next();
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_FLIPFLOP"), "None");
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_RESETTYPE"), "SYNCHRONOUS");
}

// In DDR mode the forwarded clock combo and the ODDR group are hidden. The C0 group title depends
// on whether a flip-flop is chosen.
TEST(ClockForwardingForm, DdrModeFollowsTheFlipFlop)
{
    FwdRig r("dcm_clkfwd", "t2a40-4");
    ASSERT_NE(r.gui, nullptr);
    auto* f = r.gui->form();
    EXPECT_FALSE(f->ComboBoxClk->isVisible());
    EXPECT_FALSE(f->GroupBoxOddr->isVisible());
    r.Click(f->RadioButtonCLKFX);
    EXPECT_EQ(f->RadioButtonCLK180->text(), "CLKFX180");
    EXPECT_EQ(r.Pictures(), (QList<QStringList>{{"clkfwdDcmClkFxNoInv"}, {"ofddrcpeNoInvert"}}));
    Snap(&r.w->window, "clock_forwarding_ddr");
    // None renames C0 to the feedback output and moves C1 to inversion. Choosing OFDDRRSE
    // afterwards restores the C0 title but keeps the inversion, which Next then stores.
    ASSERT_TRUE(Choose(f->ComboBoxDDR, "None"));
    EXPECT_EQ(f->GroupBoxC0->title(), "Select feedback clock output");
    EXPECT_TRUE(f->RadioButtonInversion->isChecked());
    ASSERT_TRUE(Choose(f->ComboBoxDDR, "OFDDRRSE"));
    EXPECT_EQ(f->GroupBoxC0->title(), "Select C0");
    r.Next();
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_FLIPFLOP"), "OFDDRRSE");
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_C1"), "INVERSION");
}

// On an ODDR family a combo picks the forwarded clock, and its nine entries match the clock list
// the page gives on t5da1-1. The C0 group is hidden.
TEST(ClockForwardingForm, OddrModeForwardsTheChosenClock)
{
    FwdRig r("dcm_clkfwd", "t5da1-1");
    auto* f = r.gui->form();
    EXPECT_TRUE(f->ComboBoxClk->isVisible());
    EXPECT_FALSE(f->GroupBoxC0->isVisible());
    EXPECT_EQ(Items(f->ComboBoxClk).size(), 9);
    ASSERT_TRUE(Choose(f->ComboBoxClk, "CLK90"));
    EXPECT_EQ(r.Pictures(), (QList<QStringList>{{"clkfwdDcmClk90Inv"}, {"oddr"}}));
    Pick(f->RadioButtonSameEdge);
    Snap(&r.w->window, "clock_forwarding_oddr");
    r.Next();
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_CLK"), "CLK90");
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DDR_EDGEMODE"), "SAME");
}

// On t5da1-1 each DCM has its own combo. The drawing shows DCM 1, the BUFGCTRL and DCM 2 in that
// order, and each combo redraws only its own part.
TEST(ClockSwitchingForm, EachComboRedrawsItsDcmAndNextStoresBoth)
{
    SwitchRig r("dcm_clkswitch", "t5da1-1");
    ASSERT_NE(r.gui, nullptr);
    auto* f = r.gui->form();
    EXPECT_EQ(f->GroupBoxInst1->title(), "For DCM_ADV INST1");
    EXPECT_EQ(f->textLabel7->text(), "When select of BUFGCTRL is one, the output clock will be coming out of INST2.");
    ASSERT_TRUE(Choose(f->ComboBoxDCM1, "CLKFX"));
    ASSERT_TRUE(Choose(f->ComboBoxDCM2, "CLK2X180"));
    EXPECT_EQ(r.Pictures(), (QList<QStringList>{{"clkswitchDcm1Clkfx"}, {"clkswitchBufgctrl"}, {"clkswitchDcm2Clock2x"}}));
    Snap(&r.w->window, "clock_switching");
    r.Next();
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_DCM_SWITCHING_CLK"), "CLKFX");
    EXPECT_EQ(r.Attr(r.dcm2, "TESY_ONLY_DCM_SWITCHING_CLK"), "CLK2X180");
}

// On t2p7-5 the doubled clocks are left out of both combos. The multiplexer drawn is a BUFGMUX
// instead of a BUFGCTRL.
TEST(ClockSwitchingForm, TaldorTwoProListsNoDoubledClocks)
{
    SwitchRig r("dcm_clkswitch", "t2p7-5");
    auto* f = r.gui->form();
    EXPECT_FALSE(Items(f->ComboBoxDCM1).contains("CLK2X"));
    EXPECT_FALSE(Items(f->ComboBoxDCM2).contains("CLK2X180"));
    EXPECT_EQ(r.Pictures()[1], QStringList{"clkswitchBufgmux"});
}

// On t4a15-10 the note says feedback is fixed at 1X, and CLKDV is chosen at first. CLK2X redraws
// DCM 1, and Next stores it with 1X feedback.
TEST(CascadingForm, TheClockChoiceRedrawsAndStores)
{
    CascadeRig r("dcm_cascading", "t4a15-10");
    ASSERT_NE(r.gui, nullptr);
    auto* f = r.gui->form();
    EXPECT_TRUE(f->TextLabelInst1Note->text().endsWith("For this family, internal feedback will be automatically set "
                                                       "to 1X."));
    EXPECT_EQ(f->ComboBoxClk->currentText(), "CLKDV");
    EXPECT_EQ(r.Pictures(), (QList<QStringList>{{"cascadeDcm1Clkdv", "cascadeDcm2"}}));
    ASSERT_TRUE(Choose(f->ComboBoxClk, "CLK2X"));
    EXPECT_EQ(r.Pictures()[0][0], "cascadeDcm1Clk2x");
    Snap(&r.w->window, "cascading");
    r.Next();
    EXPECT_EQ(r.Attr(r.dcm1, "TESY_ONLY_CASCADING_CLK"), "CLK2X");
    EXPECT_EQ(r.Attr(r.dcm1, "CLK_FEEDBACK"), "1X");
}

// A Taldor2P part lists five cascading clocks and no CLK2X or CLK2X180.
TEST(CascadingForm, TaldorTwoProOffersNoDoubledClocks)
{
    CascadeRig r("dcm_cascading", "qt2p20-5");
    EXPECT_EQ(Items(r.gui->form()->ComboBoxClk), (QStringList{"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV"}));
}

// Tab stops once in each set of radio buttons, on the checked one: the ODDR
// options are three sets of two, not one set of six.
TEST(AppForms, TabVisitsTheControlsInReadingOrder)
{
    using Walk = QStringList (*)(const char*, const char*, const QString&);
    // Each case holds the walker for one page type, the wizard keyword, the part, and the full Tab
    // order expected.
    struct Case {
        Walk walk;
        const char* keyword;
        const char* part;
        QStringList order; // from the first control on
    };
    // ODDR families add the check box and three radio sets. Only the checked button of each set is
    // a stop, so Init0, OppositeEdge and Async appear here.
    const Case cases[] = {
        {&TabWalkOn<DeskewRig>, "dcm_bddeskew", "t2a40-4",
         {"ComboBoxDDR", "RadioButtonCLK0", "RadioButtonCLK180", "RadioButton1X"}},
        {&TabWalkOn<DeskewRig>, "dcm_bddeskew", "t5da1-1",
         {"CheckBoxODDR", "RadioButtonInit0", "RadioButtonOppositeEdge", "RadioButtonAsync", "RadioButton1X"}},
        {&TabWalkOn<FwdRig>, "dcm_clkfwd", "t2a40-4", {"ComboBoxDDR", "RadioButtonCLK0", "RadioButtonCLK180"}},
        {&TabWalkOn<FwdRig>, "dcm_clkfwd", "t5da1-1",
         {"ComboBoxClk", "CheckBoxODDR", "RadioButtonInit0", "RadioButtonOppositeEdge", "RadioButtonAsync"}},
        {&TabWalkOn<SwitchRig>, "dcm_clkswitch", "t5da1-1", {"ComboBoxDCM1", "ComboBoxDCM2"}},
        {&TabWalkOn<CascadeRig>, "dcm_cascading", "t4a15-10", {"ComboBoxClk"}},
    };
    // Each walk starts at the first expected name. The keyword and part are streamed so a failure
    // names its case.
    for (const Case& c : cases)
        EXPECT_EQ(c.walk(c.keyword, c.part, c.order.front()), c.order) << c.keyword << " " << c.part;
}

// Every page, on t5da1-1, must have its own window title, show More Info and hide Advanced. More
// Info must open the help file for the page's topic.
TEST(AppForms, EachPageHasItsCaptionMoreInfoAndHelpTopic)
{
    using Look = Chrome (*)(const char*, const char*);
    struct Case {
        Look look;
        const char* keyword;
        const char* title;
        const char* topic;
    };
    const Case cases[] = {
        {&ChromeOf<DeskewRig>, "dcm_bddeskew", "Board Deskew With An Internal Deskew", "tsy_dcmbd"},
        {&ChromeOf<FwdRig>, "dcm_clkfwd", "Clock Forwarding / Board Deskew", "tsy_dcmcf"},
        {&ChromeOf<SwitchRig>, "dcm_clkswitch", "Clock Switching With Two DCMs", "tsy_dcmcs"},
        {&ChromeOf<CascadeRig>, "dcm_cascading", "Cascading", "tsy_dcmca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The part is the same for every case, so only the page type differs between them.
        const Chrome seen = c.look(c.keyword, "t5da1-1");
        EXPECT_EQ(seen.title, c.title);
        EXPECT_TRUE(seen.moreInfo);
        EXPECT_FALSE(seen.advanced);
        // This requires that some help page was actually read, before it is compared with the
        // topic's file URL.
        EXPECT_FALSE(seen.help.isEmpty());
        EXPECT_EQ(seen.help, QUrl::fromLocalFile(Gq_HelpViewer::topicFile(c.topic)).toString());
    }
}
