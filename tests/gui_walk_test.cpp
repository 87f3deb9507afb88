// The wizard window as a designer walks it under the offscreen platform: no
// lost work (Cancel asks only when something changed, a reopened design goes
// back to its folder, a failed Finish can be retried elsewhere, a missing
// folder is made only on agreement), a clear result, units that convert, the
// refusals a designer can see, the 2X feedback rule in the window and in
// batch, and accelerators that are unique on every form.

#include "Tsy_AdvancedDlgUI.h"
#include "Tsy_ClockBufDlgUI.h"
#include "Tsy_DCMPLLAdvancedDialogBase.h"
#include "Tsy_DCMPLLGSWidget_Imp.h"
#include "Tsy_DCMPLLOCSWidget.h"
#include "Tsy_DCMgenSetupUI_Imp.h"
#include "Tsy_EditBufDlgUI.h"
#include "Tsy_JitterDlgUI.h"
#include "Tsy_PhaseImageDlgUI.h"
#include "Tsy_PmcdDlgUI_Imp.h"
#include "gui/Gq_ResultDialog.h"
#include "gui/Gq_StartDialog.h"
#include "gui/Gq_SummaryPage.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "run/Tsy_HostSession.h"
#include "support/BatchRun.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"
#include "wizard/Tsy_ClockPlan.h"
#include "wizard/Tsy_ClockPlanPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

// Answers the modal windows that appear while open() runs, one answer each,
// in order; gives how many were answered.
int AnswerModals(const std::function<void()>& open, std::deque<std::function<void(QWidget*)>> answers)
{
    // last holds the modal already answered, so a window that is still closing is not given a
    // second answer.
    int answered = 0;
    QWidget* last = nullptr;
    // The timer ticks inside the event loop a modal window runs, every 10 ms. That is how answers
    // reach windows opened while open() is still blocked in them.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A tick does nothing if there is no modal window, if the modal is the one just answered,
        // or if no answers are left.
        if (!modal || modal == last || answers.empty())
            return;
        last = modal;
        // Answers are used strictly in order: each new modal window takes the next answer,
        // whatever kind of window it is.
        auto answer = answers.front();
        answers.pop_front();
        ++answered;
        answer(modal);
    });
    poll.start(10);
    // The timer runs only while open() does; poll is destroyed, and stops, when this function
    // returns.
    open();
    return answered;
}

// The window must be a QMessageBox; otherwise its class name is reported and no button is pressed.
void Press(QWidget* box, QMessageBox::StandardButton which)
{
    auto* m = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(m, nullptr) << box->metaObject()->className();
    m->button(which)->click();
}

// A GUI run as the host makes it, in a window the test walks.
struct GuiRun {
    // The stream is declared before session because session is built with it, and members are
    // constructed in declaration order.
    Tsy_RecordingStream stream;
    Tsy_HostSession session{stream};
    Gq_Wizard window;

    // Forces an interactive run whatever the options say. The pages are instantiated before
    // PrepareGui gets the window, and the window is shown and active before start().
    explicit GuiRun(Tsy_RunOptions o)
    {
        o.batch = false;
        std::string error;
        // If Prepare refuses, its error text is printed.
        EXPECT_EQ(session.Prepare(o, error), Tsy_HostSession::kOk) << error;
        session.Wizard()->InstantiatePages();
        session.Wizard()->PrepareGui(&window);
        ShowAndActivate(&window);
        window.start();
    }
    // The options for a new "dcm" design with module name top, written into outDir.
    static Tsy_RunOptions NewDesign(const std::string& part, const std::string& outDir)
    {
        Tsy_RunOptions o;
        o.wizard = "dcm";
        o.part = part;
        o.module = "top";
        o.outDir = outDir;
        return o;
    }
    bool WalkToEnd()
    {
        // At most 20 Next presses. The walk stops at the last page, or returns false as soon as a
        // page refuses Next.
        for (int guard = 0; guard < 20 && window.currentIndex() + 1 < window.pageCount(); ++guard)
            if (!window.goNext())
                return false;
        // True only if the walk ended on the summary page.
        return Summary() != nullptr;
    }
    // Next until the page whose name holds the words; false if it never comes.
    bool GoTo(const QString& words)
    {
        while (!window.currentPage()->pageName().contains(words))
            if (!window.goNext())
                return false;
        return true;
    }
    // Null while the current page is anything other than the summary.
    Gq_SummaryPage* Summary() { return qobject_cast<Gq_SummaryPage*>(window.currentPage()); }
    template <typename T>
    T* Find(const char* name)
    {
        // Looks the widget up by object name within the window.
        return Named<T>(&window, name);
    }
    // Finish, answering the windows it opens.
    bool Finish(std::deque<std::function<void(QWidget*)>> answers)
    {
        bool done = false;
        // The answers go to the windows Finish opens, in order. The caller gets Finish's own
        // return value.
        AnswerModals([&] { done = window.finish(); }, std::move(answers));
        return done;
    }
};

