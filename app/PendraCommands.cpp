/*
 * Implements the pendra commands over a host session: listing wizards and parts, batch generation,
 * in-memory runs and reports, and the interactive window. Each command prepares a Tsy_HostSession
 * with run options, calls Run, then reads the written files, the errors or the wizard's tables.
 * The GUI path may first show a start dialog, whose plan panel can hand a planned design's text
 * back into the options so it opens like a saved design. An application-wide event filter can
 * close each dialog once painted, so a launch becomes a quick check that exits 0.
 */
#include "PendraCommands.h"

#include "PendraClock.h"
#include "PendraPlanPanel.h"

#include "gui/Gq_StartDialog.h"
#include "gui/Tsy_DialogStream.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "port/Exception.h"
#include "port/StringBase.h"
#include "run/Tsy_PluginLoader.h"
#include "run/Tsy_WizardCatalog.h"
#include "wiz/Tsy_MessageStreams.h"
#include "wiz/Tsy_WizMain.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {

int usageError(const std::string& message)
{
    std::cerr << "pendra: " << message << std::endl;
    return Tsy_HostSession::kUsage;
}

bool matches(const std::string& text, const std::string& filter)
{
    // Both sides are upper-cased before the search, so the filter matches anywhere in the text
    // regardless of case.
    return StringBase(text).Upper().GetIndexOfString(StringBase(filter).Upper()) >= 0;
}

// Closes each dialog once it has painted itself: the start dialog, or the
// wizard with its first page when the design is given (the loading note
// before it is no dialog, and stays).
class CloseWhenShown : public QObject {
public:
    bool Shown() const { return shown_; }

    // Returning false lets every event, the paint included, go on as usual; the filter only
    // watches.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Only top-level dialogs count; widgets inside a dialog and non-dialog windows are
            // ignored.
            auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched));
            if (dialog && dialog->isWindow()) {
                shown_ = true;
                // Queued, so the paint in progress reaches the screen first.
                QTimer::singleShot(0, dialog, &QWidget::close);
            }
        }
        return false;
    }

private:
    bool shown_ = false;
};

} // namespace

int PendraListWizards()
{
    try {
        // A catalog that cannot be loaded throws Port::Exception, which becomes a usage error.
        auto catalog = Tsy_WizardCatalog::LoadFile(Tsy_DataFile("wizards.json"));
        // Without the plug-in every type is listed as not available.
        std::string error;
        const Tsy_PluginLoader* loader = Tsy_PluginLoader::Shared(catalog->PluginFile(), error);
        for (const auto& w : catalog->Wizards()) {
            // A type is available only when a loader exists and creates that key.
            bool available = loader && loader->Create(w.key, true) != nullptr;
            std::printf("%-15s %s%s\n", w.key.c_str(), w.description.c_str(),
                        available ? "" : " (not available in this build)");
        }
    } catch (const Port::Exception& e) {
        return usageError(e.what());
    }
    return Tsy_HostSession::kOk;
}

int PendraListParts(const std::string& filter)
{
    try {
        for (const auto& p : Tsy_DeviceCatalog::Instance().Parts()) {
            const std::string& family = p.family->key;
            // With a filter, a part is listed when the text appears in its part, family, device or
            // speed grade.
            if (!filter.empty() && !matches(p.part, filter) && !matches(family, filter) && !matches(p.device, filter)
                && !matches(p.speedGrade, filter))
                continue;
            std::printf("%-16s %-10s %-12s %s\n", p.part.c_str(), family.c_str(), p.device.c_str(),
                        p.speedGrade.c_str());
        }
    } catch (const Port::Exception& e) {
        return usageError(e.what());
    }
    return Tsy_HostSession::kOk;
}

