// The Clock Buffers page and the View/Edit Buffer dialog in a wizard window
// under Qt's offscreen platform: radio buttons, combo boxes and buttons
// clicked as a user does, and what the rows, the dialog and the pins then
// show. With PENDRA_SCREENSHOT_DIR set, the window and the dialog are also
// saved as pictures for a person to look at.

#include "pages/dcm/Tsy_ClockBufDlg.h"
#include "pages/dcm/Tsy_ClockBufDlgGui.h"
#include "pages/dcm/Tsy_EditBufDlgGui.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"
#include "wizard/Tsy_Vocabulary.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A wizard window holding the Clock Buffers page of a design whose DCM has
// exactly these outputs, as General Setup leaves them.
class Rig {
public:
    // The design is marked loaded and given version 1.0.0 before Instantiate, so both are in place
    // when the wizard and its pages are built. inst selects which DCM of the wizard and which
    // Clock Buffers page the window shows.
    Rig(const char* part, std::initializer_list<const char*> outputs, const char* useBufg,
        const std::function<void(Tsy_Block&)>& setup = {}, const char* keyword = "dcm", int inst = 1)
        : d(keyword, part, false)
    {
        d.MarkLoaded();
        d.Configure([](Tsy_WizContext& c) { c.designVersion = "1.0.0"; });
        d.Instantiate();
        dcm = d.Wizard().GetActiveDCMBlk(inst, false);
        // All nine outputs are switched off before the listed ones are switched on, so no output
        // that Instantiate left active adds a row of its own.
        for (const char* o : {"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV", "CLK2X", "CLK2X180", "CLKFX", "CLKFX180"})
            dcm->GetNamedPin(o)->SetIsActive(false);
        for (const char* o : outputs)
            dcm->GetNamedPin(o)->SetIsActive(true);
        // Internal 1X feedback makes CLK0 the feedback output. The tests rely on its row being the
        // one the user cannot edit (row 1 in RowsFollowTheModeButtons).
        dcm->SetAttributeValue(Tsy_Attr::FB_SOURCE, "INTERNAL");
        dcm->SetAttributeValue(Tsy_Attr::CLK_FEEDBACK, "1X");
        dcm->SetAttributeValue(Tsy_Attr::USE_BUFG, useBufg);
        // The hook runs after the feedback and mode attributes are set and before the window
        // exists, so any pin records it writes are what the page reads when it opens.
        if (setup)
            setup(*dcm);
        // gui stays null when the window's form is not a Tsy_ClockBufDlgGui. Each test therefore
        // checks it with ASSERT_NE before touching any widget.
        auto* page = FindPage<Tsy_ClockBufDlg>(d.Wizard(), inst);
        w = std::make_unique<PageWindow>(page);
        gui = dynamic_cast<Tsy_ClockBufDlgGui*>(w->gui);
        EXPECT_TRUE(gui && w->active);
    }

    // Widgets are found by object name under the page widget. A name that is missing from the form
    // gives a null pointer, and the test fails on its first use.
    template <typename T>
    T* Find(const QString& name)
    {
        return Named<T>(gui->pageWidget(), name);
    }
    // Rows are numbered from 1 and carry that number in their widget names. For example, row 2's
    // I0 label is TextLabelPinI0Row2 and its button is PushButtonEditRow2.
    QLabel* I0(int r) { return Find<QLabel>(QString("TextLabelPinI0Row%1").arg(r)); }
    QPushButton* Edit(int r) { return Find<QPushButton>(QString("PushButtonEditRow%1").arg(r)); }
    QPushButton* AddBuf() { return Find<QPushButton>("PushButtonAddBuf"); }
    // A real left click through QTest, so the button's clicked handling runs as it would for a
    // user.
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Next is pressed on the wizard's own button, so the page's checks on leaving run exactly as
    // on a user's click.
    void Next() { Click(w->window.button(Gq_Wizard::Next)); }
    // Reads a buffer record straight from the DCM pin rather than from the form, to see what the
    // page has written into the model.
    std::string Record(const char* pin, const char* attr) { return dcm->GetNamedPin(pin)->GetAttributeValue(attr).str(); }
    // Errors and Notes return all texts collected since the last Stream().Clear(), so a test
    // clears the stream when it wants only the messages of its next step.
    std::vector<std::string> Errors() { return Texts(d.Stream().Errors()); }
    std::vector<std::string> Notes() { return Texts(d.Stream().Notes()); }

