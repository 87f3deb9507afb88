// The PLL Output Clock Settings page and its Phase Example dialog in a
// wizard window under Qt's offscreen platform: divide values stepped as a
// user does, and what the form then shows and what Next lets through. With
// PENDRA_SCREENSHOT_DIR set, the windows are also saved as pictures.

#include "Tsy_DCMPLLOCSWidget.h"
#include "Tsy_PhaseImageDlgUI.h"
#include "pages/pll/Tsy_PLLOCS.h"
#include "pages/pll/Tsy_PLLOCSGui.h"
#include "pages/pll/Tsy_PhaseImageDlgGui.h"
#include "support/GuiTest.h"
#include "support/PllDesigns.h"
#include "support/TestDesign.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The controls the focus visits as the user presses Tab, from the first one.
QStringList TabStops(QWidget* first, int count)
{
    // Focus is set with the Tab reason so the walk starts at the given control. The loop ends
    // after count names or when nothing has focus, so a focus chain that wraps around shows up as
    // a repeated name rather than ending the list, as the Phase Example dialog's More Info, OK,
    // More Info does.
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (QWidget* at = QApplication::focusWidget(); at && names.size() < count; at = QApplication::focusWidget()) {
        names << at->objectName();
        // The key goes to the control that has focus now; the next pass reads where the focus
        // landed.
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return names;
}

class Rig {
public:
    // The false third argument builds the design out of batch, so the page can be shown in a
    // PageWindow with its form.
    explicit Rig(const std::string& recipe, const char* part = "t5da1-1") : d("dcm_pll", part, false)
    {
        d.MarkLoaded();
        d.Instantiate();
        pll = SetUpPll(d.Wizard(), recipe);
        page = FindPage<Tsy_PLLOCS>(d.Wizard());
        w = std::make_unique<PageWindow>(page);
        // The cast gives nullptr when the page widget is not this form class, which is why each
        // test asserts form before using it.
        form = dynamic_cast<Tsy_DCMPLLOCSWidget_Imp*>(w->gui->pageWidget());
    }

    std::string Text(QLabel* label) { return label->text().toStdString(); }
    // The box changes one Up or Down key press at a time, so the form handles each value in
    // between as it would for a user; from the default 8 to 10 takes two Up presses. The value
    // must lie within the box's range, since the loop only ends when the box shows exactly that
    // value.
    void Step(int row, int value)
    {
        QSpinBox* box = form->SpinBoxDivide[row];
        box->setFocus();
        while (box->value() != value)
            QTest::keyClick(box, box->value() < value ? Qt::Key_Up : Qt::Key_Down);
    }
    bool Next()
    {
        QTest::mouseClick(w->window.button(Gq_Wizard::Next), Qt::LeftButton);
        // Next is judged by the window leaving this page: false means the page refused and the
        // wizard stayed on it.
        return w->window.currentPage() != w->gui;
    }

    TestDesign d;
    Tsy_Block* pll = nullptr;
    Tsy_PLLOCS* page = nullptr;
    std::unique_ptr<PageWindow> w;
    Tsy_DCMPLLOCSWidget_Imp* form = nullptr;
};

TEST(PllOutputForm, ShowsTheUsedOutputsAndInputsOnly)
{
    Rig r("TESY_ONLY_CLKSEL=signal; CLKIN2_PERIOD=5.000; TESY_ONLY_CLKIN2_VALUE=5; TESY_ONLY_FIN2_UNITS=NS; "
          "+CLKOUT2; CLKOUT2_DIVIDE=4; +CLKOUTDCM5");
    ASSERT_NE(r.form, nullptr);
    EXPECT_EQ(r.form->windowTitle().toStdString(), "Corvane Pendra - PLL Output Clock Settings");
    EXPECT_EQ(r.Text(r.form->TextLabelCLKIN1), "CLKIN1 Input Frequency: 100 MHz");
    EXPECT_EQ(r.Text(r.form->TextLabelCLKIN2), "CLKIN2 Input Frequency: 5 ns");
    for (int row = 0; row < Tsy_PLLOCS::kRows; ++row) {
        // The recipe adds CLKOUT2 and CLKOUTDCM5 to CLKOUT0, which is used by default, so only
        // rows 0, 2 and 11 show their divide box.
        const bool used = row == 0 || row == 2 || row == 11;
        EXPECT_EQ(r.form->SpinBoxDivide[row]->isVisible(), used) << Tsy_PLLOCS::RowName(row);
    }
    // CLKOUT2 with divide 4 gives 100 MHz x 8 / 4 = 200 MHz from CLKIN1, while the second column
    // uses CLKIN2's 5 ns (200 MHz): 1600 / 4 = 400 MHz, shown as 2.5 ns.
    EXPECT_EQ(r.Text(r.form->TextLabelFout1[2]), "200.000 MHz");
    EXPECT_EQ(r.Text(r.form->TextLabelFout2[2]), "2.500 ns");
    // CLKOUT0 keeps the default divide 8: 800 / 8 = 100 MHz.
    EXPECT_EQ(r.Text(r.form->TextLabelFout1[0]), "100.000 MHz");
    // The larger input, 200 MHz, gives the estimate: VCO 1600 MHz, N = 8.
    EXPECT_EQ(r.Text(r.form->TextLabelJitter[0]), "0.186 ns");
    // At N = 4 the phase step is 360 / 32 = 11.25 degrees and the longest delay passes 360, so 32
    // steps each way plus 0 give 65 entries.
    EXPECT_EQ(r.form->ComboBoxPhase[2]->count(), 2 * 32 + 1);
    EXPECT_EQ(r.form->ComboBoxDutyCycle[2]->currentText().toStdString(), "0.500");
    // This page shows More Info but hides Advanced.
    EXPECT_TRUE(r.w->window.button(Gq_Wizard::MoreInfo)->isVisible());
    EXPECT_FALSE(r.w->window.button(Gq_Wizard::Advanced)->isVisible());
    Snap(&r.w->window, "pll-output-clock-settings");
}

TEST(PllOutputForm, TabWalksTheUsedRowsThenTheButton)
{
    struct Case {
        const char* recipe;
        QStringList stops;
    };
    const Case cases[] = {
        {"",
         {"SpinBoxCLKOUT_DIVIDECLKOUT0", "ComboBoxPhaseCLKOUT0", "ComboBoxDutyCycleCLKOUT0", "PushButtonViewImage"}},
        {"+CLKOUT2; +CLKOUT5",
         {"SpinBoxCLKOUT_DIVIDECLKOUT0", "ComboBoxPhaseCLKOUT0", "ComboBoxDutyCycleCLKOUT0",
          "SpinBoxCLKOUT_DIVIDECLKOUT2", "ComboBoxPhaseCLKOUT2", "ComboBoxDutyCycleCLKOUT2",
          "SpinBoxCLKOUT_DIVIDECLKOUT5", "ComboBoxPhaseCLKOUT5", "ComboBoxDutyCycleCLKOUT5", "PushButtonViewImage"}},
    };
    for (const Case& c : cases) {
        Rig r(c.recipe);
        ASSERT_NE(r.form, nullptr);
        // The expected list's size bounds the walk; the view button follows the last used row,
        // with no hidden row's controls in between.
        EXPECT_EQ(TabStops(r.form->SpinBoxDivide[0], c.stops.size()), c.stops) << c.recipe;
    }
}

TEST(PllOutputForm, SteppingADivideValueRecomputesTheRow)
{
    Rig r("");
    ASSERT_NE(r.form, nullptr);
    // 45 degrees is picked first at N = 8, where it is 8 steps of 5.625.
    EXPECT_TRUE(Choose(r.form->ComboBoxPhase[0], "45.000"));
    r.Step(0, 10);
    // Stepping to 10 gives 800 / 10 = 80 MHz.
    EXPECT_EQ(r.Text(r.form->TextLabelFout1[0]), "80.000 MHz");
    // 45 degrees is still a tap at N = 10 (step 4.5); the lists follow N.
    EXPECT_EQ(r.form->ComboBoxPhase[0]->currentText().toStdString(), "45.000");
    // A step of 360 / 80 = 4.5 gives 80 steps each way plus 0.
    EXPECT_EQ(r.form->ComboBoxPhase[0]->count(), 2 * 80 + 1);
    // The lowest duty cycle follows N as 1 / N = 0.100.
    EXPECT_EQ(r.form->ComboBoxDutyCycle[0]->itemText(0).toStdString(), "0.100");
    // The expected text comes from the same math with the high-bandwidth M = 8 constants at 100
    // MHz, D = 1, reference jitter 0.1 and N = 10, so the label must show what that estimate
    // gives.
    EXPECT_EQ(r.Text(r.form->TextLabelJitter[0]),
              std::string(Tsy_PllOutputMath::JitterText(Tsy_PllOutputMath::JitterFailure::None, [] {
                              float j = 0;
                              Tsy_PllOutputMath::JitterConstants k{1.50624f, -0.5f, 0.12f, -0.015f,
                                                                   0.234301f, 0.04f, 0.18f, 0.09f, true};
                              Tsy_PllOutputMath::EstimateJitter(k, 100, 8, 1, 0.1f, 10, j);
                              return j;
                          }()).c_str()));
    // A phase no longer on the list falls back to 0.
    EXPECT_TRUE(Choose(r.form->ComboBoxPhase[0], "4.500"));
    r.Step(0, 11);
    // At N = 11 the step is 360 / 88, about 4.09, and 4.5 is not a multiple of it.
    EXPECT_EQ(r.form->ComboBoxPhase[0]->currentText().toStdString(), "0.000");

    // On failure the stream's texts are printed to show why Next refused.
    ASSERT_TRUE(r.Next()) << testing::PrintToString(Texts(r.d.Stream().Texts()));
    EXPECT_EQ(r.pll->GetAttributeValue("CLKOUT0_DIVIDE").str(), "11");
    EXPECT_EQ(r.pll->GetAttributeValue("CLKOUT0_PHASE").str(), "0.000");
}

TEST(PllOutputForm, NextRefusesAnOutputOutOfRangeAndADivideWithoutDutyCycle)
{
    // M = 16 makes the VCO 1600 MHz, so divide 2 gives 800 MHz, above this part's 600 MHz limit.
    Rig r("CLKFBOUT_MULT=16");
    ASSERT_NE(r.form, nullptr);
    r.Step(0, 2); // 800 MHz
    EXPECT_FALSE(r.Next());
    ASSERT_EQ(r.d.Stream().Entries().size(), 1u);
    const auto& e = r.d.Stream().Entries().front();
    EXPECT_EQ(e.text.str(), "The following clock outputs' calculated Output Frequency 1 fall outside the valid "
                            "frequency range of 3.125 to 600 MHz:\n  CLKOUT0\nAdjust the input frequency, the M and "
                            "D values, or the CLKOUT_DIVIDE value to correct this.\n");
    EXPECT_TRUE(e.isError && e.flag2 && e.flag3);

    // The stream is cleared so the next check sees only the second refusal's errors.
    r.d.Stream().Clear();
    // At divide 127, with the longest high time 63, the duty limits are 64 / 127 = 0.504 and 63.5
    // / 127 = 0.500, so the duty list is empty and Next must refuse.
    r.Step(0, 127);
    EXPECT_EQ(r.form->ComboBoxDutyCycle[0]->count(), 0);
    EXPECT_FALSE(r.Next());
    EXPECT_EQ(Texts(r.d.Stream().Errors()),
              std::vector<std::string>{"The CLKOUT_DIVIDE value 127 of CLKOUT0 leaves no valid duty cycle: the duty "
                                       "cycle would have to be at least 0.504 and at most 0.500.  Please choose a "
                                       "smaller CLKOUT_DIVIDE value for CLKOUT0."});
    // Neither refused Next stored anything: the divide stays at the loaded 8.
    EXPECT_EQ(r.pll->GetAttributeValue("CLKOUT0_DIVIDE").str(), "8");
}

TEST(PllOutputForm, ADivideOfZeroFromTheDesignIsRefusedNotClamped)
{
    Rig r("CLKOUT0_DIVIDE=0");
    ASSERT_NE(r.form, nullptr);
    // A divide of 0 is shown as 0.0 MHz rather than used as a divisor.
    EXPECT_EQ(r.Text(r.form->TextLabelFout1[0]), "0.0 MHz");
    EXPECT_FALSE(r.Next());
    EXPECT_EQ(Texts(r.d.Stream().Errors()),
              std::vector<std::string>{"The following clock outputs' calculated Output Frequency 1 fall outside the "
                                       "valid frequency range of 3.125 to 600 MHz:\n  CLKOUT0\nAdjust the input "
                                       "frequency, the M and D values, or the CLKOUT_DIVIDE value to correct this.\n"});
    // The design's 0 stays as it was: the refused page neither clamps it to the box's range nor
    // stores another value.
    EXPECT_EQ(r.pll->GetAttributeValue("CLKOUT0_DIVIDE").str(), "0");
    // Once the designer picks a value, it is the one stored.
    r.Step(0, 4);
    // After stepping to 4, Next passes and 4 replaces the 0.
    EXPECT_TRUE(r.Next());
    EXPECT_EQ(r.pll->GetAttributeValue("CLKOUT0_DIVIDE").str(), "4");
}

TEST(PllOutputForm, ViewSamplePhasesShowsTheWaveformAndCloses)
{
    Rig r("");
    ASSERT_NE(r.form, nullptr);
    bool pictured = false;
    QString caption;
    // WhileModal runs the first function, which opens the dialog, and calls the second with the
    // modal widget while it is open; clicking OK there ends the modal loop.
    WhileModal(
        [&] {
            QTest::mouseClick(r.form->PushButtonViewImage, Qt::LeftButton);
            return 0;
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<Tsy_PhaseImageDlgGui*>(modal);
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            pictured = dialog->form()->hasPicture();
            EXPECT_GE(dialog->minimumWidth(), 540);
            EXPECT_GE(dialog->minimumHeight(), 550);
            EXPECT_TRUE(ShowAndActivate(dialog));
            // The dialog's two buttons form a closed Tab cycle, from More Info to OK and back.
            EXPECT_EQ(TabStops(dialog->form()->PushButtonMoreInfo, 3),
                      (QStringList{"PushButtonMoreInfo", "PushButtonOk", "PushButtonMoreInfo"}));
            Snap(dialog, "pll-phase-example");
            QTest::mouseClick(dialog->form()->PushButtonOk, Qt::LeftButton);
        });
    EXPECT_EQ(caption.toStdString(), "Corvane Pendra - Phase Example");
    EXPECT_TRUE(pictured);
    // No modal widget remains once OK has closed the dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(PllOutputForm, PhaseExampleWithoutItsPictureStillOpensAndCloses)
{
    // Opened without a page, the dialog has no registry to take the picture from.
    Tsy_PhaseImageDlgGui dialog(nullptr);
    // exec returns Accepted because the dialog is closed with OK, even with no picture loaded.
    int result = WhileModal([&] { return dialog.exec(); },
                            [&](QWidget*) {
                                EXPECT_FALSE(dialog.form()->hasPicture());
                                QTest::mouseClick(dialog.form()->PushButtonOk, Qt::LeftButton);
                            });
    EXPECT_EQ(result, QDialog::Accepted);
}

} // namespace
