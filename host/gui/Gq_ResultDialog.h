#pragma once
// What Finish wrote: the files, with a way to open their folder and to copy
// their paths.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class Gq_ResultDialog : public QDialog {
    Q_OBJECT
public:
    Gq_ResultDialog(const QStringList& files, const QString& folder, QWidget* parent = nullptr);

    QStringList files() const { return files_; }
    QPushButton* openFolderButton() const { return open_; }
    QPushButton* copyPathsButton() const { return copy_; }
    // The paths as "Copy paths" puts them on the clipboard, one a line,
    // absolute.
    QString pathsText() const;

private:
    QStringList files_;
    QString folder_;
    QListWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* copy_ = nullptr;
};
