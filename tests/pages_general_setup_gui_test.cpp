// General Setup as the user works it under the offscreen platform: the form
// filled from the block and kept by its rules, the keyboard, the Advanced
// dialog, and the page inside the real wizard window.

#include "Tsy_AdvancedDlgUI.h"
#include "Tsy_DCMgenSetupUI_Imp.h"
#include "pages/dcm/Tsy_AdvancedDlgGui.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "pages/dcm/Tsy_DCMgenSetupGui.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"
#include "wizard/Tsy_SpeedData.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Page = Tsy_DCMgenSetup;

// Copies the items of a page value list into a QStringList in the same order, so the items of a
// combo box can be compared one for one with what the page offers. An empty list gives an empty
// QStringList.
QStringList strings(const Tsy_StrArray& list)
{
    QStringList out;
    for (const auto& s : list.Items())
        out << QString::fromStdString(s.str());
    return out;
}

// The page of one instance with its controller and form, shown once.
class FormTest : public ::testing::Test {
protected:
    // Builds a fresh design on every call, so one test may open several pages in turn. Assigning
    // design_ destroys the previous design together with the page, block and form its pointers
    // named. The before hook runs after the block is found but before CreateGui, so the form is
    // filled from the changed attributes. The stream is cleared last, leaving only the messages
    // from the test's own steps.
    void Open(const char* keyword, const char* part, int inst = 1,
              const std::function<void(Tsy_Block*)>& before = {})
    {
        // The third argument is the same batch flag SetupPage passes. false keeps the page in
        // window mode, where a question is put to the user rather than turned into a note.
        design_ = std::make_unique<TestDesign>(keyword, part, false);
        design_->MarkLoaded();
        design_->Instantiate();
        // inst counts DCM instances from 1; a cascading design has a second General Setup page at
        // 2.
        page_ = FindPage<Page>(design_->Wizard(), inst);
        ASSERT_NE(page_, nullptr);
        block_ = design_->Wizard().GetActiveDCMBlk(inst, false);
        if (before)
            before(block_);
        ASSERT_TRUE(page_->CreateGui(nullptr));
        gui_ = static_cast<Tsy_DCMgenSetupGui*>(page_->GetGui());
        form_ = gui_->form();
        // onActive runs as it would when the wizard shows the page. It runs before the stream is
        // cleared, so any message it gives is dropped.
        gui_->onActive();
        design_->Stream().Clear();
    }
    // Note texts as plain strings, for exact comparison with expected vectors.
    std::vector<std::string> Notes() { return Texts(design_->Stream().Notes()); }
    std::string Attr(const char* name) { return block_->GetAttributeValue(name).str(); }
    // Runs the Advanced dialog, handing its form to the steps.
    void Advanced(const std::function<void(Tsy_AdvancedDlgUI*)>& steps)
    {
        // WhileModal calls the first lambda, which opens the dialog through onAdvanced and stays
        // in its event loop, and meanwhile passes the modal window to the second lambda. The comma
        // operator makes the first lambda return 0 whatever onAdvanced returns. Each caller's
        // steps end with OK, Cancel or close, which lets onAdvanced return.
        WhileModal([&] { return gui_->onAdvanced(), 0; },
                   [&](QWidget* modal) {
                       // qobject_cast gives null when some other window is modal; the ASSERT then
                       // leaves only this lambda, and the steps do not run.
                       auto* dialog = qobject_cast<Tsy_AdvancedDlgGui*>(modal);
                       ASSERT_NE(dialog, nullptr) << "the Advanced dialog is the modal window";
                       steps(dialog->form());
                   });
    }
    // setCurrentText changes the selection without the activated signal, which Qt sends only for a
    // user's pick. The signal is therefore emitted by hand, so the page's handler runs as it would
    // after a mouse choice.
    void PickPsType(const char* type)
    {
        form_->ComboBoxPsType->setCurrentText(type);
        emit form_->ComboBoxPsType->activated(form_->ComboBoxPsType->currentIndex());
    }

    // Owns everything below: page_, block_, gui_ and form_ point into this design and are valid
    // only until the next Open replaces it.
    std::unique_ptr<TestDesign> design_;
    Page* page_ = nullptr;
    Tsy_Block* block_ = nullptr;
    Tsy_DCMgenSetupGui* gui_ = nullptr;
    Tsy_DCMgenSetupUI_Imp* form_ = nullptr;
};

} // namespace

