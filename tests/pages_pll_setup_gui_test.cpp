// PLL General Setup as the designer works it under the offscreen platform:
// the form filled from the PLL block and kept by the page's rules, the
// feedback list chosen by its text, revisits that keep the chosen outputs,
// the Advanced dialog, More Info, and the page inside the real wizard window.

#include "Tsy_DCMPLLGSWidget_Imp.h"
#include "pages/pll/Tsy_DCMPLLAdvancedDlgGui.h"
#include "pages/pll/Tsy_DCMPLLGS.h"
#include "pages/pll/Tsy_DCMPLLGSGui.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Page = Tsy_DCMPLLGS;

// Turns a page list into a QStringList in the same order, so a test can check that a combo box
// shows exactly the page's list.
QStringList strings(const Tsy_StrArray& list)
{
    QStringList out;
    for (const auto& s : list.Items())
        out << QString::fromStdString(s.str());
    return out;
}

// The PLL page of a dcm_pll wizard on t5da1-1 (CLKIN 19 to 450 MHz, VCO 400
// to 1000 MHz) with its controller and form, shown once.
class PllForm : public ::testing::Test {
protected:
    // Each call builds a new design and page, and the unique_ptr releases the previous one, so a
    // loop can call it again. CLKIN1 at 100 MHz with M 8 gives a VCO of 800 MHz, inside 400 to
    // 1000, so Next passes unless a test changes these. The callback runs after these defaults, so
    // it can override them, and before CreateGui, so the form is built from what it wrote.
    void Open(const std::function<void(Tsy_Block*)>& before = {}, const char* keyword = "dcm_pll")
    {
        design_ = std::make_unique<TestDesign>(keyword, "t5da1-1", false);
        design_->MarkLoaded();
        design_->Instantiate();
        page_ = FindPage<Page>(design_->Wizard());
        ASSERT_NE(page_, nullptr);
        block_ = design_->Wizard().GetActivePLLBlk(false);
        block_->SetAttributeValue("TESY_ONLY_CLKIN1_VALUE", "100");
        block_->SetAttributeValue("CLKFBOUT_MULT", "8");
        if (before)
            before(block_);
        // The form exists only after CreateGui, and onActive then fills it from the block. Both
        // must happen before any test reads a widget.
        ASSERT_TRUE(page_->CreateGui(nullptr));
        gui_ = static_cast<Tsy_DCMPLLGSGui*>(page_->GetGui());
        form_ = gui_->form();
        gui_->onActive();
    }
    // The designer leaves the page with Next, and comes back to it.
    bool NextAndBack()
    {
        // Clearing the stream first makes Errors report only what this Next raised.
        design_->Stream().Clear();
        // onNext stores the form into the block when it accepts. onActive then refills the form
        // from the block, so later checks see what was stored and read back, not what was typed.
        const bool ok = gui_->onNext();
        gui_->onActive();
        return ok;
    }
    std::vector<std::string> Errors() { return Texts(design_->Stream().Errors()); }
    std::string Attr(const char* name) { return block_->GetAttributeValue(name).str(); }
    bool PinOn(const char* name) { return block_->GetNamedPin(name)->IsActive(); }
    // Runs the Advanced dialog, handing it to the steps.
    void Advanced(const std::function<void(Tsy_DCMPLLAdvancedDlgGui*)>& steps)
    {
        // WhileModal takes two steps: the first opens the dialog and the second receives the modal
        // window. The comma expression makes the first lambda return 0 whatever onAdvanced
        // returns.
        WhileModal([&] { return gui_->onAdvanced(), 0; },
                   [&](QWidget* modal) {
                       // qobject_cast gives null when the modal window is of another class, and
                       // the assertion then reports it.
                       auto* dialog = qobject_cast<Tsy_DCMPLLAdvancedDlgGui*>(modal);
                       ASSERT_NE(dialog, nullptr) << "the Advanced dialog is the modal window";
                       steps(dialog);
                   });
    }
    void PickItem(QComboBox* combo, const char* text)
    {
        // Qt sends textActivated only for a user's choice, not for setCurrentText. The signal is
        // emitted by hand so the page's handler runs as it would for a real pick.
        combo->setCurrentText(text);
        emit combo->textActivated(combo->currentText());
    }
    // Boxes are found by object name, so n selects the output (CheckBoxCLKOUT0 to CheckBoxCLKOUT5
    // in these tests). findChild returns null when no child has that name.
    QCheckBox* ClkoutBox(int n) { return form_->findChild<QCheckBox*>(QString("CheckBoxCLKOUT%1").arg(n)); }
    QCheckBox* DcmBox(int n) { return form_->findChild<QCheckBox*>(QString("CheckBoxCLKOUTDCM%1").arg(n)); }