int PendraGenerate(const Tsy_RunOptions& options)
{
    Tsy_BatchStream stream;
    Tsy_HostSession session(stream);
    std::string error;
    // A Prepare failure is a usage error; a usage error from Run is reported through
    // session.Error, and any other failing code is returned as it is, with nothing printed.
    if (session.Prepare(options, error) != Tsy_HostSession::kOk)
        return usageError(error);
    int rc = session.Run();
    if (rc == Tsy_HostSession::kUsage)
        return usageError(session.Error());
    if (rc != Tsy_HostSession::kOk)
        return rc;
    // Written file paths are printed one per line, and only on success.
    for (const auto& f : session.WrittenFiles())
        std::printf("%s\n", f.c_str());
    return Tsy_HostSession::kOk;
}

namespace {

// A page's message on one line: a refusal names one cause.
std::string oneLine(const StringBase& text)
{
    std::string line;
    bool space = false;
    // Whitespace runs become one space, and leading and trailing blanks are dropped: "
    // too\n\tfast " gives "too fast".
    for (char c : text.str()) {
        const bool blank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (blank && !line.empty())
            space = true;
        if (blank)
            continue;
        if (space)
            line += ' ';
        line += c;
        space = false;
    }
    return line;
}

void printTable(const Tsy_TextTable& table)
{
    // Each column is as wide as its widest header or cell; cells beyond the header count are
    // ignored.
    std::vector<size_t> widths;
    for (const auto& c : table.columns)
        widths.push_back(c.GetLength());
    for (const auto& row : table.rows)
        for (size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row[i].GetLength());
    auto line = [&](const std::vector<StringBase>& cells) {
        std::string text;
        for (size_t i = 0; i < cells.size() && i < widths.size(); ++i)
            text += cells[i].str() + std::string(i + 1 < cells.size() ? widths[i] - cells[i].GetLength() + 2 : 0, ' ');
        std::printf("%s\n", text.c_str());
    };
    std::printf("%s\n", table.title.c_str());
    line(table.columns);
    for (const auto& row : table.rows)
        line(row);
}

} // namespace

int PendraRunInMemory(Tsy_HostSession& session, Tsy_RecordingStream& stream, const std::string& designFile,
                      std::string& error)
{
    Tsy_RunOptions options;
    options.designFile = designFile;
    options.keepInMemory = true;
    // A Prepare failure returns kUsage, with error already set by Prepare.
    if (session.Prepare(options, error) != Tsy_HostSession::kOk)
        return Tsy_HostSession::kUsage;
    const int rc = session.Run();
    if (rc == Tsy_HostSession::kUsage)
        error = session.Error();
    else if (rc != Tsy_HostSession::kOk) {
        const std::vector<StringBase> errors = stream.Errors();
        // Only the first recorded error is named; with none recorded, a fixed sentence says the
        // wizard refused.
        error = designFile + ": " + (errors.empty() ? std::string("the wizard refused the design") : oneLine(errors.front()));
    }
    return rc;
}

int PendraReport(const std::string& designFile, bool json)
{
    // The report is what generate would write: the ports are the real ones.
    Tsy_RecordingStream stream;
    Tsy_HostSession session(stream);
    std::string error;
    const int rc = PendraRunInMemory(session, stream, designFile, error);
    if (rc == Tsy_HostSession::kUsage)
        return usageError(error);
    // A refusal goes to standard error with its design name, and the session's code is returned as
    // it is.
    if (rc != Tsy_HostSession::kOk) {
        std::cerr << "pendra: " << error << std::endl;
        return rc;
    }
    if (json) {
        std::printf("%s", session.Wizard()->DesignReportJson().c_str());
        return Tsy_HostSession::kOk;
    }
    bool first = true;
    for (const auto& table : session.Wizard()->DesignTables()) {
        // A blank line separates consecutive tables.
        if (!first)
            std::printf("\n");
        printTable(table);
        first = false;
    }
    return Tsy_HostSession::kOk;
}