// Each part stands for a family and carries three expectations: the primitive on the symbol, the
// caption of the status check box, and whether 2X feedback is offered.
TEST_F(FormTest, ShowsTheBlockWithTheFamilysChoices)
{
    struct Case {
        const char *part, *primitive, *statusBox;
        bool twoXOffered;
    } cases[] = {{"t5da1-1", "DCM_ADV", "DO", false},
                 {"m3e100-4", "DCM_SP", "STATUS", true},
                 {"t2a250-4", "DCM", "STATUS", true},
                 {"t2p7-5", "DCM", "STATUS", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // Input value, divider and CLK90 are set on the block before the form exists, so the
        // checks below show that the form read them rather than kept its defaults.
        Open("dcm", c.part, 1, [](Tsy_Block* b) {
            b->SetAttributeValue("TESY_ONLY_CLKIN_VALUE", "125.5");
            b->SetAttributeValue("CLKDV_DIVIDE", "4.0");
            b->GetNamedPin("CLK90")->SetIsActive(true);
        });
        // The entry is shown as the block holds it, "125.5", not rewritten with three decimals.
        EXPECT_EQ(form_->LineEditFin->text(), "125.5");
        EXPECT_TRUE(form_->CheckBoxCLK90->isChecked());
        EXPECT_TRUE(form_->CheckBoxCLK0->isChecked()) << "the internal loop's output";
        EXPECT_FALSE(form_->CheckBoxCLK0->isEnabled()) << "cannot be deselected";
        EXPECT_EQ(form_->ComboBoxDivideByValue->currentText(), "4.0");
        // The combo boxes are filled from the page's own value lists, so the two must match item
        // for item and in the same order.
        EXPECT_EQ(Items(form_->ComboBoxPsType), strings(page_->GetDcmValueList(Page::ListPhaseShift)));
        EXPECT_EQ(Items(form_->ComboBoxDivideByValue), strings(page_->GetDcmValueList(Page::ListClkdvDivide)));
        EXPECT_EQ(form_->CheckBoxDO->text(), c.statusBox);
        EXPECT_EQ(form_->RadioFb2x->isEnabled(), c.twoXOffered);
        // The PMCD box is hidden for all four parts.
        EXPECT_TRUE(form_->CheckBoxPmcd->isHidden());
        // The symbol follows the pins that are on: CLK90 joins CLK0 and LOCKED among the outputs,
        // and with feedback on, CLKFB appears beside CLKIN and RST.
        EXPECT_EQ(form_->symbol().primitive, c.primitive);
        EXPECT_EQ(form_->symbol().outputs, (QStringList{"CLK0", "CLK90", "LOCKED"}));
        EXPECT_EQ(form_->symbol().inputs, (QStringList{"CLKIN", "CLKFB", "RST"}));
    }
    // Checked once after the loop, on the form of the last case opened.
    EXPECT_EQ(form_->windowTitle(), "Corvane Pendra - General Setup");
}

TEST_F(FormTest, FeedbackPhaseShiftAndResetFollowTheUser)
{
    // Open keeps the design's default input of 100 MHz.
    Open("dcm", "t2a250-4");
    // 2X feedback locks CLK2X on, because the loop runs through that output, and frees CLK0.
    form_->RadioFb2x->click();
    EXPECT_TRUE(form_->CheckBoxCLK2X->isChecked());
    EXPECT_FALSE(form_->CheckBoxCLK2X->isEnabled());
    EXPECT_TRUE(form_->CheckBoxCLK0->isEnabled());
    form_->RadioFbExternal->click();
    EXPECT_TRUE(form_->RadioFbSingle->isEnabled());
    // External 2X feedback still needs CLK2X driven, to its port.
    EXPECT_TRUE(form_->CheckBoxCLK2X->isChecked());
    EXPECT_FALSE(form_->CheckBoxCLK2X->isEnabled());
    // With no feedback the 1X/2X value group is disabled and CLKFB leaves the symbol.
    form_->RadioFbNone->click();
    EXPECT_FALSE(form_->GroupBoxFbValue->isEnabled());
    EXPECT_FALSE(form_->RadioFbSingle->isEnabled());
    EXPECT_FALSE(form_->symbol().inputs.contains("CLKFB"));
    // Back to internal 1X, the starting state for the reversed order below.
    form_->RadioFbInternal->click();
    form_->RadioFb1x->click();
    EXPECT_TRUE(form_->CheckBoxCLK2X->isEnabled()) << "1X frees CLK2X again";
    // The other order: external first, then 2X.
    form_->RadioFbExternal->click();
    form_->RadioFb2x->click();
    EXPECT_TRUE(form_->CheckBoxCLK2X->isChecked() && !form_->CheckBoxCLK2X->isEnabled());
    form_->RadioFbInternal->click();
    form_->RadioFb1x->click();

    // Phase shift: the value box takes its limits, the labels the figures.
    EXPECT_FALSE(form_->SpinBoxPsValue->isEnabled()) << "no value without a type";
    // At the default 100 MHz a fixed shift may run from -255 to 255.
    PickPsType("FIXED");
    EXPECT_TRUE(form_->SpinBoxPsValue->isEnabled());
    EXPECT_EQ(form_->TextLabelPsRange->text(), "-255 to 255");
    EXPECT_FALSE(form_->symbol().inputs.contains("PSEN")) << "a fixed shift needs no shift pins";
    // At 30 MHz the limits narrow to ±76, and setting 100 is clamped to the spin box's maximum of
    // 76.
    Retype(form_->LineEditFin, "30");
    EXPECT_EQ(form_->TextLabelPsRange->text(), "-76 to 76");
    EXPECT_EQ(form_->SpinBoxPsValue->maximum(), 76);
    form_->SpinBoxPsValue->setValue(100);
    EXPECT_EQ(form_->SpinBoxPsValue->value(), 76);
    // 76/256 of the 33.333 ns period is 9.896 ns, and 76/256 of 360 is 106.875 degrees.
    EXPECT_EQ(form_->TextLabelPsValueNs->text(), "9.896 ns");
    EXPECT_EQ(form_->TextLabelPsValueDegrees->text(), "106.875 Degrees");
    // VARIABLE halves the limits to ±38 at this frequency and clamps the value to 38. 38/256 × 360
    // = 53.4375 degrees, shown as 53.438. The three shift pins join the inputs, and PSDONE joins
    // the outputs.
    PickPsType("VARIABLE");
    EXPECT_EQ(form_->TextLabelPsRange->text(), "-38 to 38");
    EXPECT_EQ(form_->SpinBoxPsValue->value(), 38);
    EXPECT_EQ(form_->TextLabelPsValueDegrees->text(), "53.438 Degrees");
    EXPECT_EQ(form_->symbol().inputs, (QStringList{"CLKIN", "CLKFB", "RST", "PSEN", "PSINCDEC", "PSCLK"}));
    EXPECT_TRUE(form_->symbol().outputs.contains("PSDONE"));

    // Typing a frequency anew neither loses the phase shift while the field
    // is empty nor while the limits narrow on the way.
    Retype(form_->LineEditFin, "");
    // An empty frequency disables the whole phase-shift group, but the choice is kept.
    EXPECT_FALSE(form_->GroupBoxPs->isEnabled());
    // "3" means 3 MHz, whose narrow limits clamp the shown value to 3.
    QTest::keyClick(form_->LineEditFin, Qt::Key_3);
    EXPECT_EQ(form_->SpinBoxPsValue->value(), 3);
    // At "30" the limits are ±38 again and 38 comes back. The page restores its own value, not the
    // clamped 3 the box showed.
    QTest::keyClick(form_->LineEditFin, Qt::Key_0);
    EXPECT_TRUE(form_->GroupBoxPs->isEnabled());
    EXPECT_EQ(form_->ComboBoxPsType->currentText(), "VARIABLE");
    EXPECT_EQ(form_->SpinBoxPsValue->value(), 38);

    // Cleared again, so the single expected note is the only one.
    design_->Stream().Clear();
    form_->CheckBoxRST->click();
    EXPECT_EQ(Notes(), std::vector<std::string>{"RST has been deselected.  With RST deselected, the DCM can only be "
                                                "reset upon configuration."});
    EXPECT_FALSE(form_->symbol().inputs.contains("RST"));

    // onNext stores the form. The period is 1000/30 = 33.333 ns, written to three decimals.
    ASSERT_TRUE(gui_->onNext());
    EXPECT_EQ(Attr("CLKOUT_PHASE_SHIFT"), "VARIABLE");
    EXPECT_EQ(Attr("PHASE_SHIFT"), "38");
    EXPECT_EQ(Attr("CLKIN_PERIOD"), "33.333");
    EXPECT_FALSE(block_->GetNamedPin("RST")->IsActive());
    EXPECT_TRUE(block_->GetNamedPin("PSEN")->IsActive());
}

TEST_F(FormTest, HighFrequencyModeTurnsThePhaseShiftOffOnMembra3)
{
    // A fixed shift of 10 is set before the form exists, so the group starts enabled.
    Open("dcm", "m3s200-4", 1, [](Tsy_Block* b) {
        b->SetAttributeValue("CLKOUT_PHASE_SHIFT", "FIXED");
        b->SetAttributeValue("PHASE_SHIFT", "10");
    });
    EXPECT_TRUE(form_->GroupBoxPs->isEnabled());
    // The top of the part's DLL high-frequency range puts the input into high-frequency mode,
    // where this part has no phase shift.
    float hfMax = design_->Wizard().GetSpdDataPtr()->GetSpeedValue("CLKIN_FREQ_DLL_HF_Max");
    Retype(form_->LineEditFin, QString::number(double(hfMax)));
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_NE(Notes()[0].find("phase shift will automatically be set to 'None'"), std::string::npos);
    EXPECT_FALSE(form_->GroupBoxPs->isEnabled());
    EXPECT_EQ(form_->ComboBoxPsType->currentText(), "NONE");
    // At 100 MHz the group is enabled again. The stream was not cleared, so a repeated note would
    // show as a second entry.
    Retype(form_->LineEditFin, "100");
    EXPECT_TRUE(form_->GroupBoxPs->isEnabled());
    EXPECT_EQ(Notes().size(), 1u) << "said once";
}

TEST_F(FormTest, ApplicationsFixWhatTheyReserve)
{
    // CLK90 is chosen as the switching clock, so it is reserved: ticked and locked.
    Open("dcm_clkswitch", "t2a250-4", 1,
         [](Tsy_Block* b) { b->SetAttributeValue("TESY_ONLY_DCM_SWITCHING_CLK", "CLK90"); });
    EXPECT_TRUE(form_->CheckBoxCLK90->isChecked());
    EXPECT_FALSE(form_->CheckBoxCLK90->isEnabled());
    EXPECT_FALSE(form_->GroupBoxFbSrc->isEnabled()) << "the switching page chose the feedback";
    // In this application the page name carries the instance name, INST1; the plain dcm design's
    // title in the first test has no suffix.
    EXPECT_EQ(form_->symbol().instance, "INST1");
    EXPECT_EQ(gui_->pageName(), "General Setup for INST1");

    // The second DCM of a cascade: its reset and its input frequency and units are all set by the
    // first DCM.
    Open("dcm_cascading", "t2a250-4", 2);
    EXPECT_TRUE(form_->CheckBoxRST->isChecked());
    EXPECT_FALSE(form_->CheckBoxRST->isEnabled());
    EXPECT_FALSE(form_->LineEditFin->isEnabled()) << "the first DCM sets this input";
    EXPECT_FALSE(form_->RadioFinNs->isEnabled());
    EXPECT_EQ(form_->windowTitle(), "Corvane Pendra - General Setup for INST2");

    // On t4a25-10 with TESY_ONLY_PMCD set to NONE, the PMCD box is shown and RST starts free.
    Open("dcm", "t4a25-10", 1, [](Tsy_Block* b) { b->SetAttributeValue("TESY_ONLY_PMCD", "NONE"); });
    ASSERT_FALSE(form_->CheckBoxPmcd->isHidden());
    EXPECT_TRUE(form_->CheckBoxRST->isEnabled());
    form_->CheckBoxPmcd->click();
    EXPECT_TRUE(form_->CheckBoxRST->isChecked());
    EXPECT_FALSE(form_->CheckBoxRST->isEnabled()) << "the PMCDs are released from the DCM's reset";
}

TEST_F(FormTest, FrequencyFieldTakesDecimalsOnly)
{
    Open("dcm", "t5da1-1");
    // Retype enters the text key by key. The validator rejects "a", the second ".", "e" and "-",
    // leaving 12.57, which the page also reads as its input frequency.
    Retype(form_->LineEditFin, "1a2.5.7e-");
    EXPECT_EQ(form_->LineEditFin->text(), "12.57");
    EXPECT_FLOAT_EQ(page_->GetInputFrequency(), 12.57f);
}

TEST_F(FormTest, AcceleratorsReachTheirChoices)
{
    Open("dcm", "t2a250-4");
    // Accelerators reach only an active window, so the form is shown and activated before any key
    // is sent.
    ASSERT_TRUE(ShowAndActivate(form_));
    // A button's accelerator presses it the way a click does, a moment later.
    auto press = [this](Qt::Key key, QAbstractButton* button, bool checked) {
        QTest::keyClick(form_, key, Qt::AltModifier);
        EXPECT_TRUE(Eventually([&] { return button->isChecked() == checked; })) << button->objectName().toStdString();
    };
    // Alt+S picks ns, and the settings report UnitsNs at once, without a ReadFromGui.
    press(Qt::Key_S, form_->RadioFinNs, true);
    EXPECT_EQ(page_->GetSettings().units, Page::UnitsNs);
    press(Qt::Key_I, form_->RadioClkinInternal, true);
    press(Qt::Key_X, form_->RadioFbExternal, true);
    // Alt+Y clears the duty-cycle box, which starts ticked. ReadFromGui then copies the form into
    // the settings before they are read.
    press(Qt::Key_Y, form_->CheckBoxDutyCycle, false);
    gui_->ReadFromGui();
    EXPECT_FALSE(page_->GetSettings().dutyCycle);
    // Alt+P and Alt+F move the focus to the phase-shift type box and the frequency field.
    QTest::keyClick(form_, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form_->ComboBoxPsType);
    QTest::keyClick(form_, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form_->LineEditFin);

    // Hidden, so the window shown for the keys does not outlive the test.
    form_->hide();
}

// ----------------------------------------------------------------- Advanced

TEST_F(FormTest, AdvancedCopiesInTheSettingsByTheFamilysRules)
{
    struct Case {
        const char* part;
        bool rst, gen45;
    } cases[] = {{"t5da1-1", true, true}, {"t5da1-1", false, true}, {"m3e100-4", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.rst ? " with RST" : " without RST"));
        Open("dcm", c.part, 1, [&c](Tsy_Block* b) {
            b->SetAttributeValue("DESKEW_ADJUST", "SOURCE_SYNCHRONOUS");
            b->SetAttributeValue("STARTUP_WAIT", "TRUE");
            b->SetAttributeValue("TESY_ONLY_RESET_LOGIC", "TRUE");
            b->SetAttributeValue("TESY_ONLY_RECONFIG_PINS", "TRUE");
            b->GetNamedPin("RST")->SetIsActive(c.rst);
        });
        // Built directly rather than run modally, so its widgets can be read after LoadFromPage
        // without a dialog loop.
        Tsy_AdvancedDlgGui dialog(page_, form_);
        dialog.LoadFromPage();
        Tsy_AdvancedDlgUI* f = dialog.form();
        EXPECT_EQ(dialog.windowTitle(), "Corvane Pendra - Advanced");
        // Only lower bounds are checked; a dialog with a larger minimum size still passes.
        EXPECT_GE(dialog.minimumWidth(), 450);
        EXPECT_GE(dialog.minimumHeight(), 285);
        EXPECT_EQ(Items(f->ComboBoxDeskewAdjust), strings(page_->GetDcmValueList(Page::ListDeskewAdjust)));
        EXPECT_EQ(f->ComboBoxDeskewAdjust->currentText(), "SOURCE_SYNCHRONOUS");
        EXPECT_TRUE(f->CheckBoxStartupWait->isChecked());
        // Without RST the reset-logic box is disabled and unticked, and the page's own setting is
        // off as well, so dialog and page agree.
        EXPECT_EQ(f->CheckBoxResetLogic->isEnabled(), c.rst);
        EXPECT_EQ(f->CheckBoxResetLogic->isChecked(), c.rst);
        EXPECT_EQ(page_->GetSettings().resetLogic, c.rst) << "without RST the page's reset logic is off";
        // The reconfiguration and performance-mode widgets belong to the t5 part only here; on
        // m3e100-4 they are both hidden and disabled.
        for (QWidget* w : std::initializer_list<QWidget*>{f->CheckBoxReconfigPins, f->RadioMaxSpeed, f->RadioMaxRange}) {
            EXPECT_EQ(w->isHidden(), !c.gen45) << w->objectName().toStdString();
            EXPECT_EQ(w->isEnabled(), c.gen45) << w->objectName().toStdString();
        }
        // Wherever the performance modes are shown, Max Speed starts selected.
        EXPECT_TRUE(!c.gen45 || f->RadioMaxSpeed->isChecked());
    }
}