    std::unique_ptr<TestDesign> design_;
    Page* page_ = nullptr;
    Tsy_Block* block_ = nullptr;
    Tsy_DCMPLLGSGui* gui_ = nullptr;
    Tsy_DCMPLLGSWidget_Imp* form_ = nullptr;
};

} // namespace

TEST_F(PllForm, ShowsTheBlockWithTheListsOfItsDefinitions)
{
    // CLKIN1 at 10 in NS units is a 10 ns period, or 100 MHz. With D 2 and the default M 8, the
    // VCO is 100*8/2 = 400 MHz, right on the lower bound.
    Open([](Tsy_Block* b) {
        b->SetAttributeValue("BANDWIDTH", "LOW");
        b->SetAttributeValue("DIVCLK_DIVIDE", "2");
        b->SetAttributeValue("TESY_ONLY_FIN1_UNITS", "NS");
        b->SetAttributeValue("TESY_ONLY_CLKIN1_VALUE", "10");
        b->SetAttributeValue("TSY_CLKIN1_SRC_IBUFG", "FALSE");
        b->GetNamedPin("CLKOUT3")->SetIsActive(true);
    });
    EXPECT_EQ(form_->windowTitle(), "Corvane Pendra - PLL General Setup");
    EXPECT_EQ(gui_->pageName(), "PLL General Setup");
    // The clock select list is 1, 0 and signal in that order. These are the texts stored in
    // TESY_ONLY_CLKSEL.
    EXPECT_EQ(Items(form_->ComboBoxCLKINSEL), (QStringList{"1", "0", "signal"}));
    EXPECT_EQ(Items(form_->ComboBoxBandwidth), strings(page_->Bandwidths()));
    EXPECT_EQ(Items(form_->ComboBoxFbSource), (QStringList{"External", "CLKFBOUT with BUFG", "CLKFBOUT without BUFG"}));
    EXPECT_EQ(form_->ComboBoxFbSource->currentText(), "CLKFBOUT with BUFG");
    EXPECT_EQ(form_->ComboBoxBandwidth->currentText(), "LOW");
    // The spin box maxima, 64 for M and 52 for D, are the same limits the batch run applies to
    // these attributes.
    EXPECT_EQ(form_->SpinBoxMultiply->maximum(), 64);
    EXPECT_EQ(form_->SpinBoxDivide->maximum(), 52);
    EXPECT_EQ(form_->SpinBoxMultiply->value(), 8);
    EXPECT_EQ(form_->SpinBoxDivide->value(), 2);
    EXPECT_EQ(form_->LineEditCLKIN1->text(), "10");
    EXPECT_TRUE(form_->RadioButtonNsCLKIN1->isChecked());
    EXPECT_FALSE(form_->cbCLKIN1_IBUFG->isChecked());
    EXPECT_FALSE(form_->radioDiff1->isEnabled()) << "no buffer, no buffer kind";
    EXPECT_FALSE(form_->gbCLKIN2->isVisibleTo(form_));
    // CLKOUT0 is checked without being set here, next to the CLKOUT3 that the callback turned on.
    EXPECT_TRUE(form_->CheckBoxCLKOUT0->isChecked() && form_->CheckBoxCLKOUT3->isChecked());
    EXPECT_FALSE(form_->CheckBoxCLKOUTDCM0->isEnabled());
    EXPECT_FALSE(form_->checkBoxDO->isEnabled()) << "DO needs the reconfiguration port";

    const auto& symbol = form_->symbol();
    // Symbol labels carry padding, a leading space on inputs and a trailing one on outputs, and
    // every comparison includes it.
    EXPECT_EQ(symbol.title, "PLL_ADV  ");
    QStringList left, used;
    for (const auto& pin : symbol.inputs) {
        left << pin.label;
        if (pin.used)
            used << pin.label;
    }
    EXPECT_EQ(left, (QStringList{" CLKIN1", " CLKIN2", " CLKFBIN", " CLKINSEL", " RST", " DADDR[4:0]", " DI[15:0]",
                                 " DWE", " DEN", " DCLK", " REL"}));
    // Only CLKIN1, CLKFBIN and RST are marked used. Clock select 1 leaves CLKIN2 out, and the
    // reconfiguration pins are off.
    EXPECT_EQ(used, (QStringList{" CLKIN1", " CLKFBIN", " RST"}));
    QStringList right;
    for (const auto& pin : symbol.outputs)
        if (pin.used)
            right << pin.label;
    EXPECT_EQ(right, (QStringList{"CLKOUT0 ", "CLKOUT3 ", "CLKFBOUT ", "LOCKED "}));
    // The output side lists all 17 pins, used or not; the loop above collected only the used ones.
    EXPECT_EQ(symbol.outputs.size(), 17);
}

