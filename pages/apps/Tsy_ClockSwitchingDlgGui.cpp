#include "pages/apps/Tsy_ClockSwitchingDlgGui.h"

#include "Tsy_ClockSwitchingDlgUI.h"
#include "gui/Gq_FormText.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_ClockSwitchingDlg.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_ClockSwitchingDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_ClockSwitchingDlgGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_ClockSwitchingDlgGui::Tsy_ClockSwitchingDlgGui(Tsy_ClockSwitchingDlg* page, QWidget* /*parent*/) : page_(page)
{
    setPageName("Clock Switching With Two DCMs");
}

Tsy_ClockSwitchingDlgUI_Imp* Tsy_ClockSwitchingDlgGui::form() const
{
    pageWidget();
    return form_;
}

QWidget* Tsy_ClockSwitchingDlgGui::buildPageWidget()
{
    form_ = new Tsy_ClockSwitchingDlgUI_Imp();
    setPageWidget(form_);
    form_->GroupBoxInst1->setTitle(ToQString(page_->GetGroupTitle(1)));
    form_->GroupBoxInst2->setTitle(ToQString(page_->GetGroupTitle(2)));
    form_->textLabel7->setText(
        QString("When select of %1 is one, the output clock will be coming out of INST2.").arg(ToQString(page_->MuxType())));
    connect(form_->ComboBoxDCM1, &QComboBox::textActivated, this, &Tsy_ClockSwitchingDlgGui::OnComboDCM1);
    connect(form_->ComboBoxDCM2, &QComboBox::textActivated, this, &Tsy_ClockSwitchingDlgGui::OnComboDCM2);
    return form_;
}

Tsy_ClockSwitchingDlgGui::~Tsy_ClockSwitchingDlgGui() = default;

void Tsy_ClockSwitchingDlgGui::onActive()
{
    Tsy_AppPageGui::ShowButtons(this);
    page_->LoadFromBlock();
    dataToWidgets();
}

void Tsy_ClockSwitchingDlgGui::widgetsToData()
{
    page_->SetClock(1, FromQString(form_->ComboBoxDCM1->currentText()));
    page_->SetClock(2, FromQString(form_->ComboBoxDCM2->currentText()));
}

void Tsy_ClockSwitchingDlgGui::dataToWidgets()
{
    writing_ = true;
    const Tsy_StrArray clocks = page_->GetClockList();
    Gq::FillComboBox(form_->ComboBoxDCM1, clocks);
    Gq::FillComboBox(form_->ComboBoxDCM2, clocks);
    Gq::SelectComboText(form_->ComboBoxDCM1, page_->GetClock(1));
    Gq::SelectComboText(form_->ComboBoxDCM2, page_->GetClock(2));
    showPictures();
    writing_ = false;
}

void Tsy_ClockSwitchingDlgGui::showPictures()
{
    using Tsy_AppPageGui::PictureOrDefault;
    form_->showPictures(PictureOrDefault(*page_, page_->DcmPicture(1), "clkswitchDcm1Clk0"),
                        PictureOrDefault(*page_, page_->DcmPicture(2), "clkswitchDcm2Clk0"),
                        PictureOrDefault(*page_, page_->MuxPicture(), "clkswitchBufgmux"));
}

void Tsy_ClockSwitchingDlgGui::OnComboDCM1(const QString& text)
{
    if (writing_)
        return;
    page_->SetClock(1, FromQString(text));
    showPictures();
}

void Tsy_ClockSwitchingDlgGui::OnComboDCM2(const QString& text)
{
    if (writing_)
        return;
    page_->SetClock(2, FromQString(text));
    showPictures();
}

bool Tsy_ClockSwitchingDlgGui::onNext()
{
    widgetsToData();
    return page_->StoreToBlock();
}

bool Tsy_ClockSwitchingDlgGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_ClockSwitchingDlgGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::ClockSwitching);
}
