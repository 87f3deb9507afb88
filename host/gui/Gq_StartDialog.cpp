/*
 * Starts a new design: the user picks a wizard type, a part, an HDL module name and an output
 * folder. The constructor creates the widgets, lays them out, connects every field's change signal
 * to revalidate() and checks once. revalidate() shows a note under each field and enables OK only
 * while problem() is empty. problem() returns the first failing check, in the order wizard, part,
 * module name, folder. fromDataDir loads the wizard catalog and the plug-in, then disables the
 * wizard types that the plug-in cannot create.
 */
#include "gui/Gq_StartDialog.h"

#include "hdl/Tsy_HdlNames.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "run/Tsy_PluginLoader.h"
#include "wiz/Tsy_WizMain.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <exception>

namespace {

// Notes are plain text, so a typed part name is shown literally. They start hidden, and showNote
// shows one only when it has text.
QLabel* makeNote(QWidget* parent, const char* name)
{
    auto* note = new QLabel(parent);
    note->setObjectName(name);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, QColor(0xb0, 0x10, 0x10));
    note->setPalette(pal);
    note->hide();
    return note;
}

// The buddy makes the label's & shortcut move focus to its field.
QLabel* buddyLabel(QWidget* parent, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Completes on a match anywhere in a word, in any case.
QCompleter* anywhereCompleter(const QStringList& words, QObject* parent)
{
    auto* completer = new QCompleter(words, parent);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    return completer;
}

// Empty text hides the note, so the row under a valid field takes no space.
void showNote(QLabel* note, const QString& text)
{
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

} // namespace

// revalidate() dereferences ok_, which only layOutDialog (through makeButtonBox) sets, so it must
// run last. Connecting after all widgets exist keeps the initial selections from calling
// revalidate() too early.
Gq_StartDialog::Gq_StartDialog(const Tsy_WizardCatalog& wizards, const Tsy_DeviceCatalog& devices, QWidget* parent)
    : Gq_Dialog(parent), wizards_(wizards.Wizards()), defaultWizard_(wizards.DefaultWizard()),
      defaultModule_(wizards.DefaultModule()), devices_(devices)
{
    setObjectName("StartDialog");
    setWindowTitle("Corvane Pendra - New Design");
    makeWizardChoice();
    makePartChoice();
    makeModuleField();
    makeFolderField();
    makeNotes();
    layOutDialog();
    connectFields();
    revalidate();
}

void Gq_StartDialog::makeWizardChoice()
{
    wizard_ = new QComboBox(this);
    wizard_->setObjectName("ComboWizard");
    for (const auto& w : wizards_) {
        QString key = QString::fromStdString(w.key);
        // A key "fifo" with description "First in, first out" shows as "fifo - First in, first
        // out". The bare key is the item data that wizardKey, findData and setWizardKey match
        // against.
        QString text = w.description.empty() ? key : key + " - " + QString::fromStdString(w.description);
        wizard_->addItem(text, key);
    }
    // An unknown default key leaves the combo on its first entry.
    int first = wizard_->findData(QString::fromStdString(defaultWizard_));
    if (first >= 0)
        wizard_->setCurrentIndex(first);
}

void Gq_StartDialog::makePartChoice()
{
    part_ = new QComboBox(this);
    part_->setObjectName("ComboPart");
    part_->setEditable(true);
    // The combo is editable so a part can be typed; NoInsert keeps typed text from becoming a new
    // list entry.
    part_->setInsertPolicy(QComboBox::NoInsert);
    QStringList parts;
    for (const auto& p : devices_.Parts())
        parts << partEntry(p);
    part_->addItems(parts);
    part_->setToolTip("Type any piece of a part name, family, device or speed grade to find the part.");
    // Part names are long and alike: any piece of one, or of its family,
    // device or speed grade, finds it.
    part_->setCompleter(anywhereCompleter(parts, part_));
    if (!parts.isEmpty())
        part_->setCurrentIndex(0);
}

void Gq_StartDialog::makeModuleField()
{
    module_ = new QLineEdit(QString::fromStdString(defaultModule_), this);
    module_->setObjectName("LineEditModule");
    module_->setToolTip("The name of the generated HDL module; it must be legal in both Verilog and VHDL.");
}

void Gq_StartDialog::makeFolderField()
{
    folder_ = new QLineEdit(".", this);
    folder_->setObjectName("LineEditFolder");
    folder_->setToolTip("The folder that Finish writes the design and HDL files into.");
    browse_ = new QPushButton("&Browse...", this);
    browse_->setObjectName("PushButtonBrowse");
    // Without auto-default, Enter in a field presses the default OK rather than Browse.
    browse_->setAutoDefault(false);
}

void Gq_StartDialog::makeNotes()
{
    partNote_ = makeNote(this, "TextLabelPartProblem");
    moduleNote_ = makeNote(this, "TextLabelModuleProblem");
    folderNote_ = makeNote(this, "TextLabelFolderProblem");
}

// Each field with its label, and under it the note that says what is wrong
// with it.
QFormLayout* Gq_StartDialog::fieldForm()
{
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse_);

    auto* form = new QFormLayout;
    form->addRow(buddyLabel(this, "&Wizard type:", wizard_), wizard_);
    form->addRow(buddyLabel(this, "&Part:", part_), part_);
    // This note also carries the reason a chosen wizard type is unavailable (see revalidate).
    form->addRow(QString(), partNote_);
    form->addRow(buddyLabel(this, "&Module name:", module_), module_);
    form->addRow(QString(), moduleNote_);
    form->addRow(buddyLabel(this, "Output &folder:", folder_), folderRow);
    form->addRow(QString(), folderNote_);
    return form;
}

