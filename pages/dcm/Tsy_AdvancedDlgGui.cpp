/*
 * Shows a modal dialog on a copy of the General Setup page's AdvancedChoices. LoadFromPage fetches
 * the copy and the deskew list, and writeWidgets shows them. OK's readWidgets takes the values
 * back from the widgets and notes them on the page, and StoreToPage hands the copy to
 * TakeAdvancedChoices. Cancel leaves the copy as it was last loaded.
 */
#include "pages/dcm/Tsy_AdvancedDlgGui.h"

#include "Tsy_AdvancedDlgUI.h"
#include "gui/Gq_FormText.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QVBoxLayout>

Tsy_AdvancedDlgGui::Tsy_AdvancedDlgGui(Tsy_DCMgenSetup* page, QWidget* parent)
    : Gq_Dialog(parent), page_(page), form_(new Tsy_AdvancedDlgUI(this))
{
    setObjectName("Tsy_AdvancedDlgGui");
    setWindowTitle("Corvane Pendra - Advanced");
    setMinimumSize(450, 285);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);

    connect(form_->PushButtonOk, &QPushButton::clicked, this, &Tsy_AdvancedDlgGui::onOk);
    connect(form_->PushButtonCancel, &QPushButton::clicked, this, &Tsy_AdvancedDlgGui::onCancel);
    connect(form_->PushButtonMoreInfo, &QPushButton::clicked, this, &Tsy_AdvancedDlgGui::onMoreInfo);
    // This runs before LoadFromPage, on the default choices, while the deskew list is still empty.
    writeWidgets();
}

Tsy_AdvancedDlgGui::~Tsy_AdvancedDlgGui() = default;

void Tsy_AdvancedDlgGui::LoadFromPage()
{
    if (!page_)
        return;
    choices_ = page_->GetAdvancedChoices();
    Gq::FillComboBox(form_->ComboBoxDeskewAdjust, page_->GetDcmValueList(Tsy_DCMwizPage::ListDeskewAdjust));
    // Performance modes and dynamic reconfiguration exist on DCM_ADV only.
    const bool gen45 = page_->IsGeneration45();
    // The reconfiguration box, the performance-mode label and both mode radios are shown and
    // enabled together, only for generation 4/5 DCMs.
    for (QWidget* w : {static_cast<QWidget*>(form_->CheckBoxReconfigPins),
                       static_cast<QWidget*>(form_->TextLabelPerformanceMode),
                       static_cast<QWidget*>(form_->RadioMaxSpeed), static_cast<QWidget*>(form_->RadioMaxRange)}) {
        w->setVisible(gen45);
        w->setEnabled(gen45);
    }
    writeWidgets();
}

void Tsy_AdvancedDlgGui::writeWidgets()
{
    // A value the list does not hold shows as no choice and is kept unless
    // the user picks one.
    if (!Gq::SelectComboText(form_->ComboBoxDeskewAdjust, choices_.deskewAdjust))
        form_->ComboBoxDeskewAdjust->setCurrentIndex(-1);
    form_->CheckBoxStartupWait->setChecked(choices_.startupWait);
    form_->CheckBoxDivideBy2->setChecked(choices_.divideBy2);
    form_->CheckBoxResetLogic->setChecked(choices_.resetLogic);
    // When reset logic is not available, the box is only greyed out; readWidgets makes sure the
    // stored value is then false.
    form_->CheckBoxResetLogic->setEnabled(choices_.resetLogicAvailable);
    form_->CheckBoxReconfigPins->setChecked(choices_.reconfigPins);
    form_->RadioMaxRange->setChecked(choices_.maxRange);
    form_->RadioMaxSpeed->setChecked(!choices_.maxRange);
}

void Tsy_AdvancedDlgGui::readWidgets()
{
    // With no row selected, the earlier deskew value is kept, including one that the list does not
    // hold.
    if (form_->ComboBoxDeskewAdjust->currentIndex() >= 0)
        choices_.deskewAdjust = Gq::FromQString(form_->ComboBoxDeskewAdjust->currentText());
    choices_.startupWait = form_->CheckBoxStartupWait->isChecked();
    choices_.divideBy2 = form_->CheckBoxDivideBy2->isChecked();
    choices_.resetLogic = choices_.resetLogicAvailable && form_->CheckBoxResetLogic->isChecked();
    choices_.reconfigPins = form_->CheckBoxReconfigPins->isChecked();
    choices_.maxRange = form_->RadioMaxRange->isChecked();
}

bool Tsy_AdvancedDlgGui::StoreToPage() const
{
    // Without a page, the hand-over reports no change.
    return page_ && page_->TakeAdvancedChoices(choices_);
}

void Tsy_AdvancedDlgGui::onOk()
{
    readWidgets();
    // OK notes the choices on the page; handing them over with TakeAdvancedChoices is left to
    // StoreToPage.
    if (page_)
        page_->NoteAdvancedChoices(choices_);
    accept();
}

void Tsy_AdvancedDlgGui::onCancel()
{
    reject();
}

void Tsy_AdvancedDlgGui::onMoreInfo()
{
    if (page_)
        page_->InvokeMoreInfo(Tsy_HelpTopic::Advanced);
}