TEST_F(FormTest, AdvancedOkHandsBackWithItsNotesAndTheFiguresFollow)
{
    Open("dcm", "t5da1-1");
    ASSERT_FLOAT_EQ(page_->GetInputFrequency(), 100.0f);
    // Each change leaves a trace: deskew 5 and startup wait give the two notes, the divider halves
    // the input, reconfiguration pins add the DRP pins, and Max Range changes the frequency
    // checks.
    Advanced([](Tsy_AdvancedDlgUI* f) {
        f->ComboBoxDeskewAdjust->setCurrentText("5");
        f->CheckBoxStartupWait->click();
        f->CheckBoxDivideBy2->click();
        f->CheckBoxReconfigPins->click();
        f->RadioMaxRange->click();
        f->PushButtonOk->click();
    });
    EXPECT_EQ(Notes(), (std::vector<std::string>{
                           "Choosing a value other than SOURCE_SYNCHRONOUS or SYSTEM_SYNCHRONOUS may lead to unusual "
                           "timing relationships and should only be attempted after consulting with Corvane.",
                           "In addition to setting STARTUP_WAIT, the LCK_cycle Forgeon option is required.  The "
                           "configuration startup sequence will wait in the specified LCK_cycle until the DCM locks."}));
    // The settings now hold what OK copied back from the dialog.
    const Page::Settings& s = page_->GetSettings();
    EXPECT_EQ(s.deskewAdjust.str(), "5");
    EXPECT_TRUE(s.startupWait && s.divideBy2 && s.reconfigPins);
    EXPECT_EQ(s.perfMode, Page::PerfMaxRange);
    EXPECT_FLOAT_EQ(page_->GetInputFrequency(), 50.0f) << "the divider halves what the page checks";
    EXPECT_FALSE(form_->TextLabelFinDivided->isHidden());
    EXPECT_TRUE(form_->symbol().inputs.contains("DADDR[6:0]"));
    EXPECT_TRUE(form_->symbol().outputs.contains("DRDY"));
    // With the reconfiguration pins on, the status output DO is forced on and locked.
    EXPECT_TRUE(form_->CheckBoxDO->isChecked());
    EXPECT_FALSE(form_->CheckBoxDO->isEnabled());

    // 50 MHz is outside the maximum-range figures: Next now says so.
    EXPECT_FALSE(gui_->onNext());
    // Exactly one error, the range report that names the performance mode.
    ASSERT_EQ(design_->Stream().Errors().size(), 1u);
    EXPECT_NE(design_->Stream().Errors()[0].str().find("Performance Mode is set to Maximum Range."), std::string::npos);
}