TEST_F(PllForm, InputsBuffersAndJitterFollowTheDesigner)
{
    Open();
    // With signal both input groups show. With 0 only CLKIN2's group shows, so CLKIN1's entries
    // stay hidden.
    PickItem(form_->ComboBoxCLKINSEL, "signal");
    EXPECT_TRUE(form_->gbCLKIN1->isVisibleTo(form_) && form_->gbCLKIN2->isVisibleTo(form_));
    PickItem(form_->ComboBoxCLKINSEL, "0");
    EXPECT_FALSE(form_->gbCLKIN1->isVisibleTo(form_));
    EXPECT_TRUE(form_->gbCLKIN2->isVisibleTo(form_));
    // Clearing the input buffer disables the single and differential choice. The second click
    // turns the buffer back on so the differential kind can be picked.
    form_->cbCLKIN2_IBUFG->click();
    EXPECT_FALSE(form_->radioSingle2->isEnabled());
    form_->cbCLKIN2_IBUFG->click();
    Pick(form_->radioDiff2);
    Retype(form_->LineEditCLKIN2, "125");
    // Jitter typed in ps is stored in UI against the CLKIN1 period: 1.5 ps over 10 ns (100 MHz) is
    // 0.000150. On return it is shown converted back as 1.500.
    Pick(form_->RadioButtonPS);
    Retype(form_->LineEditRefClkJitter, "1.5");
    ASSERT_TRUE(NextAndBack());
    EXPECT_EQ(Attr("REF_JITTER"), "0.000150") << "held in UI";
    EXPECT_EQ(form_->LineEditRefClkJitter->text(), "1.500");
    EXPECT_EQ(Attr("TESY_ONLY_CLKSEL"), "0");
    // CLKIN2 at 125 MHz gives a period of 1000/125 = 8.000 ns.
    EXPECT_EQ(Attr("CLKIN2_PERIOD"), "8.000");
    EXPECT_EQ(Attr("TESY_ONLY_CLKIN2_VALUE"), "125");
    EXPECT_EQ(Attr("TSY_CLKIN2_INPUT_BUFFER"), "DIFFERENTIAL");
    EXPECT_TRUE(form_->radioDiff2->isChecked());
}

TEST_F(PllForm, NextRefusesWithThePagesMessagesAndKeepsTheEntry)
{
    Open([](Tsy_Block* b) { b->SetAttributeValue("DIVCLK_DIVIDE", "0"); });
    // The box cannot show 0, but the design holds it: Next refuses the VCO.
    EXPECT_EQ(form_->SpinBoxDivide->value(), 1);
    EXPECT_FALSE(gui_->onNext());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Please make appropriate adjustments so that CLKIN1*(M/D) is within "
                                                 "the valid range of 400.000 and 1000.000 MHz"});
    // Once the designer sets D, it counts.
    form_->SpinBoxDivide->setValue(2);
    // 500 MHz is past the 450 MHz input limit. Only the input message comes back, even though
    // 500*10/2 = 2500 MHz also breaks the VCO range.
    form_->SpinBoxMultiply->setValue(10);
    Retype(form_->LineEditCLKIN1, "500");
    design_->Stream().Clear();
    EXPECT_FALSE(gui_->onNext());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Please enter a value for CLKIN1 that is within the valid range of "
                                                 "19.000 and 450.000 MHz"});
    // 100*10/2 = 500 MHz lies inside 400 to 1000, so Next accepts and the block takes the spin box
    // values.
    Retype(form_->LineEditCLKIN1, "100");
    ASSERT_TRUE(NextAndBack());
    EXPECT_EQ(Attr("DIVCLK_DIVIDE"), "2");
    EXPECT_EQ(Attr("CLKFBOUT_MULT"), "10");
}