    // Does what the steps do in the dialog the next click opens; whatever
    // the steps leave, the dialog is closed afterwards so the test goes on.
    void InDialog(const std::function<void(Tsy_EditBufDlgGui&)>& steps)
    {
        // The click that opens the dialog does not return until the dialog closes: the tests read
        // its results on the very next line. So the steps are queued with a zero-delay single shot
        // and run inside that dialog's event loop. InDialog must therefore be called before the
        // click, never after it.
        QTimer::singleShot(0, [this, steps] {
            Tsy_EditBufDlgGui* dlg = gui->EditDialog();
            // A failed ASSERT returns from this lambda only; with no dialog, or a hidden one,
            // nothing is holding up the click.
            ASSERT_NE(dlg, nullptr);
            ASSERT_TRUE(dlg->isVisible());
            steps(*dlg);
            // Steps that end in an accepted OK or a Delete have already closed the dialog. Any
            // other ending, including a refused OK, is closed here with reject so that the pending
            // click returns.
            if (dlg->isVisible())
                dlg->reject();
        });
    }

    TestDesign d;
    Tsy_Block* dcm = nullptr;
    // Members are destroyed in reverse order, so the PageWindow goes before the design whose page
    // it shows.
    std::unique_ptr<PageWindow> w;
    Tsy_ClockBufDlgGui* gui = nullptr;
};

QRadioButton* radio(QWidget& dlg, const char* name)
{
    return Named<QRadioButton>(&dlg, name);
}
QComboBox* combo(QWidget& dlg, const char* name)
{
    return Named<QComboBox>(&dlg, name);
}
// Gives a line edit's text or a label's text. For any other widget, such as a group box, it gives
// the widget's title property. A name not found gives an empty string.
QString text(QWidget& dlg, const char* name)
{
    auto* w = Named<QWidget>(&dlg, name);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return w ? w->property("title").toString() : QString();
}
// Clicks a push button found by object name anywhere under the dialog.
void press(QWidget& dlg, const char* button)
{
    QTest::mouseClick(Named<QPushButton>(&dlg, button), Qt::LeftButton);
}

} // namespace

// Every check here runs on part t5da1-1, which starts in global-buffer mode; the mode radios are
// then switched by mouse and by keyboard.
TEST(ClockBuffersForm, RowsFollowTheModeButtons)
{
    Rig r("t5da1-1", {"CLK0", "CLK90", "CLKFX"}, "USE_BUFGS");
    ASSERT_NE(r.gui, nullptr);
    Gq_Wizard& window = r.w->window;
    EXPECT_EQ(window.windowTitle(), "Corvane Pendra - Clock Buffers");
    EXPECT_TRUE(window.button(Gq_Wizard::MoreInfo)->isVisible());
    EXPECT_FALSE(window.button(Gq_Wizard::Advanced)->isVisible());
    auto* useBufgs = r.Find<QRadioButton>("RadioUseBufgs");
    EXPECT_TRUE(useBufgs->isChecked());
    EXPECT_EQ(useBufgs->text(), "Use &Global Buffers for all selected clock outputs");
    const char* shown[] = {"CLK0", "CLK90", "CLKFX"};
    // In global mode each selected output gets one row, in the order given, showing Global Buffer
    // on a disabled button.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(r.I0(row)->isVisible());
        EXPECT_EQ(r.I0(row)->text(), shown[row - 1]);
        EXPECT_EQ(r.Edit(row)->text(), "Global Buffer");
        EXPECT_FALSE(r.Edit(row)->isEnabled()) << "global-buffer mode edits nothing";
    }
    // Row 4 stays hidden even though CLKIN is among the sources.
    EXPECT_FALSE(r.I0(4)->isVisible()) << "CLKIN takes no row";
    EXPECT_FALSE(r.AddBuf()->isVisible());
    Snap(&window, "clock_buffers_global");

    // Choosing the customize radio shows Add Buffer and enables the rows' buttons, except row 1,
    // which is CLK0 on internal feedback. It also writes CLK90's default record marked
    // ENABLED_BUF.
    Pick(r.Find<QRadioButton>("RadioUseGrid"));
    EXPECT_TRUE(r.AddBuf()->isVisible());
    EXPECT_FALSE(r.Edit(1)->isEnabled()) << "the feedback buffer";
    EXPECT_TRUE(r.Edit(2)->isEnabled() && r.Edit(3)->isEnabled());
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE1_NOEDIT"), "ENABLED_BUF");

    // The accelerators of the two mode buttons.
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(Eventually([&] { return useBufgs->isChecked() && !r.AddBuf()->isVisible(); }));
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(Eventually([&] { return r.AddBuf()->isVisible(); }));

    // Next stores the mode chosen last, USE_GRID, on the DCM, moves to the page after, and raises
    // no error.
    r.Next();
    EXPECT_EQ(window.currentPage(), &r.w->after);
    EXPECT_EQ(r.dcm->GetAttributeValue(Tsy_Attr::USE_BUFG), "USE_GRID");
    EXPECT_TRUE(r.Errors().empty());
}