// The window must be the result dialog; accepting it closes the dialog so Finish can return.
const auto kCloseResult = [](QWidget* w) {
    ASSERT_NE(qobject_cast<Gq_ResultDialog*>(w), nullptr);
    static_cast<QDialog*>(w)->accept();
};

} // namespace

// ------------------------------------------------------------ no lost work

TEST(NoLostWork, CancelClosesAtOnceWithoutChangesAndAsksWithThem)
{
    TempDir dir;
    {
        GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
        // A fresh window with no edits: Cancel closes it without opening any modal window, so none
        // is answered.
        EXPECT_EQ(AnswerModals([&] { run.window.button(Gq_Wizard::Cancel)->click(); }, {}), 0);
        EXPECT_FALSE(run.window.isVisible());
    }
    GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
    // Retyping the input frequency marks the window as modified, which is what makes closing ask
    // first.
    Retype(run.Find<QLineEdit>("LineEditFin"), "50");
    EXPECT_TRUE(run.window.isModified());
    // Escape asks; keeping the work leaves the window as it was.
    int asked = AnswerModals([&] { QTest::keyClick(&run.window, Qt::Key_Escape); },
                             {[](QWidget* w) { Press(w, QMessageBox::Cancel); }});
    // One question is asked, and answering Cancel keeps the window open with the typed 50.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(run.window.isVisible());
    EXPECT_EQ(run.Find<QLineEdit>("LineEditFin")->text(), "50");
    // Cancel with Discard closes the window as rejected.
    asked = AnswerModals([&] { run.window.button(Gq_Wizard::Cancel)->click(); },
                         {[](QWidget* w) { Press(w, QMessageBox::Discard); }});
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(run.window.isVisible());
    EXPECT_EQ(run.window.result(), QDialog::Rejected);
    // The ls -A output must be empty, so the output folder holds not even hidden files.
    EXPECT_EQ(RunCommand("ls -A '" + dir.Path() + "'").out, "") << "a cancelled run writes nothing";
}

TEST(NoLostWork, AReopenedDesignIsWrittenBackIntoItsFolder)
{
    TempDir dir;
    std::string saved = dir.File("project");
    // A batch run first writes a design named top into project/.
    ASSERT_EQ(RunCommand(PendraProgram() + " generate --wizard dcm --part t2a40-4 --module top -o '" + saved + "'")
                  .status,
              0);
    Tsy_RunOptions o;
    o.designFile = saved + "/top.tsw";
    o.outDir.clear(); // what `pendra gui design.tsw` gives without -o
    // The run reopens top.tsw with no output folder given.
    GuiRun run(o);
    ASSERT_TRUE(run.WalkToEnd());
    // The summary's output folder falls back to the folder the design file came from.
    EXPECT_EQ(run.Summary()->outputFolder().toStdString(), saved);
    ASSERT_TRUE(run.Finish({kCloseResult}));
    ASSERT_FALSE(run.session.WrittenFiles().empty());
    for (const auto& f : run.session.WrittenFiles())
        EXPECT_EQ(f.rfind(saved + "/", 0), 0u) << f;
}