TEST_F(PllForm, RevisitingKeepsTheChosenOutputs)
{
    Open();
    // CLKOUT0 starts checked, so this click clears it, while the click on CLKOUT2 sets it.
    form_->CheckBoxCLKOUT0->click();
    form_->CheckBoxCLKOUT2->click();
    ASSERT_TRUE(NextAndBack());
    EXPECT_FALSE(form_->CheckBoxCLKOUT0->isChecked()) << "a revisit does not undo the designer's choice";
    EXPECT_TRUE(form_->CheckBoxCLKOUT2->isChecked());
    EXPECT_FALSE(PinOn("CLKOUT0"));
    // Next says when no output is left; a design without any is shown with
    // CLKOUT0.
    form_->CheckBoxCLKOUT2->click();
    design_->Stream().Clear();
    EXPECT_FALSE(gui_->onNext());
    EXPECT_EQ(Errors(), std::vector<std::string>{"At least one clock output is required from the set CLKOUT[5:0].  "
                                                 "Please review your selections before continuing."});
    // The refused Next stored nothing, so refilling from the block brings CLKOUT2 back.
    gui_->onActive();
    EXPECT_TRUE(form_->CheckBoxCLKOUT2->isChecked()) << "nothing was stored";
    // With no CLKOUT pin active in the block, the form falls back to showing CLKOUT0 checked.
    block_->GetNamedPin("CLKOUT2")->SetIsActive(false);
    gui_->onActive();
    EXPECT_TRUE(form_->CheckBoxCLKOUT0->isChecked());
}

TEST_F(PllForm, TheClkoutDcmSetReplacesTheClkoutSet)
{
    // Open runs again for each value, so each pass starts from a fresh design.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "CLKOUTDCM enabled" : "CLKOUTDCM disabled");
        Open([enabled](Tsy_Block* b) {
            b->SetAttributeValue("TESY_ONLY_ENABLE_CLKOUTDCM", enabled ? "TRUE" : "FALSE");
            b->GetNamedPin("CLKOUT1")->SetIsActive(true);
            b->GetNamedPin("CLKOUTDCM4")->SetIsActive(true);
        });
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(ClkoutBox(n)->isEnabled(), !enabled);
            EXPECT_EQ(DcmBox(n)->isEnabled(), enabled);
            // In the CLKOUT set, CLKOUT0 comes checked besides the CLKOUT1 set on the block. The
            // set not in use shows disabled and unchecked.
            EXPECT_EQ(ClkoutBox(n)->isChecked(), !enabled && (n == 0 || n == 1));
            EXPECT_EQ(DcmBox(n)->isChecked(), enabled && n == 4) << "CLKOUTDCM0 only when none of the set is chosen";
        }
    }
}