TEST(ClockBuffersForm, TheDialogTurnsARowIntoAClockMux)
{
    // Part t2a250-4 opens in customize mode; row 2, CLK90, is the one edited.
    Rig r("t2a250-4", {"CLK0", "CLK90", "CLKFX"}, "USE_GRID");
    ASSERT_NE(r.gui, nullptr);
    ASSERT_EQ(r.I0(2)->text(), "CLK90");
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Corvane Pendra - View/Edit Buffer");
        EXPECT_EQ(text(dlg, "GroupBoxBufferType"), "Select buffer for DCM pin CLK90");
        // An existing default buffer opens as a BUFG. Its input is locked to CLK90, its output
        // name CLK90_OUT is derived from that input, and the S field is disabled.
        EXPECT_TRUE(radio(dlg, "RadioButtonBufg")->isChecked());
        EXPECT_EQ(dlg.PictureName(), "bufg");
        EXPECT_FALSE(combo(dlg, "ComboBoxI0")->isEnabled()) << "an existing buffer keeps its source";
        EXPECT_EQ(combo(dlg, "ComboBoxI0")->currentText(), "CLK90");
        EXPECT_FALSE(combo(dlg, "ComboBoxI1")->isEnabled());
        EXPECT_EQ(text(dlg, "LineEditO"), "CLK90_OUT");
        EXPECT_FALSE(Named<QLineEdit>(&dlg, "LineEditS0")->isEnabled());
        // Taldor-2 has no BUFGCTRL and no Taldor-4 mux; Lowskewline never.
        for (const char* off : {"RadioButtonBufgctrl", "RadioButtonBufgmuxTal4", "RadioButtonLowskewline"})
            EXPECT_FALSE(radio(dlg, off)->isEnabled()) << off;
        EXPECT_TRUE(radio(dlg, "RadioButtonLocalRouting")->isEnabled());

        // Choosing BUFGMUX enables I1 and the S input. The I1 list holds NONE, then the selected
        // outputs, then CLKIN, and its starting choice is NONE, so the first OK below has no I1.
        Pick(radio(dlg, "RadioButtonBufgmux"));
        EXPECT_EQ(dlg.PictureName(), "bufgmux");
        EXPECT_TRUE(combo(dlg, "ComboBoxI1")->isEnabled());
        EXPECT_EQ(text(dlg, "TextLabelS0"), "S:");
        EXPECT_EQ(text(dlg, "LineEditS0"), "CLK90_SELECT_IN");
        EXPECT_EQ(Items(combo(dlg, "ComboBoxI1")), QStringList({"NONE", "CLK0", "CLK90", "CLKFX", "CLKIN"}));
        // OK without an I1 source is refused.
        press(dlg, "PushButtonOk");
        EXPECT_TRUE(dlg.isVisible());
        // Choosing CLKFX renames the default output after both inputs, CLK90 and CLKFX, giving
        // CLK90_CLKFX_OUT. The I1 net is named after its source: CLKFX_BUF.
        EXPECT_TRUE(Choose(combo(dlg, "ComboBoxI1"), "CLKFX"));
        EXPECT_EQ(text(dlg, "LineEditO"), "CLK90_CLKFX_OUT");
        EXPECT_EQ(text(dlg, "LineEditI1Sig"), "CLKFX_BUF");
        Snap(&dlg, "edit_buffer_clock_mux");
        // With an I1 chosen, OK is accepted and closes the dialog.
        press(dlg, "PushButtonOk");
        EXPECT_FALSE(dlg.isVisible());
    });
    r.Click(r.Edit(2));
    // The refused first OK leaves exactly one note in the stream.
    EXPECT_EQ(r.Notes(), std::vector<std::string>{"Please make a selection for the I1 pin."});
    // After the dialog closes, row 2 shows Clock Mux with CLKFX as I1. The pin holds the mux
    // records: type, I1 pin, output name, and TSY_CLKMUX_I1.
    EXPECT_EQ(r.Edit(2)->text(), "Clock Mux");
    EXPECT_EQ(r.Find<QLabel>("TextLabelPinI1Row2")->text(), "CLKFX");
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE1"), "BUFGMUX");
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUF1_I1_PINNAME"), "CLKFX");
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUF1_O_SIGNAME"), "CLK90_CLKFX_OUT");
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKMUX_I1"), "CLKFX");
    Snap(&r.w->window, "clock_buffers_customized");
}