TEST(NoLostWork, AFailedFinishIsRetriedInAnotherFolderMadeOnlyWhenAgreed)
{
    TempDir dir;
    const std::string blocked = dir.File("blocked");
    // A plain file stands where the output folder should be, so writing into it must fail.
    ASSERT_EQ(RunCommand("touch '" + blocked + "'").status, 0);
    GuiRun run(GuiRun::NewDesign("t2a40-4", blocked));
    ASSERT_TRUE(run.WalkToEnd());
    // Finish fails. The last error must name the blocked path, nothing may be written, and the
    // window must stay open for another try.
    EXPECT_FALSE(run.Finish({}));
    ASSERT_FALSE(run.stream.Errors().empty());
    EXPECT_NE(run.stream.Errors().back().str().find(blocked), std::string::npos) << run.stream.Errors().back();
    EXPECT_TRUE(run.session.WrittenFiles().empty());
    EXPECT_TRUE(run.window.isVisible());

    // A name that is no module name is refused on the page, in words.
    Retype(run.Find<QLineEdit>("SummaryModule"), "entity");
    EXPECT_FALSE(run.Finish({}));
    EXPECT_NE(run.Summary()->placeProblem().toStdString().find("entity"), std::string::npos);

    Retype(run.Find<QLineEdit>("SummaryModule"), "clocks");
    // Two levels of folder that do not exist yet, so Finish asks before making them.
    const std::string fresh = dir.File("new/deep");
    Retype(run.Find<QLineEdit>("SummaryFolder"), QString::fromStdString(fresh));
    // Answering No refuses the new folder, and Finish fails.
    EXPECT_FALSE(run.Finish({[](QWidget* w) { Press(w, QMessageBox::No); }}));
    // test -e exits with 0 when the path exists, so "new" must still be absent after the refusal.
    EXPECT_FALSE(RunCommand("test -e '" + dir.File("new") + "'").status == 0) << "refused: nothing made";

    QStringList shown;
    QString copied;
    // The first answer agrees to make the folder. The second handles the result dialog, keeping
    // its file list and the paths it copies to the clipboard for the checks below.
    ASSERT_TRUE(run.Finish({[](QWidget* w) { Press(w, QMessageBox::Yes); },
                            [&](QWidget* w) {
                                auto* result = qobject_cast<Gq_ResultDialog*>(w);
                                ASSERT_NE(result, nullptr);
                                Snap(result, "result-dialog");
                                shown = result->files();
                                result->copyPathsButton()->click();
                                copied = QApplication::clipboard()->text();
                                result->accept();
                            }}));
    EXPECT_EQ(run.window.result(), QDialog::Accepted);
    // The dialog must list exactly as many files as the session wrote.
    ASSERT_EQ(shown.size(), static_cast<int>(run.session.WrittenFiles().size()));
    for (const auto& f : run.session.WrittenFiles()) {
        // Each written file must lie in the new folder and start with the module name clocks.
        EXPECT_EQ(f.rfind(fresh + "/clocks", 0), 0u) << f;
        EXPECT_TRUE(shown.contains(QString::fromStdString(f))) << f;
        EXPECT_TRUE(copied.contains(QString::fromStdString(f))) << f;
    }
}

// ---------------------------------------------------------- a clear result

TEST(ClearResult, TheStartDialogShowsWhatCannotRunAndFindsPartsByFamily)
{
    QString why;
    // Null on failure, with why holding the reason.
    std::unique_ptr<Gq_StartDialog> start = Gq_StartDialog::fromDataDir(why);
    ASSERT_NE(start, nullptr) << why.toStdString();
    auto* wizards = Named<QComboBox>(start.get(), "ComboWizard");
    // Wizard entries are items of a QStandardItemModel, and a disabled entry is an item whose
    // enabled flag is off.
    auto* model = qobject_cast<QStandardItemModel*>(wizards->model());
    ASSERT_NE(model, nullptr);
    int disabled = 0;
    // A disabled wizard must say "not available" in its text.
    for (int i = 0; i < wizards->count(); ++i)
        if (!model->item(i)->isEnabled()) {
            ++disabled;
            EXPECT_TRUE(wizards->itemText(i).contains("not available")) << wizards->itemText(i).toStdString();
        }
    EXPECT_EQ(disabled, 0) << "every wizard type runs in this build";
    // Eight wizard types, none disabled, and the one selected at first must be runnable.
    EXPECT_EQ(wizards->count(), 8);
    EXPECT_TRUE(start->isWizardAvailable(wizards->currentData().toString()));

    auto* parts = Named<QComboBox>(start.get(), "ComboPart");
    const QStringList items = Items(parts);
    // The entry for t2a40-4 is the one that starts with the part and a space. value(0) gives an
    // empty string when there is no such entry.
    const QString entry = items.filter(QRegularExpression("^t2a40-4 ")).value(0);
    EXPECT_TRUE(entry.contains("device t2a40") && entry.contains("speed grade")) << entry.toStdString();
    // Typing a family's name offers its parts.
    const QString family = entry.section('(', 1).section(',', 0, 0);
    int found = 0;
    // Counts the entries that mention the family in any case; more than one means the family names
    // other parts too.
    for (const QString& i : items)
        found += i.contains(family, Qt::CaseInsensitive) ? 1 : 0;
    EXPECT_GT(found, 1) << family.toStdString();
    // Setting the whole entry as the edit text must make part() give only the part name, with no
    // problem reported.
    parts->setEditText(entry);
    EXPECT_EQ(start->part(), "t2a40-4");
    EXPECT_TRUE(start->problem().isEmpty()) << start->problem().toStdString();
    ShowAndActivate(start.get());
    Snap(start.get(), "start-dialog");
}