QDialogButtonBox* Gq_StartDialog::makeButtonBox()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText("&OK");
    ok_->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText("&Cancel");
    // Accept happens only while problem() is empty; otherwise the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (problem().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void Gq_StartDialog::layOutDialog()
{
    QFormLayout* form = fieldForm();
    QDialogButtonBox* buttons = makeButtonBox();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(480);
}

void Gq_StartDialog::connectFields()
{
    // Every field re-runs all checks, because the part note depends on the chosen wizard as well.
    connect(wizard_, &QComboBox::currentIndexChanged, this, [this] { revalidate(); });
    connect(part_, &QComboBox::currentTextChanged, this, [this] {
        revalidate();
        // Fires on every edit, including half-typed text, with the resolved name from part().
        emit partChanged(part());
    });
    connect(module_, &QLineEdit::textChanged, this, [this] { revalidate(); });
    connect(folder_, &QLineEdit::textChanged, this, [this] { revalidate(); });
    connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
}

Gq_StartDialog::~Gq_StartDialog() = default;

void Gq_StartDialog::addPanel(QWidget* panel)
{
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    if (!box || !panel)
        return;
    // Above the stretch and the buttons.
    box->insertWidget(box->count() - 2, panel);
}

bool Gq_StartDialog::acceptIfValid()
{
    if (!problem().isEmpty())
        return false;
    accept();
    return true;
}

std::unique_ptr<Gq_StartDialog> Gq_StartDialog::fromDataDir(QString& error, QWidget* parent)
{
    try {
        // Any std::exception from loading the catalog or building the dialog becomes the error
        // text and a null result.
        auto wizards = Tsy_WizardCatalog::LoadFile(Tsy_DataFile("wizards.json"));
        const Tsy_DeviceCatalog& devices = Tsy_DeviceCatalog::Instance();
        auto dialog = std::make_unique<Gq_StartDialog>(*wizards, devices, parent);
        std::string why;
        // When Shared returns null, why holds the cause, and every wizard type is then marked with
        // it.
        const Tsy_PluginLoader* loader = Tsy_PluginLoader::Shared(wizards->PluginFile(), why);
        dialog->markUnavailableWizards([&](const QString& key) {
            if (!loader)
                return QString("the wizard plug-in cannot be loaded: %1").arg(QString::fromStdString(why));
            // An empty reason leaves the entry enabled.
            return loader->Create(key.toStdString(), true) ? QString() : QString("not available in this build");
        });
        return dialog;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
        return nullptr;
    }
}

QString Gq_StartDialog::wizardKey() const
{
    return wizard_->currentData().toString();
}

QString Gq_StartDialog::partEntry(const Tsy_PartInfo& p)
{
    QString entry = QString::fromStdString(p.part);
    QStringList about;
    if (p.family)
        about << QString::fromStdString(p.family->name.empty() ? p.family->key : p.family->name);
    about << "device " + QString::fromStdString(p.device);
    if (!p.speedGrade.empty())
        about << "speed grade " + QString::fromStdString(p.speedGrade);
    // Part "P100" of family "Alpha", device "D4", speed grade "3" gives "P100  (Alpha, device D4,
    // speed grade 3)". A family without a name shows its key; an empty grade is left out.
    return entry + "  (" + about.join(", ") + ")";
}

// The part is the first word of an entry; the rest describes it.
QString Gq_StartDialog::typedPart() const
{
    QString typed = part_->currentText().trimmed();
    // Skipping empty sections takes "P100" from both "P100  (Alpha, ...)" and a bare "  P100".
    return typed.section(' ', 0, 0, QString::SectionSkipEmpty);
}

void Gq_StartDialog::markUnavailableWizards(const std::function<QString(const QString&)>& reasonFor)
{
    // Items can only be disabled through a QStandardItemModel; with any other model nothing is
    // marked.
    auto* model = qobject_cast<QStandardItemModel*>(wizard_->model());
    if (!model || !reasonFor)
        return;
    for (int i = 0; i < wizard_->count(); ++i) {
        QString reason = reasonFor(wizard_->itemData(i).toString());
        if (reason.isEmpty())
            continue;
        QStandardItem* item = model->item(i);
        item->setEnabled(false);
        // The reason also goes into the tooltip, where revalidate() reads it for the part note.
        item->setText(item->text() + " - " + reason);
        item->setToolTip(reason);
    }
    // Start on a type that runs.
    if (!isWizardAvailable(wizardKey()))
        for (int i = 0; i < wizard_->count(); ++i)
            if (model->item(i)->isEnabled()) {
                // If no entry is enabled, the selection stays put and problem() reports the
                // unavailable type.
                wizard_->setCurrentIndex(i);
                break;
            }
    // Runs even when the index did not change, so the notes reflect the entries just disabled.
    revalidate();
}

