#pragma once
// The last page of every wizard: the configuration as it stands, the module
// name and output folder Finish writes under (editable, so a failed Finish
// can be retried elsewhere), and the files it will write.

#include "gui/Gq_WizardPage.h"

#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QTextBrowser;

class Gq_SummaryPage : public Gq_WizardPage {
    Q_OBJECT
public:
    // describe returns the page's HTML; it is called on every entry and
    // whenever the module name or the folder is taken.
    explicit Gq_SummaryPage(std::function<QString()> describe, QWidget* parentWidget = nullptr);

    void onActive() override;
    // The HTML of the last entry, as describe gave it.
    QString html() const;

    // Checks and takes a module name and folder: empty when taken, else why
    // not. Without it the fields are hidden.
    using PlaceCheck = std::function<QString(const QString& module, const QString& folder)>;
    void setPlace(const QString& module, const QString& folder, PlaceCheck check);
    QString moduleName() const;
    QString outputFolder() const;
    // Hands the fields to the check; the problem is shown on the page.
    bool takePlace();
    QString placeProblem() const;

private:
    std::function<QString()> describe_;
    PlaceCheck check_;
    // Guarded: the window deletes the widgets with itself.
    QPointer<QTextBrowser> view_;
    QPointer<QLineEdit> module_;
    QPointer<QLineEdit> folder_;
    QPointer<QLabel> problem_;
    QString html_;
};