TEST(ClearResult, TheTitleFollowsThePageAndTheButtonLabelsFit)
{
    TempDir dir;
    GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
    // Buttons are narrowest at the window's minimum size, so a label that fits here is checked at
    // its tightest.
    run.window.resize(run.window.minimumSize());
    QApplication::processEvents();
    do {
        const QString page = run.window.currentPage()->pageName();
        EXPECT_TRUE(run.window.windowTitle().endsWith(page)) << run.window.windowTitle().toStdString();
        for (auto which : {Gq_Wizard::Back, Gq_Wizard::Next}) {
            QPushButton* b = run.window.button(which);
            // The button text keeps "&&" for a literal '&', which shows as one character, so it is
            // reduced before measuring.
            QString shown = b->text().replace("&&", "&");
            EXPECT_LE(b->fontMetrics().horizontalAdvance(shown), b->width()) << shown.toStdString();
            // A name cut short is whole in the tooltip.
            const QString name = shown.remove("< ").remove(" >");
            // U+2026 is the ellipsis. A name cut short ends in it, and the tooltip must hold the
            // text shown before it.
            if (name.endsWith(QChar(0x2026))) {
                EXPECT_TRUE(b->toolTip().contains(name.chopped(1))) << b->toolTip().toStdString();
            }
        }
    } while (run.window.goNext());
    // The loop ends when Next is refused, which must happen on the summary page.
    EXPECT_NE(run.Summary(), nullptr);
    Snap(&run.window, "summary");
}

// --------------------------------------------------------- units and values

namespace {

// The windows shown while it lives, by object name.
struct ShownWindows : QObject {
    // Installed on the whole application, so it sees the Show events of every object for as long
    // as it lives.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only widgets that are windows are recorded, by object name.
        if (event->type() == QEvent::Show && w && w->isWindow())
            names << w->objectName();
        // Returning false lets every event go on as usual.
        return false;
    }
    QStringList names;
};

// Retypes the text of the first line edit the designer can reach on the
// form, leaving it as it was; false when the form has none.
bool RetypeFirstEdit(QWidget* form)
{
    // Skips hidden, disabled and read-only edits, and the line edit a spin box owns, which is
    // found by its spin box parent.
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QSpinBox*>(e->parentWidget())) {
            // The text is retyped unchanged, so the page's values stay as they were while the
            // window still sees an edit.
            Retype(e, e->text());
            return true;
        }
    return false;
}

} // namespace

// The window opens on its first page without a busy note and without
// building the forms behind it; each page's form is built when the designer
// first reaches it and then behaves as any other: shown in the window, its
// edits noted.
TEST(ClearResult, EachPageFormIsBuiltWhenTheDesignerFirstReachesIt)
{
    struct Case {
        const char* wizard;
        const char* part;
    } cases[] = {{"dcm", "t4a15-10"}, {"dcm_clkswitch", "t4a15-10"}, {"dcm_pll", "t5da1-1"}};
    int editsNoted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wizard);
        TempDir dir;
        // Created before the run, so the wizard window's own showing is recorded.
        ShownWindows shown;
        Tsy_RunOptions o = GuiRun::NewDesign(c.part, dir.Path());
        o.wizard = c.wizard;
        GuiRun run(o);
        // Only the wizard window was shown while the run opened: no busy note and no other window.
        EXPECT_EQ(shown.names, QStringList{"Gq_Wizard"});
        // The summary is the last page, and at least one form page must lie between it and the
        // first page.
        const int summary = run.window.pageCount() - 1;
        ASSERT_GT(summary, 1);
        EXPECT_NE(run.window.page(0)->builtPageWidget(), nullptr);
        // Every form page after the first must still be unbuilt when the window opens.
        for (int i = 1; i < summary; ++i)
            EXPECT_EQ(run.window.page(i)->builtPageWidget(), nullptr) << i;
        // Advances one page at a time until Next is refused or the summary is reached.
        while (run.window.goNext() && run.window.currentIndex() < summary) {
            Gq_WizardPage* page = run.window.currentPage();
            SCOPED_TRACE(page->pageName().toStdString());
            ASSERT_NE(page->builtPageWidget(), nullptr);
            EXPECT_TRUE(page->builtPageWidget()->isVisibleTo(&run.window));
            // Pages beyond the current one must stay unbuilt.
            for (int i = run.window.currentIndex() + 1; i < summary; ++i)
                EXPECT_EQ(run.window.page(i)->builtPageWidget(), nullptr) << i;
            // The flag is cleared first, so the check below sees only this page's edit.
            run.window.setModified(false);
            if (RetypeFirstEdit(page->builtPageWidget())) {
                EXPECT_TRUE(run.window.isModified());
                ++editsNoted;
            }
        }
        // Reaching the summary means no page of the default design refused Next.
        EXPECT_EQ(run.window.currentIndex(), summary) << "every page let the default design on";
    }
    // At least one form across the three wizards must have had an edit to retype.
    EXPECT_GT(editsNoted, 0);
}