TEST_F(FormTest, AdvancedCancelLeavesThePageAlone)
{
    Open("dcm", "t2a250-4");
    // A copy, so the values from before the dialog survive for the comparison below.
    const Page::Settings before = page_->GetSettings();
    Advanced([](Tsy_AdvancedDlgUI* f) {
        // t2a250-4 has no reconfiguration pins, so that box is hidden.
        EXPECT_TRUE(f->CheckBoxReconfigPins->isHidden());
        f->ComboBoxDeskewAdjust->setCurrentText("3");
        f->CheckBoxDivideBy2->click();
        f->CheckBoxResetLogic->click();
        f->PushButtonCancel->click();
    });
    const Page::Settings& s = page_->GetSettings();
    EXPECT_EQ(s.deskewAdjust, before.deskewAdjust);
    EXPECT_EQ(s.divideBy2, before.divideBy2);
    EXPECT_EQ(s.resetLogic, before.resetLogic);
    // Cancel gives none of the notes that OK would.
    EXPECT_TRUE(Notes().empty());
    EXPECT_FLOAT_EQ(page_->GetInputFrequency(), 100.0f);
}

TEST_F(FormTest, MoreInfoOpensThePagesAndTheDialogsTopics)
{
    Open("dcm", "t2a250-4");
    // ShownHelpTopic gives the last topic opened. The dialog's topic is read inside the steps,
    // before Cancel ends the dialog.
    gui_->onMoreInfo();
    EXPECT_EQ(ShownHelpTopic(), "tsy_dcmgen.html");
    QString fromDialog;
    Advanced([&](Tsy_AdvancedDlgUI* f) {
        f->PushButtonMoreInfo->click();
        fromDialog = ShownHelpTopic();
        f->PushButtonCancel->click();
    });
    EXPECT_EQ(fromDialog, "tsy_dcmadv.html");
}