TEST(ClockBuffersForm, AddingAndDeletingBuffers)
{
    Rig r("t5da1-1", {"CLK0", "CLK90"}, "USE_GRID");
    ASSERT_NE(r.gui, nullptr);
    // Add Buffer opens the dialog with I0 editable. The I0 list holds NONE, the two selected
    // outputs and CLKIN, starting on NONE, so the first OK is refused.
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
        EXPECT_TRUE(combo(dlg, "ComboBoxI0")->isEnabled());
        EXPECT_EQ(Items(combo(dlg, "ComboBoxI0")), QStringList({"NONE", "CLK0", "CLK90", "CLKIN"}));
        press(dlg, "PushButtonOk");
        EXPECT_TRUE(dlg.isVisible()) << "no I0 chosen";
        EXPECT_TRUE(Choose(combo(dlg, "ComboBoxI0"), "CLK90"));
        // The group box title follows the I0 just chosen.
        EXPECT_EQ(text(dlg, "GroupBoxBufferType"), "Select buffer for DCM pin CLK90");
        // BUFGCE adds a CE input whose default name is built from the source, here
        // CLK90_ENABLE_IN.
        Pick(radio(dlg, "RadioButtonBufgce"));
        EXPECT_EQ(dlg.PictureName(), "bufgce");
        EXPECT_EQ(text(dlg, "TextLabelCE0"), "CE:");
        EXPECT_EQ(text(dlg, "LineEditCE0"), "CLK90_ENABLE_IN");
        Snap(&dlg, "edit_buffer_add");
        press(dlg, "PushButtonOk");
    });
    // This click is the one InDialog above was queued for.
    r.Click(r.AddBuf());
    EXPECT_EQ(r.Notes(), std::vector<std::string>{"Please make a selection for the I0 pin."});
    // The new buffer takes row 3, after the rows of both outputs. It is stored as CLK90's second
    // buffer, TYPE2, next to its first.
    ASSERT_EQ(r.I0(3)->text(), "CLK90");
    EXPECT_EQ(r.Edit(3)->text(), "Enabled Buffer");
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE1"), "BUFG") << "the first buffer stays";
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE2"), "BUFGCE");

    // The added buffer goes again.
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) { press(dlg, "PushButtonDelete"); });
    // Delete on the added buffer clears TYPE2 and hides row 3 again.
    r.Click(r.Edit(3));
    EXPECT_FALSE(r.I0(3)->isVisible());
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE2"), "");

    // The only buffer of an output cannot go.
    r.d.Stream().Clear();
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
        // The type is changed before Delete to show that a refused Delete puts the type radio back
        // to the stored BUFG.
        Pick(radio(dlg, "RadioButtonLocalRouting"));
        press(dlg, "PushButtonDelete");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(radio(dlg, "RadioButtonBufg")->isChecked()) << "the type choice goes back";
        // Cancel closes the dialog and leaves the record as BUFG.
        press(dlg, "PushButtonCancel");
    });
    r.Click(r.Edit(2));
    EXPECT_EQ(r.Notes(), std::vector<std::string>{"To remove all buffers from pin CLK90, please return to the General "
                                                  "Setup dialog and deselect this pin."});
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE1"), "BUFG");
}

