/*
 * Builds the summary page: module-name and output-folder fields with a Browse button, a problem
 * line, and an HTML view of the setup. The place widgets start hidden until setPlace stores a
 * check and reveals them. takePlace runs that check when either field finishes editing or a folder
 * is browsed, shows the problem, and refreshes the HTML only when the place is accepted. onActive
 * rebuilds the HTML on every entry.
 */
#include "gui/Gq_SummaryPage.h"

#include "gui/Gq_Wizard.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QLineEdit* placeField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

Gq_SummaryPage::Gq_SummaryPage(std::function<QString()> describe, QWidget* parentWidget)
    : describe_(std::move(describe))
{
    auto* page = new QWidget(parentWidget);
    page->setObjectName("SummaryPage");
    module_ = placeField(page, "SummaryModule");
    folder_ = placeField(page, "SummaryFolder");
    auto* browse = new QPushButton("Bro&wse...", page);
    browse->setObjectName("SummaryBrowse");
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    auto* form = new QFormLayout;
    auto* moduleLabel = new QLabel("Module &name:", page);
    moduleLabel->setBuddy(module_);
    auto* folderLabel = new QLabel("Output &folder:", page);
    folderLabel->setBuddy(folder_);
    form->addRow(moduleLabel, module_);
    form->addRow(folderLabel, folderRow);
    problem_ = new QLabel(page);
    problem_->setObjectName("SummaryPlaceProblem");
    problem_->setStyleSheet("color: #b00000");
    problem_->setWordWrap(true);
    problem_->hide();
    auto* view = new QTextBrowser(page);
    view->setObjectName("SummaryView");
    // Clicked links are not followed, so the summary HTML stays in the view.
    view->setOpenLinks(false);
    view_ = view;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(view, 1);
    // A page that never calls setPlace shows only the problem line (still hidden) and the summary
    // view.
    for (QWidget* w : {static_cast<QWidget*>(moduleLabel), static_cast<QWidget*>(folderLabel),
                       static_cast<QWidget*>(module_.data()), static_cast<QWidget*>(folder_.data()),
                       static_cast<QWidget*>(browse)})
        w->setVisible(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        QString dir = QFileDialog::getExistingDirectory(view_, "Output folder", folder_->text());
        // A cancelled folder dialog returns an empty string, so the field and the check are left
        // untouched.
        if (!dir.isEmpty()) {
            folder_->setText(dir);
            takePlace();
        }
    });
    for (QLineEdit* e : {module_.data(), folder_.data()})
        connect(e, &QLineEdit::editingFinished, this, [this] { takePlace(); });
    setPageWidget(page);
}

void Gq_SummaryPage::setPlace(const QString& module, const QString& folder, PlaceCheck check)
{
    check_ = std::move(check);
    module_->setText(module);
    folder_->setText(folder);
    // Reveals every child but the problem label, whose visibility stays with takePlace.
    if (QWidget* page = pageWidget())
        for (QWidget* w : page->findChildren<QWidget*>())
            if (w != problem_)
                w->setVisible(true);
}

QString Gq_SummaryPage::moduleName() const
{
    // Surrounding blanks are dropped, so " top " reaches the check as "top"; once the window has
    // deleted the field, the result is empty.
    return module_ ? module_->text().trimmed() : QString();
}

QString Gq_SummaryPage::outputFolder() const
{
    return folder_ ? folder_->text().trimmed() : QString();
}

QString Gq_SummaryPage::placeProblem() const
{
    // A hidden label counts as no problem, even if it still holds the text of an earlier failed
    // check.
    return problem_ && !problem_->isHidden() ? problem_->text() : QString();
}

bool Gq_SummaryPage::takePlace()
{
    // Without a check every place is taken, and the HTML is not rebuilt here.
    if (!check_)
        return true;
    QString problem = check_(moduleName(), outputFolder());
    if (problem_) {
        problem_->setText(problem);
        problem_->setVisible(!problem.isEmpty());
    }
    // The list of files to write follows the place.
    if (problem.isEmpty() && describe_ && view_) {
        // html_ is updated as well, so html() keeps matching what the view shows.
        html_ = describe_();
        view_->setHtml(html_);
    }
    return problem.isEmpty();
}

void Gq_SummaryPage::onActive()
{
    // The summary has no help topic and no advanced settings of its own.
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(false);
        w->showAdvanced(false);
    }
    // Built anew on every entry: the pages before may have changed anything.
    html_ = describe_ ? describe_() : QString();
    if (view_)
        view_->setHtml(html_);
}

QString Gq_SummaryPage::html() const
{
    return html_;
}