TEST(UnitsAndValues, SwitchingUnitsConvertsTheInputBothWays)
{
    TempDir dir;
    GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
    auto* fin = run.Find<QLineEdit>("LineEditFin");
    // The default input is 100 MHz; shown in ns it becomes the period, 1000 / 100 = 10.
    EXPECT_EQ(fin->text(), "100");
    Snap(&run.window, "general-setup");
    Pick(run.Find<QRadioButton>("RadioFinNs"));
    EXPECT_EQ(fin->text(), "10");
    Pick(run.Find<QRadioButton>("RadioFinMhz"));
    EXPECT_EQ(fin->text(), "100");
    Retype(fin, "40");
    Pick(run.Find<QRadioButton>("RadioFinNs"));
    // 40 MHz becomes 1000 / 40 = 25 ns.
    EXPECT_EQ(fin->text(), "25");
    // The synthesizer's output follows into ns as the same 200 MHz.
    Pick(run.Find<QCheckBox>("CheckBoxCLKFX"));
    // If the page is never reached, the first recorded error says why.
    ASSERT_TRUE(run.GoTo("Synthesizer")) << (run.stream.Errors().empty() ? "" : run.stream.Errors()[0].str());
    // The units chosen on General Setup carry over to the synthesizer page: 1000 / 200 MHz gives 5
    // ns.
    EXPECT_TRUE(run.Find<QRadioButton>("RadioButtonFoutNs")->isChecked());
    EXPECT_EQ(run.Find<QLineEdit>("LineEditFout")->text(), "5");
}

TEST(UnitsAndValues, AnOutOfRangePhaseShiftIsRefusedInWords)
{
    TempDir dir;
    GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
    ASSERT_TRUE(Choose(run.Find<QComboBox>("ComboBoxPsType"), "FIXED"));
    auto* spin = run.Find<QSpinBox>("SpinBoxPsValue");
    auto* range = run.Find<QLabel>("TextLabelPsRange");
    // The spin box's upper limit is read from the form. It must be below 300 for 300 to be out of
    // range.
    const int highest = spin->maximum();
    ASSERT_LT(highest, 300);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "300");
    // Typing 300 is refused rather than clamped: the text is not 300, and the value has not jumped
    // to the limit.
    EXPECT_NE(spin->text(), "300");
    EXPECT_NE(spin->value(), highest) << "never moved to the limit";
    const std::string said = range->text().toStdString();
    // The range label says what was refused and names the limit.
    EXPECT_NE(said.find("300 refused"), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(highest)), std::string::npos) << said;
    Snap(&run.window, "general-setup-phase-refused");
    // The next acceptable key takes the range back.
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, "5");
    // After the refusal the field kept "30" from the accepted keys "3" and "0". Backspace leaves
    // "3", and "5" then gives 35, which clears the refusal note.
    EXPECT_EQ(spin->value(), 35);
    EXPECT_EQ(range->text().toStdString().find("refused"), std::string::npos);
}