TEST(ClockBuffersForm, TheMuxChoicesFollowTheFamily)
{
    // For each part the case gives: the text of the fourth mux radio, the type name stored for it,
    // the picture it shows, and whether local routing is enabled there.
    struct Case {
        const char *part, *label, *stored, *picture;
        bool localRouting;
    } cases[] = {
        {"t5da1-1", "Global Clock Mux", "BUFGMUX_CTRL", "bufgmux_ctrl", false},
        {"t4a25-10", "Clock Mux for &Taldor4", "BUFGMUX_TALDOR4", "bufgmuxtal4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        Rig r(c.part, {"CLK0", "CLK90", "CLK180"}, "USE_GRID");
        ASSERT_NE(r.gui, nullptr);
        r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
            EXPECT_EQ(radio(dlg, "RadioButtonBufgmuxTal4")->text(), c.label);
            EXPECT_EQ(radio(dlg, "RadioButtonLocalRouting")->isEnabled(), c.localRouting);
            EXPECT_TRUE(radio(dlg, "RadioButtonBufgctrl")->isEnabled());
            // BUFGCTRL names its select input S0 and adds IGNORE inputs. Tying IGNORE1 to GND
            // disables its name field.
            Pick(radio(dlg, "RadioButtonBufgctrl"));
            EXPECT_EQ(dlg.PictureName(), "bufgctrl");
            EXPECT_EQ(text(dlg, "TextLabelS0"), "S0:");
            EXPECT_TRUE(Named<QLineEdit>(&dlg, "LineEditIgnore1")->isEnabled());
            EXPECT_TRUE(Choose(combo(dlg, "ComboBoxIgnore1"), "GND"));
            EXPECT_FALSE(Named<QLineEdit>(&dlg, "LineEditIgnore1")->isEnabled());
            Snap(&dlg, QString("edit_buffer_bufgctrl_") + c.part);
            // The type is switched again before OK. Only the last choice is stored, and no
            // BUFGCTRL record is left on the pin.
            Pick(radio(dlg, "RadioButtonBufgmuxTal4"));
            EXPECT_EQ(dlg.PictureName(), c.picture);
            EXPECT_TRUE(Choose(combo(dlg, "ComboBoxI1"), "CLK180"));
            press(dlg, "PushButtonOk");
        });
        r.Click(r.Edit(2));
        EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE1"), c.stored);
        // The block name is built as output, underscore, stored type, then _INST; for example,
        // CLK90_BUFGMUX_CTRL_INST.
        EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUF1_BLKNAME"), std::string("CLK90_") + c.stored + "_INST");
        EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUF1_IGNORE1_PINNAME"), "") << "the BUFGCTRL was never stored";
    }
}