// ------------------------------------------------------- the real window

TEST(GeneralSetupWindow, AnOutOfRangeFrequencyKeepsThePageUntilFixed)
{
    // No MarkLoaded here, so the design is new and the page shows the default setup of 100.
    TestDesign d("dcm", "t5da1-1", false);
    d.Instantiate();
    Gq_Wizard window;
    // PrepareGui fills the real wizard window with the design's pages, and start shows the first
    // of them.
    d.Wizard().PrepareGui(&window);
    window.start();
    auto* gui = qobject_cast<Tsy_DCMgenSetupGui*>(window.currentPage());
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(window.windowTitle(), "Corvane Pendra - General Setup");
    // isVisibleTo checks the button relative to the window, which is never shown in this test.
    EXPECT_TRUE(window.button(Gq_Wizard::Advanced)->isVisibleTo(&window));
    EXPECT_TRUE(window.button(Gq_Wizard::MoreInfo)->isEnabled());
    Tsy_DCMgenSetupUI_Imp* form = gui->form();
    EXPECT_EQ(form->LineEditFin->text(), "100") << "the default setup";
    Tsy_Block* dcm = d.Wizard().GetActiveDCMBlk(1, false);

    // 100 above the top of the high-frequency max-speed range, the widest bound read here.
    float top = d.Wizard().GetSpdDataPtr()->GetSpeedValue("CLKIN_FREQ_DLL_HF_MS_Max");
    Retype(form->LineEditFin, QString::number(double(top) + 100));
    d.Stream().Clear();
    // Next runs the page's checks. A refusal keeps the window on page index 0.
    window.button(Gq_Wizard::Next)->click();
    EXPECT_EQ(window.currentIndex(), 0) << "the page stays";
    ASSERT_EQ(d.Stream().Errors().size(), 1u);
    // rfind at position 0 checks that the error begins with this text; the range lines follow it.
    EXPECT_EQ(d.Stream().Errors()[0].str().rfind("A valid Input Clock Frequency value is required to continue.", 0),
              0u);
    EXPECT_TRUE(d.Stream().Entries()[0].flag3) << "shown as a range report";
    EXPECT_EQ(dcm->GetAttributeValue("TESY_ONLY_CLKIN_VALUE").str(), "100") << "nothing stored on a refusal";

    // 125 MHz is in range. Next stores the period 1000/125 = 8.000 ns and the HIGH DLL mode.
    Retype(form->LineEditFin, "125");
    d.Stream().Clear();
    window.button(Gq_Wizard::Next)->click();
    EXPECT_EQ(window.currentPage()->pageName(), "Clock Buffers")
        << "the page lets the user on, past the PMCD page of a design without a PMCD";
    EXPECT_TRUE(d.Stream().Errors().empty());
    EXPECT_EQ(dcm->GetAttributeValue("CLKIN_PERIOD").str(), "8.000");
    EXPECT_EQ(dcm->GetAttributeValue("DLL_FREQUENCY_MODE").str(), "HIGH");
    // goBack shows the page again, and the form is reloaded from the block.
    window.goBack();
    EXPECT_EQ(window.currentIndex(), 0);
    EXPECT_EQ(form->LineEditFin->text(), "125") << "shown again from the block";
}