bool Gq_StartDialog::isWizardAvailable(const QString& key) const
{
    auto* model = qobject_cast<QStandardItemModel*>(wizard_->model());
    int index = wizard_->findData(key);
    // Without a standard item model every listed key counts as available; a key not listed never
    // does.
    return index >= 0 && (!model || model->item(index)->isEnabled());
}

QString Gq_StartDialog::part() const
{
    QString typed = typedPart();
    Tsy_PartInfo info;
    // A known part is returned as the catalog spells it; unknown text comes back as typed.
    if (devices_.FindPart(typed.toStdString(), info))
        return QString::fromStdString(info.part);
    return typed;
}

QString Gq_StartDialog::moduleName() const
{
    return module_->text().trimmed();
}

QString Gq_StartDialog::outputFolder() const
{
    return folder_->text().trimmed();
}

void Gq_StartDialog::setWizardKey(const QString& key)
{
    // There is no break, so if several keys match the last one wins; no match leaves the selection
    // unchanged.
    for (int i = 0; i < wizard_->count(); ++i)
        if (wizard_->itemData(i).toString().compare(key, Qt::CaseInsensitive) == 0)
            wizard_->setCurrentIndex(i);
}

void Gq_StartDialog::setPart(const QString& part)
{
    Tsy_PartInfo info;
    // A known part is shown as its full list entry, which typedPart reads back to the same first
    // word.
    part_->setEditText(devices_.FindPart(part.toStdString(), info) ? partEntry(info) : part);
}

void Gq_StartDialog::setModuleName(const QString& name)
{
    module_->setText(name);
}

void Gq_StartDialog::setOutputFolder(const QString& folder)
{
    folder_->setText(folder);
}

QString Gq_StartDialog::partProblem() const
{
    QString typed = typedPart();
    if (typed.isEmpty())
        return "Choose a part.";
    Tsy_PartInfo info;
    if (!devices_.FindPart(typed.toStdString(), info))
        return QString("There is no part named %1; choose one from the list.").arg(typed);
    int index = wizard_->currentIndex();
    // The combo entries were added from wizards_ in order, so the index addresses wizards_. The
    // check is skipped when the part has no family.
    if (index >= 0 && index < static_cast<int>(wizards_.size()) && info.family) {
        // An empty result means the family has every capability this wizard needs.
        std::string missing = Tsy_WizardCatalog::MissingCapability(wizards_[index], *info.family);
        if (!missing.empty())
            return QString("The %1 family of part %2 cannot build this wizard (it has no %3).")
                .arg(QString::fromStdString(info.family->name), QString::fromStdString(info.part),
                     QString::fromStdString(missing));
    }
    return QString();
}

QString Gq_StartDialog::problem() const
{
    // Only an empty combo gives -1, that is, a catalog without wizards.
    if (wizard_->currentIndex() < 0)
        return "There is no wizard to choose.";
    if (!isWizardAvailable(wizardKey()))
        return "This build cannot run that wizard type; choose another.";
    QString p = partProblem();
    if (!p.isEmpty())
        return p;
    // An empty result means legal; otherwise it is a clause that reads on after "it".
    std::string why = Tsy_HdlNameProblem(moduleName().toStdString());
    if (!why.empty())
        return QString("The module name is not a legal Verilog and VHDL name: it %1.").arg(QString::fromStdString(why));
    if (outputFolder().isEmpty())
        return "Choose the folder to write the design into.";
    return QString();
}

void Gq_StartDialog::revalidate()
{
    QString wizardProblem;
    int index = wizard_->currentIndex();
    // An unavailable type's reason, taken from the tooltip markUnavailableWizards set, takes the
    // part note's single slot in place of the part check.
    if (index >= 0 && !isWizardAvailable(wizardKey()))
        wizardProblem = wizard_->itemData(index, Qt::ToolTipRole).toString();
    showNote(partNote_, wizardProblem.isEmpty() ? partProblem() : wizardProblem);
    std::string why = Tsy_HdlNameProblem(moduleName().toStdString());
    showNote(moduleNote_, why.empty() ? QString()
                                      : QString("Not a legal Verilog and VHDL name: it %1.")
                                            .arg(QString::fromStdString(why)));
    showNote(folderNote_, outputFolder().isEmpty() ? QString("Choose the folder to write the design into.")
                                                   : QString());
    // This uses problem() rather than the notes, because an empty wizard list has no note of its
    // own.
    ok_->setEnabled(problem().isEmpty());
}

void Gq_StartDialog::browse()
{
    // Opens at the current folder text; "." resolves against the working directory.
    QFileDialog dialog(this, "Corvane Pendra - Output Folder", outputFolder());
    dialog.setObjectName("OutputFolderDialog");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Setting the text fires textChanged, which runs revalidate().
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        folder_->setText(dialog.selectedFiles().constFirst());
}