TEST(ClockBuffersForm, NextAsksBeforeUsingMoreThanFourGlobalBuffers)
{
    // CLK0 plus four more outputs on t2a250-4 gives five global buffers, one more than the limit
    // the question states.
    Rig r("t2a250-4", {"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV"}, "USE_BUFGS");
    ASSERT_NE(r.gui, nullptr);
    // Replies are queued for the questions in the order they are asked. As the checks below show,
    // 0 keeps the page and 1 lets Next go on.
    r.d.Stream().ScriptAnswers({0, 1});
    r.Next();
    EXPECT_EQ(r.w->window.currentPage(), r.gui) << "No keeps the page";
    EXPECT_EQ(Texts(r.d.Stream().Questions()),
              std::vector<std::string>{"More than four DCM outputs are driving global buffers.  Only a maximum of "
                                       "four DCM outputs can use dedicated routing to global buffers on the same half "
                                       "of the FPGA.  The remaining outputs will use local routing to the global "
                                       "buffer.  Do you want to continue?"});
    r.Next();
    EXPECT_EQ(r.w->window.currentPage(), &r.w->after) << "Yes goes on";
    // Each Next asks once, so the two presses ask twice in all.
    EXPECT_EQ(r.d.Stream().Questions().size(), 2u);
}

TEST(ClockBuffersForm, NextRefusesAFeedbackOutputWithoutItsBufg)
{
    // Before the page opens, the hook makes the feedback output CLK0 a BUFGCE. That is why its row
    // is enabled and labelled Enabled Buffer.
    Rig r("t5da1-1", {"CLK0", "CLK90"}, "USE_GRID",
          [](Tsy_Block& b) { b.GetNamedPin("CLK0")->SetAttributeValue("TSY_CLKBUFTYPE1", "BUFGCE"); });
    ASSERT_NE(r.gui, nullptr);
    EXPECT_TRUE(r.Edit(1)->isEnabled());
    EXPECT_EQ(r.Edit(1)->text(), "Enabled Buffer");
    // Internal feedback needs CLK0 on a BUFG, so Next keeps the page and reports one error naming
    // CLK0.
    r.Next();
    EXPECT_EQ(r.w->window.currentPage(), r.gui);
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_NE(r.Errors()[0].find("requires that CLK0 be connected to a BUFG"), std::string::npos);
    // Changed to a Global Buffer in the dialog, Next goes on.
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
        // The offscreen platform does not hand the focus to a dialog by itself.
        dlg.windowHandle()->requestActivate();
        // The keyboard accelerators are sent only after the dialog has been seen as the active
        // window.
        EXPECT_TRUE(Eventually([] {
            return QApplication::activeWindow() && QApplication::activeWindow()->inherits("Tsy_EditBufDlgGui");
        }));
        // Alt+G picks the BUFG radio and Alt+O presses OK.
        QTest::keyClick(&dlg, Qt::Key_G, Qt::AltModifier);
        EXPECT_TRUE(Eventually([&] { return radio(dlg, "RadioButtonBufg")->isChecked(); }));
        QTest::keyClick(&dlg, Qt::Key_O, Qt::AltModifier);
        // Waits for the dialog to close after OK.
        Eventually([&] { return !dlg.isVisible(); });
    });
    r.Click(r.Edit(1));
    EXPECT_EQ(r.Record("CLK0", "TSY_CLKBUFTYPE1"), "BUFG");
    // With CLK0 on a BUFG again, the feedback check passes and Next moves on.
    r.Next();
    EXPECT_EQ(r.w->window.currentPage(), &r.w->after);
}

TEST(ClockBuffersForm, EveryPictureIsDrawnAtItsSize)
{
    // Part t4a25-10 enables every radio, local routing included, so each picture can be shown.
    Rig r("t4a25-10", {"CLK0", "CLK90", "CLK180"}, "USE_GRID");
    ASSERT_NE(r.gui, nullptr);
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
        // Each step pairs a radio with the picture name it must select. The list ends on BUFG, the
        // type the dialog opened with.
        const std::pair<const char*, const char*> steps[] = {
            {"RadioButtonBufgce", "bufgce"},          {"RadioButtonBufgmux", "bufgmux"},
            {"RadioButtonBufgctrl", "bufgctrl"},      {"RadioButtonBufgmuxTal4", "bufgmuxtal4"},
            {"RadioButtonLocalRouting", "localrout"}, {"RadioButtonBufg", "bufg"}};
        for (const auto& [button, picture] : steps) {
            Pick(radio(dlg, button));
            EXPECT_EQ(dlg.PictureName(), picture);
            EXPECT_EQ(dlg.Picture().size(), QSize(148, 340)) << picture;
            Snap(&dlg, QString("edit_buffer_") + picture);
        }
        // Closing by reject is Cancel, so the row keeps its stored record.
        dlg.reject();
    });
    r.Click(r.Edit(2));
    EXPECT_TRUE(r.Notes().empty()) << "every picture was found";
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUFTYPE1"), "BUFG") << "Cancel changes nothing";
}