TEST(GeneralSetupWindow, PagesCarryTheirNeighboursNames)
{
    for (const char* keyword : {"dcm", "dcm_cascading"}) {
        SCOPED_TRACE(keyword);
        TestDesign d(keyword, "t2a250-4", false);
        d.Instantiate();
        Gq_Wizard window;
        d.Wizard().PrepareGui(&window);
        EXPECT_EQ(window.windowTitle(), "Corvane Pendra");
        int general = 0;
        // Walks the page slots up to the first empty one. A page without a GUI is skipped but
        // still counts as a neighbour of the pages around it.
        for (int i = 0; i < Tsy_WizMain::kPageSlots && d.Wizard().GetPage(i); ++i) {
            Gq_WizardPage* gui = d.Wizard().GetPage(i)->GetGui();
            if (!gui)
                continue;
            // The back name is the previous slot's page name, empty on the first page. The next
            // name is the next slot's page name, or "Summary" on the last page.
            const bool last = !d.Wizard().GetPage(i + 1);
            EXPECT_EQ(gui->pageBackName().toStdString(), i > 0 ? d.Wizard().GetPageName(i - 1).str() : "") << i;
            EXPECT_EQ(gui->pageNextName().toStdString(), last ? "Summary" : d.Wizard().GetPageName(i + 1).str()) << i;
            if (qobject_cast<Tsy_DCMgenSetupGui*>(gui)) {
                ++general;
                EXPECT_EQ(gui->pageName().toStdString(), d.Wizard().GetPageName(i).str());
            }
        }
        // A cascade has a General Setup page for each of its two DCMs.
        EXPECT_EQ(general, std::string(keyword) == "dcm" ? 1 : 2);
        ASSERT_GT(window.pageCount(), 0);
        // The summary page is added as the window's last page.
        EXPECT_EQ(window.page(window.pageCount() - 1), d.Wizard().GetSummaryPage());
    }
}

