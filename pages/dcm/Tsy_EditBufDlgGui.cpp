/*
 * This is a modal dialog that shows one clock buffer held by a Tsy_BufferEdit and writes the
 * user's changes back to it. exec fills every widget from the editor through onActive, then hands
 * control to the dialog loop. Combo, radio and line-edit handlers push single changes into the
 * editor and redraw the parts that depend on them. OK and Delete first copy the enabled fields
 * into the editor with readForm, then close only if the editor accepts. guard_ marks the spans
 * where the dialog itself sets widgets, so handlers fired by those writes do nothing.
 */
#include "pages/dcm/Tsy_EditBufDlgGui.h"

#include "Tsy_EditBufDlgUI_Imp.h"
#include "gui/Gq_FormText.h"
#include "pages/dcm/Tsy_BufferEdit.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_DCMwizPage.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace Rec = Tsy_BufferRecords;

using Gq::FromQString;
using Gq::ToQString;

// page_ may be null. Messages and help then go nowhere, while editing still works.
Tsy_EditBufDlgGui::Tsy_EditBufDlgGui(Tsy_BufferEdit& editor, Tsy_DCMwizPage* page, QWidget* parent)
    : Gq_Dialog(parent), editor_(editor), page_(page)
{
    setObjectName("Tsy_EditBufDlgGui");
    setWindowTitle("Corvane Pendra - View/Edit Buffer");
    setModal(true);
    // The form is created with this dialog as its parent, so Qt deletes it along with the dialog.
    form_ = new Tsy_EditBufDlgUI_Imp(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    // As the default button, OK is the one pressed by Enter.
    form_->PushButtonOk->setDefault(true);

    connect(form_->PushButtonOk, &QPushButton::clicked, this, &Tsy_EditBufDlgGui::onOk);
    connect(form_->PushButtonCancel, &QPushButton::clicked, this, &Tsy_EditBufDlgGui::onCancel);
    connect(form_->PushButtonDelete, &QPushButton::clicked, this, &Tsy_EditBufDlgGui::OnButtonDelete);
    connect(form_->PushButtonMoreInfo, &QPushButton::clicked, this, &Tsy_EditBufDlgGui::onMoreInfo);
    connect(form_->ComboBoxI0, qOverload<int>(&QComboBox::activated), this, &Tsy_EditBufDlgGui::OnComboBoxI0);
    connect(form_->ComboBoxI1, qOverload<int>(&QComboBox::activated), this, &Tsy_EditBufDlgGui::OnComboBoxI1);
    connect(form_->ComboBoxIgnore0, qOverload<int>(&QComboBox::activated), this, &Tsy_EditBufDlgGui::OnComboBoxIgnore0);
    connect(form_->ComboBoxIgnore1, qOverload<int>(&QComboBox::activated), this, &Tsy_EditBufDlgGui::OnComboBoxIgnore1);
    connect(form_->RadioButtonBufg, &QRadioButton::clicked, this, &Tsy_EditBufDlgGui::OnRadioBufg);
    connect(form_->RadioButtonBufgce, &QRadioButton::clicked, this, &Tsy_EditBufDlgGui::OnRadioBufgce);
    connect(form_->RadioButtonBufgmux, &QRadioButton::clicked, this, &Tsy_EditBufDlgGui::OnRadioBufgmux);
    connect(form_->RadioButtonBufgctrl, &QRadioButton::clicked, this, &Tsy_EditBufDlgGui::OnRadioBufgctrl);
    connect(form_->RadioButtonBufgmuxTal4, &QRadioButton::clicked, this, &Tsy_EditBufDlgGui::OnRadioBufgmuxT4);
    connect(form_->RadioButtonLocalRouting, &QRadioButton::clicked, this, &Tsy_EditBufDlgGui::OnRadioLocalRouting);
    connect(form_->RadioButtonLowskewline, &QRadioButton::clicked, this, &Tsy_EditBufDlgGui::OnRadioLowskewline);
    // textChanged also fires on setText. That is why fillNames raises guard_ while it writes this
    // field.
    connect(form_->LineEditO, &QLineEdit::textChanged, this, &Tsy_EditBufDlgGui::OnEditOutputSig);

    // The other port names take what is typed as it is typed.
    const std::pair<QLineEdit*, Tsy_BufferEdit::Slot> names[] = {{form_->LineEditS0, Tsy_BufferEdit::SlotS},
                                                                 {form_->LineEditS1, Tsy_BufferEdit::SlotS1},
                                                                 {form_->LineEditCE0, Tsy_BufferEdit::SlotCE},
                                                                 {form_->LineEditCE1, Tsy_BufferEdit::SlotCE1},
                                                                 {form_->LineEditIgnore0, Tsy_BufferEdit::SlotIgnore0},
                                                                 {form_->LineEditIgnore1, Tsy_BufferEdit::SlotIgnore1}};
    for (const auto& n : names) {
        Tsy_BufferEdit::Slot slot = n.second;
        // textEdited fires only on user typing, not on setText. Each lambda captures its own slot
        // by value, so each field writes to its own port.
        connect(n.first, &QLineEdit::textEdited, this, [this, slot](const QString& text) {
            if (!guard_)
                editor_.SetSignalName(slot, FromQString(text));
        });
    }
}

Tsy_EditBufDlgGui::~Tsy_EditBufDlgGui() = default;

QString Tsy_EditBufDlgGui::PictureName() const
{
    return form_->pictureName();
}

QImage Tsy_EditBufDlgGui::Picture() const
{
    return form_->picture();
}

// Messages go through the page as warnings. With no page they are dropped.
void Tsy_EditBufDlgGui::issue(const char* text)
{
    if (page_)
        page_->IssueMessage(text, false, false, false);
}

// The widgets are filled before focus is chosen, because focus depends on which radios onActive
// enabled. The result is 1 for accepted and 0 otherwise.
int Tsy_EditBufDlgGui::exec()
{
    onActive();
    firstControl();
    return Gq_Dialog::exec() == QDialog::Accepted ? 1 : 0;
}

void Tsy_EditBufDlgGui::firstControl()
{
    // A new buffer starts at its I0 source. An existing one starts at its type's radio when that
    // radio is offered, and at OK otherwise.
    if (editor_.IsNewBuffer())
        form_->ComboBoxI0->setFocus();
    else if (QRadioButton* r = radioOf(ToQString(editor_.GetType())); r && r->isEnabled())
        r->setFocus();
    else
        form_->PushButtonOk->setFocus();
}

void Tsy_EditBufDlgGui::onActive()
{
    // guard_ stays raised for the whole fill, so widget signals raised here do not write back into
    // the editor.
    guard_ = true;
    // Only the non-global label carries a mnemonic. Setting Alt+T explicitly keeps the same key
    // under either label.
    form_->RadioButtonBufgmuxTal4->setText(editor_.IsMuxGlobal() ? "Global Clock Mux" : "Clock Mux for &Taldor4");
    // The label has no letter of its own there; the key stays the same.
    form_->RadioButtonBufgmuxTal4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    form_->PushButtonDelete->setEnabled(true);
    // The order matters. The inputs and offered types are set before the radio is checked, and
    // enabling follows the type, so the fields are enabled before their names are filled.
    fillInputs();
    restrictChoices();
    selectTypeRadio();
    enableForType();
    fillNames();
    showPicture();
    guard_ = false;
}

QRadioButton* Tsy_EditBufDlgGui::radioOf(const QString& type) const
{
    // Matching ignores case. Two mux type names share the fourth radio. Any other type returns
    // null and so selects no radio.
    if (type.compare("BUFG", Qt::CaseInsensitive) == 0)
        return form_->RadioButtonBufg;
    if (type.compare("BUFGCE", Qt::CaseInsensitive) == 0)
        return form_->RadioButtonBufgce;
    if (type.compare("BUFGMUX", Qt::CaseInsensitive) == 0)
        return form_->RadioButtonBufgmux;
    if (type.compare("BUFGCTRL", Qt::CaseInsensitive) == 0)
        return form_->RadioButtonBufgctrl;
    if (type.compare("BUFGMUX_CTRL", Qt::CaseInsensitive) == 0 ||
        type.compare("BUFGMUX_TALDOR4", Qt::CaseInsensitive) == 0)
        return form_->RadioButtonBufgmuxTal4;
    if (type.compare("LOCALROUTING", Qt::CaseInsensitive) == 0)
        return form_->RadioButtonLocalRouting;
    if (type.compare("LOWSKEWLINE", Qt::CaseInsensitive) == 0)
        return form_->RadioButtonLowskewline;
    return nullptr;
}

void Tsy_EditBufDlgGui::selectTypeRadio()
{
    QRadioButton* all[] = {form_->RadioButtonBufg,       form_->RadioButtonBufgce,      form_->RadioButtonBufgmux,
                           form_->RadioButtonBufgctrl,   form_->RadioButtonBufgmuxTal4, form_->RadioButtonLocalRouting,
                           form_->RadioButtonLowskewline};
    QRadioButton* chosen = radioOf(ToQString(editor_.GetType()));
    // A type without a button (an output buffer another page chose) leaves
    // every button clear.
    for (QRadioButton* r : all) {
        // An auto-exclusive radio that is checked cannot be cleared with setChecked(false).
        // Exclusivity is switched off around each write so that every button can end up clear.
        r->setAutoExclusive(false);
        r->setChecked(r == chosen);
        r->setAutoExclusive(true);
    }
}

void Tsy_EditBufDlgGui::restrictChoices()
{
    const std::pair<QRadioButton*, const char*> types[] = {
        {form_->RadioButtonBufg, "BUFG"},           {form_->RadioButtonBufgce, "BUFGCE"},
        {form_->RadioButtonBufgmux, "BUFGMUX"},     {form_->RadioButtonBufgctrl, "BUFGCTRL"},
        {form_->RadioButtonBufgmuxTal4, "BUFGMUX_CTRL"}, {form_->RadioButtonLocalRouting, "LOCALROUTING"},
        {form_->RadioButtonLowskewline, "LOWSKEWLINE"}};
    // Each radio is enabled only when the editor offers its type.
    for (const auto& [radio, type] : types)
        radio->setEnabled(editor_.IsTypeOffered(type));
}

void Tsy_EditBufDlgGui::fillInputs()
{
    QComboBox* i0 = form_->ComboBoxI0;
    QComboBox* i1 = form_->ComboBoxI1;
    i0->clear();
    i1->clear();
    // I1 always starts with NONE and then lists the outputs.
    i1->addItem("NONE");
    // I0 is chosen only for a new buffer, from NONE plus the outputs. An existing buffer shows
    // just its recorded source, and the combo is disabled.
    if (editor_.IsNewBuffer()) {
        i0->addItem("NONE");
        for (const StringBase& o : editor_.GetOutputs())
            i0->addItem(ToQString(o));
    } else {
        i0->addItem(ToQString(editor_.GetI0()));
    }
    for (const StringBase& o : editor_.GetOutputs())
        i1->addItem(ToQString(o));
    // An I1 source that is no longer listed still shows what is recorded.
    if (!editor_.GetI1().IsEmpty() && i1->findText(ToQString(editor_.GetI1())) < 0)
        i1->addItem(ToQString(editor_.GetI1()));
    // findText returns -1 for a missing entry. max(0, …) then selects the first item, which is
    // NONE for a new buffer.
    i0->setCurrentIndex(std::max(0, i0->findText(ToQString(editor_.GetI0()))));
    i1->setCurrentIndex(std::max(0, i1->findText(ToQString(editor_.GetI1()))));
    i0->setEnabled(editor_.IsNewBuffer());
    form_->ComboBoxIgnore0->setCurrentIndex(
        std::max(0, form_->ComboBoxIgnore0->findText(ToQString(editor_.GetIgnoreChoice(0)))));
    form_->ComboBoxIgnore1->setCurrentIndex(
        std::max(0, form_->ComboBoxIgnore1->findText(ToQString(editor_.GetIgnoreChoice(1)))));
    form_->GroupBoxBufferType->setTitle(ToQString(editor_.GroupTitle()));

    // Parallel PMCDs: say which PMCD each input comes from.
    const bool parallel = editor_.IsParallelPmcd();
    form_->TextLabelFromInst1->setVisible(parallel);
    form_->TextLabelFromInst2->setVisible(parallel);
    if (parallel) {
        int inst = 1;
        // PinNameOf writes the instance number of the source into inst. Example: when it leaves
        // inst untouched, the label reads "From INST1".
        Tsy_BufferEdit::PinNameOf(editor_.GetI0(), 1, &inst);
        form_->TextLabelFromInst1->setText(QString("From INST%1").arg(inst));
        inst = 1;
        Tsy_BufferEdit::PinNameOf(editor_.GetI1(), 1, &inst);
        form_->TextLabelFromInst2->setText(QString("From INST%1").arg(inst));
    }
}

void Tsy_EditBufDlgGui::enableForType()
{
    const StringBase type = editor_.GetType();
    auto has = [&](Tsy_BufferEdit::Slot slot) { return Tsy_BufferEdit::HasSlot(type, slot); };
    const bool ctrl = type.EqualsNoCase("BUFGCTRL");
    const bool mux = Rec::IsMuxType(type);

    // Mux types have two inputs, so labels get numbers. BUFGCTRL's paired S and CE ports are
    // numbered the same way.
    form_->TextLabelI0->setText(mux ? "I0:" : "I:");
    form_->LineEditI0Sig->setEnabled(has(Tsy_BufferEdit::SlotIn));
    form_->TextLabelI1->setEnabled(mux);
    form_->ComboBoxI1->setEnabled(mux);
    form_->LineEditI1Sig->setEnabled(mux);
    form_->TextLabelFromInst2->setEnabled(mux);
    form_->TextLabelS0->setText(ctrl ? "S0:" : "S:");
    form_->TextLabelCE0->setText(ctrl ? "CE0:" : "CE:");

    struct Field {
        QLabel* label;
        QWidget* edit;
        Tsy_BufferEdit::Slot slot;
    };
    const Field fields[] = {
        {form_->TextLabelS0, form_->LineEditS0, Tsy_BufferEdit::SlotS},
        {form_->TextLabelS1, form_->LineEditS1, Tsy_BufferEdit::SlotS1},
        {form_->TextLabelCE0, form_->LineEditCE0, Tsy_BufferEdit::SlotCE},
        {form_->TextLabelCE1, form_->LineEditCE1, Tsy_BufferEdit::SlotCE1},
        {form_->TextLabelIgnore0, form_->ComboBoxIgnore0, Tsy_BufferEdit::SlotIgnore0},
        {form_->TextLabelIgnore1, form_->ComboBoxIgnore1, Tsy_BufferEdit::SlotIgnore1},
        {form_->TextLabelO, form_->LineEditO, Tsy_BufferEdit::SlotO},
    };
    for (const Field& f : fields) {
        f.label->setEnabled(has(f.slot));
        f.edit->setEnabled(has(f.slot));
    }
    // An ignore name field is enabled only when its port exists and its combo holds the signal
    // choice.
    form_->LineEditIgnore0->setEnabled(has(Tsy_BufferEdit::SlotIgnore0) &&
                                       editor_.GetIgnoreChoice(0).EqualsNoCase(Tsy_BufferEdit::kIgnoreSignal));
    form_->LineEditIgnore1->setEnabled(has(Tsy_BufferEdit::SlotIgnore1) &&
                                       editor_.GetIgnoreChoice(1).EqualsNoCase(Tsy_BufferEdit::kIgnoreSignal));
}

// Port fields show the name the buffer will use: the given one, or the
// default that follows I0, I1 and the type.
void Tsy_EditBufDlgGui::fillNames()
{
    // The caller's guard_ is kept and restored, since this runs both inside guarded spans and from
    // onOk and the combo handlers.
    const bool was = guard_;
    guard_ = true;
    const std::pair<QLineEdit*, Tsy_BufferEdit::Slot> fields[] = {{form_->LineEditI0Sig, Tsy_BufferEdit::SlotIn},
                                                                  {form_->LineEditI1Sig, Tsy_BufferEdit::SlotI1},
                                                                  {form_->LineEditS0, Tsy_BufferEdit::SlotS},
                                                                  {form_->LineEditS1, Tsy_BufferEdit::SlotS1},
                                                                  {form_->LineEditCE0, Tsy_BufferEdit::SlotCE},
                                                                  {form_->LineEditCE1, Tsy_BufferEdit::SlotCE1},
                                                                  {form_->LineEditIgnore0, Tsy_BufferEdit::SlotIgnore0},
                                                                  {form_->LineEditIgnore1, Tsy_BufferEdit::SlotIgnore1},
                                                                  {form_->LineEditO, Tsy_BufferEdit::SlotO}};
    const StringBase type = editor_.GetType();
    for (const auto& f : fields) {
        // A field gets the editor's name for the slot. That is either the given name or a default,
        // per the comment above.
        bool used = Tsy_BufferEdit::HasSlot(type, f.second);
        // A port the type does not have shows no name rather than a stale one.
        f.first->setText(used ? ToQString(editor_.GetSignalName(f.second)) : QString());
    }
    guard_ = was;
}

void Tsy_EditBufDlgGui::showPicture()
{
    QString name = ToQString(Rec::PictureName(editor_.GetType()));
    // If the type's picture cannot be loaded, a warning is issued and the BUFG picture is shown
    // instead.
    if (form_->setPicture(name))
        return;
    issue("Unable to load requested bitmap.  Loading default.");
    form_->setPicture("bufg");
}

void Tsy_EditBufDlgGui::readForm()
{
    // I0 is read only for a new buffer, and I1 only for mux types, matching when those combos are
    // enabled.
    if (editor_.IsNewBuffer())
        editor_.SetI0(FromQString(form_->ComboBoxI0->currentText()));
    if (Rec::IsMuxType(editor_.GetType()))
        editor_.SetI1(FromQString(form_->ComboBoxI1->currentText()));
    editor_.SetIgnoreChoice(0, FromQString(form_->ComboBoxIgnore0->currentText()));
    editor_.SetIgnoreChoice(1, FromQString(form_->ComboBoxIgnore1->currentText()));
    const std::pair<QLineEdit*, Tsy_BufferEdit::Slot> fields[] = {{form_->LineEditS0, Tsy_BufferEdit::SlotS},
                                                                  {form_->LineEditS1, Tsy_BufferEdit::SlotS1},
                                                                  {form_->LineEditCE0, Tsy_BufferEdit::SlotCE},
                                                                  {form_->LineEditCE1, Tsy_BufferEdit::SlotCE1},
                                                                  {form_->LineEditIgnore0, Tsy_BufferEdit::SlotIgnore0},
                                                                  {form_->LineEditIgnore1, Tsy_BufferEdit::SlotIgnore1},
                                                                  {form_->LineEditO, Tsy_BufferEdit::SlotO}};
    // Disabled fields are not read, so ports the current type lacks keep whatever the editor
    // already holds.
    for (const auto& f : fields)
        if (f.first->isEnabled())
            editor_.SetSignalName(f.second, FromQString(f.first->text()));
}

void Tsy_EditBufDlgGui::onCancel()
{
    reject();
}

void Tsy_EditBufDlgGui::onOk()
{
    // If the editor refuses, the dialog stays open and the name fields are redrawn from the
    // editor.
    readForm();
    if (editor_.Ok())
        accept();
    else
        fillNames();
}

void Tsy_EditBufDlgGui::onMoreInfo()
{
    if (page_)
        page_->InvokeMoreInfo(Tsy_HelpTopic::EditBuffer);
}

void Tsy_EditBufDlgGui::OnButtonDelete()
{
    // The form is copied to the editor first, so a refused delete leaves the typed values in the
    // editor.
    readForm();
    if (editor_.Delete()) {
        accept();
        return;
    }
    // Refused: the type goes back to what the buffer had.
    guard_ = true;
    selectTypeRadio();
    enableForType();
    fillNames();
    showPicture();
    guard_ = false;
}

void Tsy_EditBufDlgGui::OnComboBoxI0()
{
    if (guard_)
        return;
    // The I1 list and the default port names depend on I0, so both are rebuilt.
    editor_.SetI0(FromQString(form_->ComboBoxI0->currentText()));
    fillInputs();
    fillNames();
}

void Tsy_EditBufDlgGui::OnComboBoxI1()
{
    if (guard_)
        return;
    editor_.SetI1(FromQString(form_->ComboBoxI1->currentText()));
    fillInputs();
    fillNames();
}

void Tsy_EditBufDlgGui::OnComboBoxIgnore0()
{
    if (guard_)
        return;
    // Only the enabling of the ignore name field depends on this choice.
    editor_.SetIgnoreChoice(0, FromQString(form_->ComboBoxIgnore0->currentText()));
    enableForType();
}

void Tsy_EditBufDlgGui::OnComboBoxIgnore1()
{
    if (guard_)
        return;
    editor_.SetIgnoreChoice(1, FromQString(form_->ComboBoxIgnore1->currentText()));
    enableForType();
}

void Tsy_EditBufDlgGui::chooseType(const StringBase& type)
{
    // This stops re-entry while selectTypeRadio sets radios.
    if (guard_)
        return;
    // Names typed so far stay with the dialog while the type changes.
    readForm();
    // readForm ran under the old type, so the names typed so far reach the editor before SetType
    // changes which ports exist.
    editor_.SetType(type);
    guard_ = true;
    selectTypeRadio();
    enableForType();
    fillNames();
    showPicture();
    guard_ = false;
}

void Tsy_EditBufDlgGui::OnRadioBufg()
{
    chooseType("BUFG");
}

void Tsy_EditBufDlgGui::OnRadioBufgce()
{
    chooseType("BUFGCE");
}

void Tsy_EditBufDlgGui::OnRadioBufgmux()
{
    chooseType("BUFGMUX");
}

void Tsy_EditBufDlgGui::OnRadioBufgctrl()
{
    chooseType("BUFGCTRL");
}

void Tsy_EditBufDlgGui::OnRadioBufgmuxT4()
{
    // The editor decides which type this radio stands for, so it can differ between devices.
    chooseType(editor_.SecondMuxType());
}

void Tsy_EditBufDlgGui::OnRadioLocalRouting()
{
    chooseType("LOCALROUTING");
}

void Tsy_EditBufDlgGui::OnRadioLowskewline()
{
    chooseType("LOWSKEWLINE");
}

void Tsy_EditBufDlgGui::OnEditOutputSig()
{
    // This runs for programmatic text changes too. The guard keeps fillNames' writes out of the
    // editor.
    if (!guard_)
        editor_.SetSignalName(Tsy_BufferEdit::SlotO, FromQString(form_->LineEditO->text()));
}