TEST(ClockBuffersForm, TheSecondDcmOfATwoDcmWizardNamesItsInstance)
{
    // The dcm_cascading wizard, instance 2: the title names INST2, and every default name gets the
    // U2_ prefix.
    Rig r("t5da1-1", {"CLK0", "CLK90"}, "USE_GRID", {}, "dcm_cascading", 2);
    ASSERT_NE(r.gui, nullptr);
    EXPECT_EQ(r.w->window.windowTitle(), "Corvane Pendra - Clock Buffers for INST2");
    EXPECT_EQ(r.w->window.findChild<QLabel*>("WizardPageTitle")->text(), "Clock Buffers for INST2");
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
        EXPECT_EQ(text(dlg, "LineEditO"), "U2_CLK90_OUT");
        EXPECT_EQ(text(dlg, "LineEditI0Sig"), "U2_CLK90_BUF");
        press(dlg, "PushButtonOk");
    });
    // OK with nothing changed stores the prefixed defaults as the block name and the output name.
    r.Click(r.Edit(2));
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUF1_BLKNAME"), "U2_CLK90_BUFG_INST");
    EXPECT_EQ(r.Record("CLK90", "TSY_CLKBUF1_O_SIGNAME"), "U2_CLK90_OUT");
}

TEST(ClockBuffersForm, AnOutputNameThatCannotBeUsedIsRefusedOnOkSayingWhy)
{
    Rig r("t5da1-1", {"CLK0", "CLK90", "CLK180"}, "USE_GRID");
    ASSERT_NE(r.gui, nullptr);
    // CLK180's output is first renamed PIXEL_CLK and accepted, so the name exists on another
    // buffer for the cases below.
    r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
        Retype(Named<QLineEdit>(&dlg, "LineEditO"), "PIXEL_CLK");
        press(dlg, "PushButtonOk");
        EXPECT_FALSE(dlg.isVisible());
    });
    r.Click(r.Edit(3));
    EXPECT_EQ(r.Record("CLK180", "TSY_CLKBUF1_O_SIGNAME"), "PIXEL_CLK");
    // Each case pairs an output name for CLK90 with part of the error it must raise. The second
    // case, pixel_clk, differs from PIXEL_CLK only in case and is still refused.
    const struct {
        const char* name;
        const char* clash;
    } cases[] = {
        {"CLK90_BUF", "this buffer's I net"},  // its own input net
        {"pixel_clk", "buffer 1 of pin CLK180"}, // another buffer's output, in another case
        {"out", "'out' of pin O cannot be used"}, // no name in the HDL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that each case counts only its own error.
        r.d.Stream().Clear();
        r.InDialog([&](Tsy_EditBufDlgGui& dlg) {
            Retype(Named<QLineEdit>(&dlg, "LineEditO"), c.name);
            press(dlg, "PushButtonOk");
            // A refused OK keeps the dialog open. InDialog then rejects it, so CLK90's stored
            // output name never takes the refused value.
            EXPECT_TRUE(dlg.isVisible());
            Snap(&dlg, "edit-buffer-name-clash");
        });
        r.Click(r.Edit(2));
        ASSERT_EQ(r.Errors().size(), 1u);
        EXPECT_NE(r.Errors()[0].find(c.clash), std::string::npos) << r.Errors()[0];
        EXPECT_NE(r.Record("CLK90", "TSY_CLKBUF1_O_SIGNAME"), c.name);
    }
}