TEST(GeneralSetupWindow, NothingIsClippedAndThePicturesAreKept)
{
    // PENDRA_SCREENSHOT_DIR keeps pictures of the page and the dialog.
    struct Case {
        const char* part;
        bool busy; // every pin the symbol can show
    } cases[] = {{"t5da1-1", false}, {"m3e100-4", false}, {"t5da1-1", true}};
    for (const auto& c : cases) {
        // Snapshot file names get "-busy" for the case with every pin on.
        const QString name = QString(c.part) + (c.busy ? "-busy" : "");
        SCOPED_TRACE(name.toStdString());
        TestDesign d("dcm", c.part, false);
        d.Instantiate();
        // Reconfiguration pins, variable positive shift, the input divider and every output pin
        // are turned on, so the symbol and form are at their largest.
        if (c.busy) {
            d.MarkLoaded();
            Tsy_Block* dcm = d.Wizard().GetActiveDCMBlk(1, false);
            dcm->SetAttributeValue("TESY_ONLY_RECONFIG_PINS", "TRUE");
            dcm->SetAttributeValue("CLKOUT_PHASE_SHIFT", "VARIABLE_POSITIVE");
            dcm->SetAttributeValue("CLKIN_DIVIDE_BY_2", "TRUE");
            for (const auto& pin : dcm->Pins())
                if (pin->GetDirection() == "OUT")
                    pin->SetIsActive(true);
        }
        Gq_Wizard window;
        d.Wizard().PrepareGui(&window);
        // Shrunk to its minimum size, so any widget that does not fit shows as clipped.
        window.resize(window.minimumSize());
        window.show();
        window.start();
        auto* gui = qobject_cast<Tsy_DCMgenSetupGui*>(window.currentPage());
        ASSERT_NE(gui, nullptr);
        // processEvents lets pending layout and paint events run before sizes are measured.
        QApplication::processEvents();
        ExpectFits(gui->form(), true);
        if (c.busy) {
            // With everything on there are eleven inputs in this order and thirteen outputs.
            EXPECT_EQ(gui->form()->symbol().inputs, (QStringList{"CLKIN", "CLKFB", "RST", "PSEN", "PSINCDEC", "PSCLK",
                                                                 "DADDR[6:0]", "DI[15:0]", "DWE", "DEN", "DCLK"}));
            EXPECT_EQ(gui->form()->symbol().outputs.size(), 13);
        }
        Snap(&window, "general_setup_" + name);
        // The Advanced dialog is checked the same way while it is modal. close ends it, so
        // onAdvanced returns.
        WhileModal([&] { return gui->onAdvanced(), 0; },
                   [&](QWidget* modal) {
                       QApplication::processEvents();
                       ExpectFits(modal, true);
                       Snap(modal, "general_setup_advanced_" + name);
                       modal->close();
                   });
        window.hide();
    }
}