namespace {

// The planning table below the start dialog's fields: Open in wizard runs
// the plan through the pages in memory and opens the design it makes.
void addPlanPanel(Gq_StartDialog& start, std::string& planned)
{
    // The callback fills planned and then accepts the dialog, so chooseNewDesign sees the planned
    // text once exec returns.
    auto open = [&start, &planned](const nlohmann::json& plan) {
        std::string text, why;
        if (!Tsy_PlannedDesign(start.part().toStdString(), plan, start.moduleName().toStdString(), text, why)) {
            QMessageBox::warning(&start, "Corvane Pendra", QString::fromStdString("The pages refused the plan:\n" + why));
            return;
        }
        planned = text;
        // When the dialog's own fields are invalid, the planned text is dropped and the problem is
        // shown, so no stale design is carried forward.
        if (!start.acceptIfValid()) {
            planned.clear();
            QMessageBox::warning(&start, "Corvane Pendra", start.problem());
        }
    };
    auto* panel = new PendraPlanPanel(Tsy_AskPlanner, open);
    start.addPanel(panel);
    // The panel follows part changes and plans at once for the current part.
    QObject::connect(&start, &Gq_StartDialog::partChanged, panel, &PendraPlanPanel::setPart);
    panel->setPart(start.part());
}

// The start dialog until the designer chooses a design the host can prepare,
// or cancels; a choice that cannot run is said in a window and asked again,
// never ended silently. False when cancelled.
bool chooseNewDesign(Tsy_RunOptions& options, Tsy_HostSession& session, const CloseWhenShown& closer, int& rc)
{
    QString why;
    std::unique_ptr<Gq_StartDialog> start = Gq_StartDialog::fromDataDir(why);
    if (!start) {
        rc = usageError(why.toStdString());
        return false;
    }
    if (!options.wizard.empty())
        start->setWizardKey(QString::fromStdString(options.wizard));
    if (!options.part.empty())
        start->setPart(QString::fromStdString(options.part));
    if (!options.module.empty())
        start->setModuleName(QString::fromStdString(options.module));
    start->setOutputFolder(QString::fromStdString(options.outDir.empty() ? "." : options.outDir));
    std::string planned;
    addPlanPanel(*start, planned);
    for (;;) {
        // Cleared on each pass, so a design planned in an earlier, refused pass cannot carry into
        // a later ordinary choice.
        planned.clear();
        if (start->exec() != QDialog::Accepted) {
            // Cancel returns kOk only when the closer closed the dialog in an exitWhenShown run;
            // otherwise it returns kFailed.
            rc = closer.Shown() ? Tsy_HostSession::kOk : Tsy_HostSession::kFailed;
            return false;
        }
        options.wizard = start->wizardKey().toStdString();
        options.part = start->part().toStdString();
        options.module = start->moduleName().toStdString();
        options.outDir = start->outputFolder().toStdString();
        if (!planned.empty()) {
            // The planned design opens like a saved one: its own wizard type.
            options.wizard.clear();
            options.designFile = "planned clocks";
            options.designText = planned;
        }
        std::string error;
        if (session.Prepare(options, error) == Tsy_HostSession::kOk)
            return true;
        // The error is shown and the loop reopens the dialog with its fields kept.
        QMessageBox::warning(start.get(), "Corvane Pendra", QString::fromStdString(error));
    }
}

} // namespace

int PendraGui(Tsy_RunOptions options, bool exitWhenShown, int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Corvane");
    QApplication::setApplicationName("Pendra");
    CloseWhenShown closer;
    if (exitWhenShown)
        app.installEventFilter(&closer);
    // Batch is switched off so the pages are shown to the designer.
    options.batch = false;
    Tsy_DialogStream stream;
    Tsy_HostSession session(stream);
    // The start dialog is needed unless a design file is given, or both a wizard and a part.
    if (options.designFile.empty() && (options.wizard.empty() || options.part.empty())) {
        int rc = Tsy_HostSession::kOk;
        if (!chooseNewDesign(options, session, closer, rc))
            return rc;
    } else {
        std::string error;
        if (session.Prepare(options, error) != Tsy_HostSession::kOk)
            return usageError(error);
    }
    int rc = session.Run();
    for (const auto& f : session.WrittenFiles())
        std::printf("%s\n", f.c_str());
    // In exitWhenShown runs, a shown window counts as success whatever Run returned.
    return closer.Shown() ? Tsy_HostSession::kOk : rc;
}