TEST(UnitsAndValues, TheSynthesizerOffersTheNearestLegalMAndD)
{
    TempDir dir;
    GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
    Pick(run.Find<QCheckBox>("CheckBoxCLKFX"));
    ASSERT_TRUE(run.GoTo("Synthesizer"));
    // With the default 100 MHz input, 133.33 MHz is asked for.
    Retype(run.Find<QLineEdit>("LineEditFout"), "133.33");
    // Calculate reports through the stream, with "M = 133" in its last message, and offers the
    // nearest legal pair.
    QTest::mouseClick(run.Find<QPushButton>("PushButtonCalculate"), Qt::LeftButton);
    ASSERT_FALSE(run.stream.Errors().empty());
    EXPECT_NE(run.stream.Errors().back().str().find("M = 133"), std::string::npos) << run.stream.Errors().back();
    auto* nearest = run.Find<QLabel>("TextLabelNearestMD");
    ASSERT_TRUE(nearest->isVisible());
    // 100 * 4 / 3 = 133.333 MHz, and (133.3333 - 133.33) / 133.33 is about 25 ppm above the
    // request.
    EXPECT_EQ(nearest->text().toStdString(), "Nearest legal values: M = 4, D = 3 give 133.333 MHz (+25.0 ppm).");
    Snap(&run.window, "clock-synthesizer-nearest");
    QTest::mouseClick(run.Find<QPushButton>("PushButtonUseNearestMD"), Qt::LeftButton);
    // Using the nearest pair copies M and D into their labels and hides the offer.
    EXPECT_EQ(run.Find<QLabel>("TextLabelMValue")->text(), "4");
    EXPECT_EQ(run.Find<QLabel>("TextLabelDValue")->text(), "3");
    EXPECT_FALSE(nearest->isVisible());
}

// ------------------------------------------------------------------ faults

namespace {

// The net a pin of the DCM instance connects to in the Verilog, and whether
// a buffer carries it to an output port or back to CLKFB.
struct VerilogView {
    // The Verilog text of a whole module.
    std::string text;
    std::string NetOn(const std::string& pin) const
    {
        // Matches ".PIN(NET)" with any spacing and returns the first net found anywhere in the
        // text. ".CLK2X ( A )" gives "A", and no match gives an empty string.
        QRegularExpression re(QString::fromStdString("\\." + pin + "\\s*\\(\\s*(\\w+)\\s*\\)"));
        auto m = re.match(QString::fromStdString(text));
        return m.hasMatch() ? m.captured(1).toStdString() : std::string();
    }
    // The output of the buffer whose input is the net.
    std::string BufferedOut(const std::string& net) const
    {
        for (const QString& stmt : QString::fromStdString(text).split(';'))
            if (stmt.contains(QRegularExpression("\\.I\\s*\\(\\s*" + QString::fromStdString(net) + "\\s*\\)"))) {
                auto m = QRegularExpression("\\.O\\s*\\(\\s*(\\w+)\\s*\\)").match(stmt);
                if (m.hasMatch())
                    return m.captured(1).toStdString();
            }
        // Empty when no instance takes the net on I, or when that instance has no O.
        return std::string();
    }
    bool IsOutputPort(const std::string& net) const
    {
        // True when the net is declared as an output, with or without "wire", matched as a whole
        // word.
        return QString::fromStdString(text).contains(
            QRegularExpression("output\\s+(wire\\s+)?" + QString::fromStdString(net) + "\\b"));
    }
};

} // namespace

TEST(Faults, TwoXFeedbackDrivesClk2xInBatch)
{
    TempDir dir;
    // Both feedback sources are run with 2X feedback, each into its own folder.
    for (const char* source : {"EXTERNAL", "INTERNAL"}) {
        SCOPED_TRACE(source);
        std::string out = dir.File(source);
        CommandResult r = RunCommand(PendraProgram() + " generate --wizard dcm --part t2a40-4 --module top -o '" +
                                     out + "' --set dcm.FB_SOURCE=" + source + " --set dcm.CLK_FEEDBACK=2X");
        ASSERT_EQ(r.status, 0) << r.err;
        VerilogView v{ReadTextFile(out + "/top.v")};
        // The DCM's CLK2X pin must be on a net, and that net must go through a buffer.
        const std::string clk2x = v.NetOn("CLK2X");
        ASSERT_FALSE(clk2x.empty()) << "CLK2X unconnected";
        const std::string buffered = v.BufferedOut(clk2x);
        ASSERT_FALSE(buffered.empty());
        // With external feedback the buffered CLK2X must leave on an output port; with internal
        // feedback it must be the net on CLKFB.
        if (std::string(source) == "EXTERNAL")
            EXPECT_TRUE(v.IsOutputPort(buffered)) << buffered;
        else
            EXPECT_EQ(v.NetOn("CLKFB"), buffered);
    }
}