TEST_F(PllForm, AStoredClkfbdcmWithoutBufgStaysWithoutBufg)
{
    Open([](Tsy_Block* b) {
        b->SetAttributeValue("TESY_ONLY_ENABLE_CLKOUTDCM", "TRUE");
        b->SetAttributeValue("TESY_ONLY_PLL_FBSRC_CLKOUTDCM", "CLKFBDCM without BUFG");
    });
    // With the CLKOUTDCM set enabled, the feedback list offers the CLKFBDCM sources instead of the
    // CLKFBOUT ones.
    EXPECT_EQ(Items(form_->ComboBoxFbSource), (QStringList{"External", "CLKFBDCM with BUFG", "CLKFBDCM without BUFG"}));
    EXPECT_EQ(form_->ComboBoxFbSource->currentText(), "CLKFBDCM without BUFG");
    ASSERT_TRUE(NextAndBack());
    EXPECT_EQ(Attr("TESY_ONLY_PLL_FBSRC_CLKOUTDCM"), "CLKFBDCM without BUFG");
    EXPECT_EQ(form_->ComboBoxFbSource->currentText(), "CLKFBDCM without BUFG");
    // Choosing External stores EXTERNAL compensation and leaves the CLKFBDCM pin off.
    PickItem(form_->ComboBoxFbSource, "External");
    ASSERT_TRUE(NextAndBack());
    EXPECT_EQ(Attr("COMPENSATION"), "EXTERNAL");
    EXPECT_FALSE(PinOn("CLKFBDCM"));
}

TEST_F(PllForm, AdvancedCancelChangesNothingAndOkSwitchesTheSets)
{
    Open();
    // A copy is taken because GetSettings is read again after the dialog, to show that Cancel
    // changed nothing.
    const Page::Settings before = page_->GetSettings();
    Advanced([](Tsy_DCMPLLAdvancedDlgGui* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Corvane Pendra - Advanced");
        EXPECT_EQ(Items(dlg->ComboBoxCompensation),
                  (QStringList{"SYSTEM_SYNCHRONOUS", "SOURCE_SYNCHRONOUS", "INTERNAL", "EXTERNAL", "DCM2PLL",
                               "PLL2DCM"}));
        EXPECT_FALSE(dlg->TextLabelBandwidthFreq->isVisibleTo(dlg));
        Choose(dlg->ComboBoxCompensation, "INTERNAL");
        dlg->CheckBoxReconfigPins->click();
        dlg->CheckBoxClkoutDcm->click();
        // Cancel after changing three fields checks that none of them reach the page settings or
        // the form.
        dlg->PushButtonCancel->click();
    });
    const Page::Settings& s = page_->GetSettings();
    EXPECT_EQ(s.compensation, before.compensation);
    EXPECT_EQ(s.reconfigPins, before.reconfigPins);
    EXPECT_EQ(s.clkoutDcmEnabled, before.clkoutDcmEnabled);
    EXPECT_TRUE(form_->CheckBoxCLKOUT0->isChecked());

    Advanced([](Tsy_DCMPLLAdvancedDlgGui* dlg) {
        Choose(dlg->ComboBoxCompensation, "SOURCE_SYNCHRONOUS");
        dlg->CheckBoxReconfigPins->click();
        dlg->CheckBoxClkoutDcm->click();
        dlg->PushButtonOk->click();
    });
    // OK switches to the CLKOUTDCM set. The feedback list moves to its sources and the CLKOUT
    // boxes turn disabled. CLKOUTDCM0 comes in because nothing in that set was chosen, and the
    // reconfiguration pins make DO available.
    EXPECT_EQ(form_->ComboBoxFbSource->currentText(), "CLKFBDCM without BUFG");
    EXPECT_FALSE(form_->CheckBoxCLKOUT0->isChecked() || form_->CheckBoxCLKOUT0->isEnabled());
    EXPECT_TRUE(form_->CheckBoxCLKOUTDCM0->isChecked());
    EXPECT_TRUE(form_->checkBoxDO->isEnabled());
    ASSERT_TRUE(NextAndBack());
    EXPECT_EQ(Attr("COMPENSATION"), "SOURCE_SYNCHRONOUS");
    EXPECT_EQ(Attr("TESY_ONLY_ENABLE_CLKOUTDCM"), "TRUE");
    // DRDY is active because of the reconfiguration pins chosen in the dialog, and CLKOUT0 is gone
    // with its set.
    EXPECT_TRUE(PinOn("CLKOUTDCM0") && PinOn("DRDY") && !PinOn("CLKOUT0"));

    // Switching back brings the CLKOUT set and its feedback list.
    Advanced([](Tsy_DCMPLLAdvancedDlgGui* dlg) {
        dlg->CheckBoxClkoutDcm->click();
        dlg->PushButtonOk->click();
    });
    EXPECT_EQ(form_->ComboBoxFbSource->currentText(), "CLKFBOUT with BUFG");
    EXPECT_TRUE(form_->CheckBoxCLKOUT0->isChecked());
    EXPECT_FALSE(form_->CheckBoxCLKOUTDCM0->isChecked());
}

