/*
 * Connects the PLL output settings page to its form. onActive reloads the page and writes the
 * form. A change in any divide box reads the form back, recomputes lists and jitter, holds every
 * row's selections to the new lists and writes the form again. Next reads the form, then validates
 * and stores; Back stores without checking. ready_ and shownDivide_ keep the form's own writes
 * from being taken as the designer's edits.
 */
#include "pages/pll/Tsy_PLLOCSGui.h"

#include "Tsy_DCMPLLOCSWidget.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/pll/Tsy_PLLOCS.h"
#include "pages/pll/Tsy_PhaseImageDlgGui.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

using Gq::FromQString;
using Gq::ToQString;

// findText needs an exact match and gives -1 otherwise. The combo is then left with no selection,
// which widgetsToData reads as "keep the page's value".
void fill(QComboBox* combo, const std::vector<StringBase>& items, const StringBase& current)
{
    combo->clear();
    for (const auto& item : items)
        combo->addItem(ToQString(item));
    combo->setCurrentIndex(combo->findText(ToQString(current)));
}

} // namespace

std::unique_ptr<Gq_WizardPage> Tsy_PLLOCS::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_PLLOCSGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_PLLOCSGui::Tsy_PLLOCSGui(Tsy_PLLOCS* page, QWidget* /*parent*/) : page_(page)
{
    // Only the name is set here.
    setPageName("PLL Output Clock Settings");
}

QWidget* Tsy_PLLOCSGui::buildPageWidget()
{
    form_ = new Tsy_DCMPLLOCSWidget_Imp();
    setPageWidget(form_);
    init();
    return form_;
}

Tsy_DCMPLLOCSWidget_Imp* Tsy_PLLOCSGui::form() const
{
    pageWidget();
    return form_;
}

Tsy_PLLOCSGui::~Tsy_PLLOCSGui() = default;

void Tsy_PLLOCSGui::init()
{
    using Spin = QSpinBox;
    // One handler per pair: both rows of a pair connect to the same slot because they share a
    // counter. divideChanged rereads every row regardless.
    void (Tsy_PLLOCSGui::*const handlers[])() = {
        &Tsy_PLLOCSGui::OnSpinBoxCLKOUT_DIVIDE0, &Tsy_PLLOCSGui::OnSpinBoxCLKOUT_DIVIDE1,
        &Tsy_PLLOCSGui::OnSpinBoxCLKOUT_DIVIDE2, &Tsy_PLLOCSGui::OnSpinBoxCLKOUT_DIVIDE3,
        &Tsy_PLLOCSGui::OnSpinBoxCLKOUT_DIVIDE4, &Tsy_PLLOCSGui::OnSpinBoxCLKOUT_DIVIDE5};
    for (int n = 0; n < Tsy_PLLOCS::kPairs; ++n) {
        connect(form_->SpinBoxDivide[n], &Spin::valueChanged, this, handlers[n]);
        connect(form_->SpinBoxDivide[n + Tsy_PLLOCS::kPairs], &Spin::valueChanged, this, handlers[n]);
    }
    connect(form_->PushButtonViewImage, &QPushButton::clicked, this, &Tsy_PLLOCSGui::OnViewImage);
}

void Tsy_PLLOCSGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showAdvanced(false);
        w->enableAdvanced(false);
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
    }
    // The page is reloaded each time it is shown, so edits made on General Setup appear here. If
    // there is no block, the page keeps its previous values.
    page_->LoadFromBlock();
    dataToWidgets();
}

void Tsy_PLLOCSGui::dataToWidgets()
{
    // The setValue calls below emit valueChanged; with ready_ clear, divideChanged ignores them.
    ready_ = false;
    form_->TextLabelCLKIN1->setText(ToQString(page_->InputLabel(0)));
    form_->TextLabelCLKIN2->setText(ToQString(page_->InputLabel(1)));
    int low = 1, high = 128;
    page_->GetDivideRange(low, high);
    for (int r = 0; r < Tsy_PLLOCS::kRows; ++r) {
        // QSpinBox clamps setValue to this range.
        form_->SpinBoxDivide[r]->setRange(low, high);
        writeRow(r);
    }
    showUsedRowsAndInputs();
    ready_ = true;
}

