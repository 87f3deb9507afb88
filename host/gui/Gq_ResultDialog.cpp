/*
 * Shows the files Finish wrote, with buttons that open their folder in the desktop's file browser
 * and copy their absolute paths to the clipboard. The constructor builds the whole dialog. Both
 * button handlers read folder_ and pathsText() only when clicked, so they use the values stored at
 * construction.
 */
#include "gui/Gq_ResultDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// An empty folder becomes ".", so the heading and Open folder resolve against the current working
// directory instead of an empty path.
Gq_ResultDialog::Gq_ResultDialog(const QStringList& files, const QString& folder, QWidget* parent)
    : QDialog(parent), files_(files), folder_(folder.isEmpty() ? QString(".") : folder)
{
    setObjectName("Gq_ResultDialog");
    setWindowTitle("Design written");
    // One file gives "Finish wrote 1 file to ..." and three give "3 files". The folder is shown
    // absolute, with the platform's separators.
    auto* head = new QLabel(QString("Finish wrote %1 file%2 to %3:")
                                .arg(files.size())
                                .arg(files.size() == 1 ? "" : "s")
                                .arg(QDir::toNativeSeparators(QFileInfo(folder_).absoluteFilePath())),
                            this);
    head->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName("ResultFiles");
    list_->addItems(files);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    open_ = box->addButton("&Open folder", QDialogButtonBox::ActionRole);
    open_->setObjectName("ResultOpenFolder");
    copy_ = box->addButton("Copy &paths", QDialogButtonBox::ActionRole);
    copy_->setObjectName("ResultCopyPaths");
    // Close carries the reject role, so it fires rejected; here that is turned into accept, and
    // closing with the button ends the dialog as Accepted.
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::accept);
    connect(open_, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder_).absoluteFilePath())); });
    connect(copy_, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(pathsText()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(list_, 1);
    layout->addWidget(box);
    resize(560, 300);
}

QString Gq_ResultDialog::pathsText() const
{
    QStringList paths;
    // A relative name is made absolute against the current working directory, not against folder_.
    for (const QString& f : files_)
        paths << QFileInfo(f).absoluteFilePath();
    return paths.join('\n');
}