// Every form, and the window with each page: no two controls answer to the
// same Alt key, and a control's underlined letter is the key it answers to.
namespace {

std::string acceleratorClashes(QWidget* root)
{
    // Each Alt key, as text, maps to the first object that claimed it.
    std::map<QString, QObject*> owner;
    std::string clashes;
    // Keys that are empty, or whose first key lacks Alt, are ignored, so only Alt accelerators are
    // compared.
    auto claim = [&](const QKeySequence& key, QObject* who) {
        if (key.isEmpty() || !(key[0].keyboardModifiers() & Qt::AltModifier))
            return;
        const QString k = key.toString();
        // A second claim by the same object is no clash, so a button's mnemonic and an equal
        // shortcut can both be claimed.
        auto [it, fresh] = owner.emplace(k, who);
        if (!fresh && it->second != who)
            clashes += k.toStdString() + ": " + it->second->objectName().toStdString() + " and " +
                       who->objectName().toStdString() + "\n";
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Controls not visible relative to the root are skipped, so only what the designer can
        // reach at once must be unique.
        if (!w->isVisibleTo(root))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A button claims the Alt key underlined in its text. QKeySequence::mnemonic gives an
            // empty sequence when the text has no '&'.
            claim(QKeySequence::mnemonic(b->text()), b);
            const QKeySequence own = QKeySequence::mnemonic(b->text());
            // An explicit shortcut that differs from the underlined key is reported even if no
            // other control uses it.
            if (!b->shortcut().isEmpty() && !own.isEmpty() && b->shortcut() != own)
                clashes += b->objectName().toStdString() + " underlines one key and answers another\n";
            claim(b->shortcut(), b);
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
            // A label with a buddy claims its key for the buddy, so the label and the control it
            // focuses count as one owner.
            claim(QKeySequence::mnemonic(l->text()), l->buddy());
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable()) {
            // Only checkable group boxes take a key of their own.
            claim(QKeySequence::mnemonic(g->title()), g);
        }
    }
    // Enabled QShortcut objects count too, unless their parent widget is hidden from the root.
    for (QShortcut* s : root->findChildren<QShortcut*>())
        if (auto* on = qobject_cast<QWidget*>(s->parent()); s->isEnabled() && (!on || on->isVisibleTo(root)))
            claim(s->key(), s);
    return clashes;
}

} // namespace

TEST(Faults, EveryFormHasUniqueAccelerators)
{
    // Each form is built on its own, outside any window, and checked as it first appears.
    Tsy_AdvancedDlgUI advanced;
    Tsy_ClockBufDlgUI buffers;
    Tsy_DCMgenSetupUI_Imp setup;
    Tsy_EditBufDlgUI edit;
    Tsy_JitterDlgUI synth;
    Tsy_DCMPLLGSWidget_Imp pllSetup;
    Tsy_DCMPLLAdvancedDialogBase pllAdvanced;
    Tsy_DCMPLLOCSWidget_Imp pllOutputs;
    Tsy_PhaseImageDlgUI_Imp phaseExample;
    Tsy_PmcdDlgUI_Imp pmcd;
    for (QWidget* form : std::initializer_list<QWidget*>{&advanced, &buffers, &setup, &edit, &synth, &pllSetup,
                                                         &pllAdvanced, &pllOutputs, &phaseExample, &pmcd})
        EXPECT_EQ(acceleratorClashes(form), "") << form->metaObject()->className();

    TempDir dir;
    GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
    // Checking CLKFX adds the synthesizer page to the walk, so that form is also checked inside
    // the window.
    Pick(run.Find<QCheckBox>("CheckBoxCLKFX"));
    // Each page is checked in place, together with the window's own buttons, until Next is
    // refused.
    do
        EXPECT_EQ(acceleratorClashes(&run.window), "") << run.window.currentPage()->pageName().toStdString();
    while (run.window.goNext());

    QString why;
    std::unique_ptr<Gq_StartDialog> start = Gq_StartDialog::fromDataDir(why);
    ASSERT_NE(start, nullptr);
    // A result dialog listing one file is enough to check its buttons.
    Gq_ResultDialog result({"a/top.v"}, "a");
    for (QWidget* dialog : std::initializer_list<QWidget*>{start.get(), &result})
        EXPECT_EQ(acceleratorClashes(dialog), "") << dialog->objectName().toStdString();
}