TEST_F(PllForm, TheConversionFixesTheClkoutDcmSetInTheDialog)
{
    // The dcm_pll2dcm keyword with the CLKOUTDCM set on locks the feedback source and LOCKED on
    // the page.
    Open([](Tsy_Block* b) { b->SetAttributeValue("TESY_ONLY_ENABLE_CLKOUTDCM", "TRUE"); }, "dcm_pll2dcm");
    EXPECT_FALSE(form_->ComboBoxFbSource->isEnabled());
    EXPECT_FALSE(form_->checkBoxLOCKED->isEnabled());
    Advanced([](Tsy_DCMPLLAdvancedDlgGui* dlg) {
        EXPECT_TRUE(dlg->CheckBoxClkoutDcm->isChecked());
        EXPECT_FALSE(dlg->CheckBoxClkoutDcm->isEnabled());
        EXPECT_FALSE(dlg->ComboBoxCompensation->isEnabled());
        // In this conversion the dialog holds compensation at PLL2DCM and keeps the CLKOUTDCM set
        // checked, so OK leaves the set enabled.
        EXPECT_EQ(dlg->ComboBoxCompensation->currentText(), "PLL2DCM");
        dlg->PushButtonOk->click();
    });
    EXPECT_TRUE(page_->GetSettings().clkoutDcmEnabled);
}

TEST_F(PllForm, MoreInfoOpensThePagesAndTheDialogsTopics)
{
    Open();
    // The page and the dialog each open their own help topic. The dialog's topic is read inside
    // the modal run, before Cancel closes it.
    gui_->onMoreInfo();
    EXPECT_EQ(ShownHelpTopic(), "tsy_dcmpllgen.html");
    QString fromDialog;
    Advanced([&](Tsy_DCMPLLAdvancedDlgGui* dlg) {
        dlg->PushButtonMoreInfo->click();
        fromDialog = ShownHelpTopic();
        dlg->PushButtonCancel->click();
    });
    EXPECT_EQ(fromDialog, "tsy_plladv.html");
}

// ------------------------------------------------------- the real window

TEST(PllSetupWindow, ThePageInTheWizardWindowFitsAndIsPictured)
{
    // PENDRA_SCREENSHOT_DIR keeps pictures of the page and the dialog.
    TestDesign d("dcm_pll", "t5da1-1", false);
    d.Instantiate();
    Gq_Wizard window;
    // PrepareGui puts the wizard's pages into the window. start then shows the first page, which
    // must be this PLL page for the cast below to succeed.
    d.Wizard().PrepareGui(&window);
    // Sizing to the minimum tests the layout at the smallest window the wizard allows.
    window.resize(window.minimumSize());
    window.show();
    window.start();
    auto* gui = qobject_cast<Tsy_DCMPLLGSGui*>(window.currentPage());
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(window.windowTitle(), "Corvane Pendra - PLL General Setup");
    // Pending events are processed so the layout has settled before any size or geometry is read.
    QApplication::processEvents();
    ExpectFits(gui->form());
    // The form fits the smallest window, and no pin box lies on the symbol.
    EXPECT_LE(gui->form()->minimumSizeHint().width(), gui->form()->width());
    const QRect symbol = gui->form()->FramePllBlockGraphics->geometry();
    // Each check box in groupBox1 is tested against the symbol frame, and a failure names the box
    // by its object name.
    for (QCheckBox* box : gui->form()->groupBox1->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->geometry().intersects(symbol)) << box->objectName().toStdString();
    Snap(&window, "pll-general-setup");
    // Inside the modal run the dialog is laid out, checked and pictured. Closing it ends the modal
    // loop so WhileModal returns.
    WhileModal([&] { return gui->onAdvanced(), 0; },
               [&](QWidget* modal) {
                   QApplication::processEvents();
                   ExpectFits(modal);
                   Snap(modal, "pll-advanced");
                   modal->close();
               });
    window.hide();
}
