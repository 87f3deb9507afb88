// The GUI run of a wizard: the window, its pages and the summary page.

#include "wiz/Tsy_WizMain.h"

#include "db/Tsy_WizData.h"
#include "lib/Tsy_PrimitiveLibrary.h"
#include "gui/Gq_ResultDialog.h"
#include "gui/Gq_SummaryPage.h"
#include "gui/Gq_Wizard.h"
#include "wiz/Tsy_WizPage.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>

namespace {

QString plainText(const StringBase& s)
{
    return QString::fromStdString(s.str());
}

// A folder Finish would have to make is made only when the designer agrees:
// a mistyped path must not quietly become a tree of new folders.
bool mayCreateFolder(const QString& folder, QWidget* parent)
{
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return true;
    // A file in the way (the folder itself or one above it) is for the
    // write to report: no answer could make the folder.
    QFileInfo above(QFileInfo(folder).absoluteFilePath());
    while (!above.exists() && !above.isRoot())
        above = QFileInfo(above.absolutePath());
    if (!above.isDir())
        return true;
    QMessageBox box(QMessageBox::Question, "Create output folder",
                    QString("The output folder %1 does not exist.\nCreate it and write the design there?")
                        .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("CreateFolderQuestion");
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString escaped(const StringBase& s)
{
    return QString::fromStdString(s.str()).toHtmlEscaped();
}

// The wizard's own settings kept on a block are no property of the design.
bool isWizardPrivate(const Tsy_Attribute& a)
{
    return Tsy_IsWizardAttributeName(a.GetName().str()) || (a.GetDef() && !a.GetDef()->hdl);
}

// The primitive properties of every active block: what the HDL will carry.
QString describeBlocks(const Tsy_WizData* data)
{
    QString html;
    if (!data)
        return html;
    for (const auto& block : data->Blocks()) {
        if (!block->active)
            continue;
        html += QString("<h3>%1 <small>(%2)</small></h3><table>")
                    .arg(escaped(block->GetName()), escaped(block->GetType()));
        for (const auto& a : block->Attributes())
            if (a->IsActive() && !isWizardPrivate(*a))
                html += QString("<tr><td>%1</td><td>&nbsp;%2</td></tr>").arg(escaped(a->GetName()), escaped(a->GetValue()));
        QStringList pins;
        for (const auto& p : block->Pins())
            if (p->IsActive())
                pins << escaped(p->GetName());
        html += "</table>";
        if (!pins.isEmpty())
            html += "<p>Pins in use: " + pins.join(", ") + "</p>";
    }
    return html;
}

// A table the plug-in gives, as it gives it: the host knows only its cells.
QString describeTable(const Tsy_TextTable& table)
{
    QString html = "<h3>" + escaped(table.title) + "</h3><table cellspacing=\"4\"><tr>";
    for (const auto& c : table.columns)
        html += "<th align=\"left\">" + escaped(c) + "</th>";
    html += "</tr>";
    for (const auto& row : table.rows) {
        html += "<tr>";
        for (const auto& cell : row)
            html += "<td>" + escaped(cell) + "</td>";
        html += "</tr>";
    }
    if (table.rows.empty())
        html += QString("<tr><td colspan=\"%1\">None</td></tr>").arg(table.columns.size());
    return html + "</table>";
}

} // namespace

QString Tsy_WizMain_SummaryHtml(const Tsy_WizMain& wiz, const std::vector<StringBase>& files)
{
    QString html = QString("<h2>Module %1</h2><p>Part %2, wizard %3.</p>")
                       .arg(escaped(wiz.GetModuleName()), escaped(wiz.GetPartName()), escaped(wiz.GetKeyword()));
    // What the design makes comes before how its blocks are set.
    for (const auto& table : wiz.DesignTables())
        html += describeTable(table);
    html += describeBlocks(wiz.GetWizData());
    html += "<h3>Finish will write</h3><ul>";
    for (const auto& f : files)
        html += "<li>" + escaped(f) + "</li>";
    html += "</ul>";
    return html;
}

bool Tsy_WizMain::PrepareGui(Gq_Wizard* window)
{
    window_ = window;
    auto* summary = new Gq_SummaryPage([this] {
        return Tsy_WizMain_SummaryHtml(*this, plannedFiles_ ? plannedFiles_() : std::vector<StringBase>());
    });
    summary->setParent(window);
    summary->setPageName("Summary");
    if (takePlace_)
        summary->setPlace(plainText(ctx_.moduleName), plainText(outputFolder_),
                          [this](const QString& module, const QString& folder) {
                              StringBase why;
                              if (!takePlace_(module.toStdString(), folder.toStdString(), why))
                                  return QString::fromStdString(why.str());
                              ctx_.moduleName = module.toStdString();
                              outputFolder_ = folder.toStdString();
                              return QString();
                          });
    summaryPage_ = summary;
    CreateGuiDlgs(window);
    CustomizeGui(window);
    // A wizard without pages still ends on its summary.
    if (window->pageCount() == 0)
        window->addPage(summary);
    window->setFinishHandler([this] { return FinishFromWindow(); });
    return true;
}

bool Tsy_WizMain::TakeSummaryPlace()
{
    auto* summary = qobject_cast<Gq_SummaryPage*>(summaryPage_);
    if (!summary || !takePlace_ || summary->takePlace())
        return true;
    Tsy_WizPage::DoMessage(summary->placeProblem().toStdString(), false, ctx_.stream, true, ctx_.messageFlag, false);
    return false;
}

bool Tsy_WizMain::FinishFromWindow()
{
    if (!TakeSummaryPlace())
        return false;
    const QString folder = QString::fromStdString(outputFolder_.str());
    if (takePlace_ && !mayCreateFolder(folder, window_))
        return false;
    if (!FinishAndWrite())
        return false;
    if (!writtenFiles_)
        return true;
    QStringList files;
    for (const auto& f : writtenFiles_())
        files << QString::fromStdString(f.str());
    Gq_ResultDialog result(files, folder, window_);
    result.exec();
    return true;
}

Tsy_WizOutcome Tsy_WizMain::RunGuiMode()
{
    if (!InstantiatePages())
        return Tsy_WizOutcome::Refused;
    Gq_Wizard window;
    PrepareGui(&window);
    window.start();
    Tsy_WizOutcome outcome = window.exec() == QDialog::Accepted ? Tsy_WizOutcome::Finished : Tsy_WizOutcome::Refused;
    summaryPage_ = nullptr;
    window_ = nullptr;
    return outcome;
}