// --------------------------------------------------------------- clock plan

TEST(ClockPlan, ListsEveryOutputInUseAsThePagesStoredIt)
{
    TempDir dir;
    GuiRun run(GuiRun::NewDesign("t2a40-4", dir.Path()));
    // On General Setup the plan follows the form as the designer types.
    auto* table = run.Find<QTableWidget>("ClockPlanTable");
    // The plan lists only CLK0 at first.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), "100.000 MHz");
    Retype(run.Find<QLineEdit>("LineEditFin"), "50");
    // 50 MHz gives a 1000 / 50 = 20 ns period, and the table updates without leaving the page.
    EXPECT_EQ(table->item(0, 1)->text(), "50.000 MHz");
    EXPECT_EQ(table->item(0, 2)->text(), "20.000 ns");
    // The input goes back to 100 MHz before the outputs are added.
    Retype(run.Find<QLineEdit>("LineEditFin"), "100");
    // CLK90 and CLKFX are switched on, and the synthesizer's output is then set to 150 MHz.
    for (const char* box : {"CheckBoxCLK90", "CheckBoxCLKFX"})
        Pick(run.Find<QCheckBox>(box));
    ASSERT_TRUE(run.GoTo("Synthesizer"));
    Retype(run.Find<QLineEdit>("LineEditFout"), "150");
    ASSERT_TRUE(run.WalkToEnd()) << (run.stream.Errors().empty() ? "" : run.stream.Errors()[0].str());
    // Rows come from the stored data, keyed by output name; three are expected: CLK0, CLK90 and
    // CLKFX.
    std::map<std::string, Tsy_ClockPlanRow> rows;
    for (const auto& r : Tsy_ClockPlanOf(*run.session.Data()))
        rows[r.output.str()] = r;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows["CLK0"].frequencyMhz, 100.0);
    // CLK90 runs at the input frequency, shifted by 90 degrees.
    EXPECT_DOUBLE_EQ(rows["CLK90"].phaseDegrees, 90.0);
    EXPECT_NEAR(rows["CLKFX"].frequencyMhz, 150.0, 1e-9);
    // 1000 / 150 gives about 6.667 ns.
    EXPECT_NEAR(rows["CLKFX"].periodNs, 1000.0 / 150.0, 1e-9);
    EXPECT_EQ(rows["CLK90"].buffer.str(), "BUFG");
    EXPECT_EQ(rows["CLK90"].port.str(), "CLK90_OUT");

    Snap(&run.window, "clock-plan-summary");
    // The panel's table now holds the same three rows, with CLKFX third.
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(2, 0)->text(), "CLKFX");
    EXPECT_EQ(table->item(2, 1)->text(), "150.000 MHz");

    // The summary lists the same clocks before Finish, and Finish constrains them.
    const QString html = run.Summary()->html();
    EXPECT_TRUE(html.contains("<h3>Input clocks</h3>")) << html.toStdString();
    // The CLK90_OUT row shows 100 MHz, a 10 ns period and 90 degrees, in that order. The summary
    // must also name top.sdc before Finish writes it.
    EXPECT_TRUE(html.contains(QRegularExpression("<td>CLK90_OUT</td>.*<td>100.000 MHz</td><td>10.000 ns</td>"
                                                 "<td>90.0 deg</td>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<td>CLKFX_OUT</td>")) << html.toStdString();
    EXPECT_TRUE(html.contains("top.sdc")) << html.toStdString();
    ASSERT_TRUE(run.Finish({kCloseResult}));
    // The constraints file lands in the output folder under the module name top.
    const std::string sdc = ReadTextFile(dir.File("top.sdc"));
    // A 90 degree shift of a 10 ns clock is 2.5 ns. The three edges all come from source edge 1,
    // shifted by 2.5, 7.5 and 12.5 ns: the rise, the fall and the next rise.
    EXPECT_NE(sdc.find("create_generated_clock -name {CLK90_OUT} -source [get_ports {CLKIN_IN}] -edges {1 1 1} "
                       "-edge_shift {2.500 7.500 12.500} [get_ports {CLK90_OUT}]"),
              std::string::npos)
        << sdc;
}
