/*
 * The controller builds its form on first use, copies the rows model into it and hands each user
 * action to that model, repainting every row afterwards. Each action runs the same way:
 * widgetsToData copies the mode radio into the model, the model changes its rows and the records
 * on the design, and dataToWidgets redraws the radios, the sixteen rows and Add Buffer. The
 * View/Edit Buffer dialog is built with the form and reached only through the edit runner the
 * constructor installs, so the model decides when a buffer is put before the user. The writing_
 * flag makes the radio handlers ignore anything that arrives while the form is being redrawn.
 */
#include "pages/dcm/Tsy_ClockBufDlgGui.h"

#include "Tsy_ClockBufDlgUI.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "wizard/Tsy_BufferRecords.h"
#include "pages/dcm/Tsy_ClockBufDlg.h"
#include "pages/dcm/Tsy_ClockBufRows.h"
#include "pages/dcm/Tsy_EditBufDlgGui.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Rec = Tsy_BufferRecords;
using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_ClockBufDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_ClockBufDlgGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_ClockBufDlgGui::Tsy_ClockBufDlgGui(Tsy_ClockBufDlg* page, QWidget* /*parent*/)
    : Gq_WizardPage(nullptr), page_(page), rows_(page->Rows())
{
    // While no dialog exists (form not built yet, or the QPointer has gone null) the runner
    // returns 0, which the model treats as a cancelled edit; otherwise it returns exec(), where 1
    // means the dialog was accepted.
    rows_.SetEditRunner([this](Tsy_BufferEdit&) { return editDlg_ ? editDlg_->exec() : 0; });
    // Single-block designs have no instance to name; otherwise instance 2 gets its own title and
    // every other number is shown as INST1.
    setPageName(rows_.IsSingleBlockType() ? "Clock Buffers"
                : rows_.GetInstNum() == 2 ? "Clock Buffers for INST2"
                                          : "Clock Buffers for INST1");
}

QWidget* Tsy_ClockBufDlgGui::buildPageWidget()
{
    form_ = new Tsy_ClockBufDlgUI();
    setPageWidget(form_);
    // The dialog is made here, after the form it is parented to, so it exists exactly when the
    // form does.
    editDlg_ = new Tsy_EditBufDlgGui(rows_.Editor(), page_, form_);
    // Filled before connectForm, so the first fill cannot reach any handler.
    dataToWidgets();
    connectForm();
    return form_;
}

Tsy_ClockBufDlgUI* Tsy_ClockBufDlgGui::Form() const
{
    // The result is dropped: the call is made so that the form gets built if it was not yet.
    pageWidget();
    return form_;
}

Tsy_ClockBufDlgGui::~Tsy_ClockBufDlgGui()
{
    // The model belongs to the page and outlives this controller, so the runner capturing this
    // must be cleared before the controller goes.
    rows_.SetEditRunner({});
    // editDlg_ is null here if the dialog was already destroyed with the form, and deleting null
    // does nothing.
    delete editDlg_.data();
}

Tsy_EditBufDlgGui* Tsy_ClockBufDlgGui::EditDialog() const
{
    pageWidget();
    return editDlg_.data();
}

void Tsy_ClockBufDlgGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(false);
        w->enableAdvanced(false);
    }
    // The caption names the instance wherever the page name does.
    QString caption = "Corvane Pendra - " + pageName();
    form_->setWindowTitle(caption);
    if (Gq_Wizard* w = wizard())
        w->setCaption(caption);
    // The rows are reloaded from the block each time the page is shown, so changes made on other
    // pages since the last visit appear.
    rows_.Enter();
    dataToWidgets();
}

void Tsy_ClockBufDlgGui::widgetsToData()
{
    // Only the mode is read back; the rows change solely through model calls.
    rows_.SetMode(form_->RadioUseGrid->isChecked() ? Tsy_ClockBufRows::ModeCustomize : Tsy_ClockBufRows::ModeGlobal);
}

void Tsy_ClockBufDlgGui::dataToWidgets()
{
    writing_ = true;
    const bool custom = rows_.GetMode() == Tsy_ClockBufRows::ModeCustomize;
    // A radio the model does not offer stays disabled but still shows the current mode as checked.
    form_->RadioUseBufgs->setEnabled(rows_.IsGlobalModeOffered());
    form_->RadioUseGrid->setEnabled(rows_.IsCustomModeOffered());
    form_->RadioUseBufgs->setChecked(!custom);
    form_->RadioUseGrid->setChecked(custom);
    for (int r = 1; r <= Tsy_ClockBufRows::kRows; ++r)
        drawRow(r);
    // CanAddBuffer is false outside customize mode and once row 16 is taken.
    form_->PushButtonAddBuf->setVisible(rows_.CanAddBuffer());
    writing_ = false;
}

bool Tsy_ClockBufDlgGui::onNext()
{
    widgetsToData();
    // A false result keeps the wizard on this page; the full checks run here.
    return rows_.StoreToBlock(true);
}