void Tsy_PLLOCSGui::writeRow(int r)
{
    Tsy_PLLOCS::Row& row = page_->GetRow(r);
    form_->SpinBoxDivide[r]->setValue(row.divide);
    // Records the value the box accepted after clamping. For example, a stored 200 with range
    // 1..128 shows 128; the page keeps 200 until the user moves the box.
    shownDivide_[r] = form_->SpinBoxDivide[r]->value();
    fill(form_->ComboBoxPhase[r], row.phases, row.phase);
    fill(form_->ComboBoxDutyCycle[r], row.duties, row.duty);
    form_->TextLabelFout1[r]->setText(ToQString(page_->OutputText(r, 0)));
    form_->TextLabelFout2[r]->setText(ToQString(page_->OutputText(r, 1)));
    // The tooltip carries the full text, including the reason when there is no estimate.
    form_->TextLabelJitter[r]->setText(ToQString(row.HasJitter() ? row.jitter : StringBase("no estimate")));
    form_->TextLabelJitter[r]->setToolTip(ToQString(row.jitter));
}

void Tsy_PLLOCSGui::showUsedRowsAndInputs()
{
    const bool in1 = page_->GetInput(0).used, in2 = page_->GetInput(1).used;
    form_->showInput(0, in1);
    form_->showInput(1, in2);
    for (int r = 0; r < Tsy_PLLOCS::kRows; ++r) {
        const bool used = page_->GetRow(r).used;
        form_->showRow(r, used);
        // An output label is shown only when both its row and its input are in use.
        form_->TextLabelFout1[r]->setVisible(used && in1);
        form_->TextLabelFout2[r]->setVisible(used && in2);
    }
}

void Tsy_PLLOCSGui::widgetsToData()
{
    for (int r = 0; r < Tsy_PLLOCS::kRows; ++r) {
        Tsy_PLLOCS::Row& row = page_->GetRow(r);
        if (form_->SpinBoxDivide[r]->value() != shownDivide_[r])
            row.divide = form_->SpinBoxDivide[r]->value();
        // An empty list (a divide value with no duty cycle) leaves the
        // text, and the page refuses it on Next.
        if (form_->ComboBoxPhase[r]->currentIndex() >= 0)
            row.phase = FromQString(form_->ComboBoxPhase[r]->currentText());
        if (form_->ComboBoxDutyCycle[r]->currentIndex() >= 0)
            row.duty = FromQString(form_->ComboBoxDutyCycle[r]->currentText());
    }
}

void Tsy_PLLOCSGui::divideChanged(int /*pair*/)
{
    if (!ready_)
        return;
    // Order matters: read the form, recompute the lists, move selections onto them, then rewrite
    // the form. Without the third step, fill would find no match for a lost selection.
    widgetsToData();
    page_->Recompute();
    for (int r = 0; r < Tsy_PLLOCS::kRows; ++r)
        page_->KeepSelectionsOnLists(r);
    dataToWidgets();
}

bool Tsy_PLLOCSGui::onNext()
{
    widgetsToData();
    // Stores only after every check passes.
    return page_->Validate() && page_->StoreToBlock();
}

bool Tsy_PLLOCSGui::onBack()
{
    // Back keeps the user's edits unchecked; the checks run again on Next.
    widgetsToData();
    return page_->StoreToBlock();
}

void Tsy_PLLOCSGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::PllOutputClockSettings);
}

void Tsy_PLLOCSGui::OnViewImage()
{
    // A modal dialog on the stack; exec returns when it closes.
    Tsy_PhaseImageDlgGui dialog(this, form_);
    dialog.exec();
}