bool Tsy_ClockBufDlgGui::onBack()
{
    widgetsToData();
    // Back stores without checks and never blocks leaving the page.
    rows_.LeaveBack();
    return true;
}

void Tsy_ClockBufDlgGui::onMoreInfo()
{
    page_->InvokeMoreInfo(rows_.IsPllDesign() ? Tsy_HelpTopic::PllClockBuffers : Tsy_HelpTopic::ClockBuffers);
}

void Tsy_ClockBufDlgGui::OnRadioUseBufgs()
{
    if (writing_)
        return;
    rows_.ChooseGlobalBuffers();
    dataToWidgets();
}

void Tsy_ClockBufDlgGui::OnRadioUseGrid()
{
    if (writing_)
        return;
    rows_.ChooseCustomBuffers();
    dataToWidgets();
}

void Tsy_ClockBufDlgGui::OnButtonAddBuf()
{
    widgetsToData();
    rows_.AddBuffer();
    dataToWidgets();
}

void Tsy_ClockBufDlgGui::OnButtonEdit(int row)
{
    widgetsToData();
    rows_.EditRow(row);
    dataToWidgets();
}

void Tsy_ClockBufDlgGui::drawRow(int r)
{
    const Tsy_ClockBufRows::Row& row = rows_.GetRow(r);
    QLabel* i0 = form_->RowI0(r);
    QLabel* i1 = form_->RowI1(r);
    QPushButton* button = form_->RowButton(r);
    // A row with no output on I0 is empty, and all three of its widgets are hidden.
    const bool shown = !row.i0.IsEmpty();
    i0->setVisible(shown);
    i1->setVisible(shown);
    button->setVisible(shown);
    if (!shown)
        return;
    i0->setText(ToQString(row.i0));
    i1->setText(ToQString(row.i1));
    button->setText(ToQString(Rec::ShownName(row.type)));
    // An enabled row is editable only in customize mode; in global mode it is shown greyed with a
    // tooltip pointing to the other radio.
    if (row.state == Rec::StateEnabled) {
        bool enabled = rows_.GetMode() == Tsy_ClockBufRows::ModeCustomize;
        i0->setEnabled(enabled);
        i1->setEnabled(enabled);
        button->setEnabled(enabled);
        button->setToolTip(enabled ? QString("View or edit the buffer of %1").arg(ToQString(row.i0))
                                   : QString("Choose \"Customize buffers\" to change this buffer"));
    } else {
        i0->setEnabled(false);
        i1->setEnabled(false);
        button->setEnabled(false);
        // Rows fixed elsewhere stay disabled, and their button is shown only when they carry a
        // buffer type.
        button->setVisible(!row.type.IsEmpty());
        button->setToolTip(row.state == Rec::StateFeedback ? QString("The feedback buffer of the DCM")
                                                           : QString("Set by another page of the wizard"));
    }
}

void Tsy_ClockBufDlgGui::connectForm()
{
    connect(form_->RadioUseBufgs, &QRadioButton::clicked, this, &Tsy_ClockBufDlgGui::OnRadioUseBufgs);
    connect(form_->RadioUseGrid, &QRadioButton::clicked, this, &Tsy_ClockBufDlgGui::OnRadioUseGrid);
    connect(form_->PushButtonAddBuf, &QPushButton::clicked, this, &Tsy_ClockBufDlgGui::OnButtonAddBuf);
    using Slot = void (Tsy_ClockBufDlgGui::*)();
    // The table has kRows entries and sixteen initialisers, so kRows and the sixteen OnButtonEdit
    // slots change together; row r connects to entry r - 1.
    static const Slot editSlots[Tsy_ClockBufRows::kRows] = {
        &Tsy_ClockBufDlgGui::OnButtonEdit1,  &Tsy_ClockBufDlgGui::OnButtonEdit2,  &Tsy_ClockBufDlgGui::OnButtonEdit3,
        &Tsy_ClockBufDlgGui::OnButtonEdit4,  &Tsy_ClockBufDlgGui::OnButtonEdit5,  &Tsy_ClockBufDlgGui::OnButtonEdit6,
        &Tsy_ClockBufDlgGui::OnButtonEdit7,  &Tsy_ClockBufDlgGui::OnButtonEdit8,  &Tsy_ClockBufDlgGui::OnButtonEdit9,
        &Tsy_ClockBufDlgGui::OnButtonEdit10, &Tsy_ClockBufDlgGui::OnButtonEdit11, &Tsy_ClockBufDlgGui::OnButtonEdit12,
        &Tsy_ClockBufDlgGui::OnButtonEdit13, &Tsy_ClockBufDlgGui::OnButtonEdit14, &Tsy_ClockBufDlgGui::OnButtonEdit15,
        &Tsy_ClockBufDlgGui::OnButtonEdit16};
    for (int r = 1; r <= Tsy_ClockBufRows::kRows; ++r)
        connect(form_->RowButton(r), &QPushButton::clicked, this, editSlots[r - 1]);
}
