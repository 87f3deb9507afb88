#include "pages/apps/Tsy_CascadingDlgGui.h"

#include "Tsy_CascadingDlgUI.h"
#include "gui/Gq_FormText.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_CascadingDlg.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_CascadingDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_CascadingDlgGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_CascadingDlgGui::Tsy_CascadingDlgGui(Tsy_CascadingDlg* page, QWidget* /*parent*/) : page_(page)
{
    setPageName("Cascading");
}

Tsy_CascadingDlgUI_Imp* Tsy_CascadingDlgGui::form() const
{
    pageWidget();
    return form_;
}

QWidget* Tsy_CascadingDlgGui::buildPageWidget()
{
    form_ = new Tsy_CascadingDlgUI_Imp();
    setPageWidget(form_);
    form_->GroupBoxInst1->setTitle(ToQString(page_->GetGroupTitle(1)));
    form_->GroupBoxInst2->setTitle(ToQString(page_->GetGroupTitle(2)));
    form_->TextLabelInst1Note->setText(ToQString(page_->GetInst1Note()));
    connect(form_->ComboBoxClk, &QComboBox::textActivated, this, &Tsy_CascadingDlgGui::OnComboClk);
    return form_;
}

Tsy_CascadingDlgGui::~Tsy_CascadingDlgGui() = default;

void Tsy_CascadingDlgGui::onActive()
{
    Tsy_AppPageGui::ShowButtons(this);
    page_->LoadFromBlock();
    dataToWidgets();
}

void Tsy_CascadingDlgGui::widgetsToData()
{
    page_->SetClock(FromQString(form_->ComboBoxClk->currentText()));
}

void Tsy_CascadingDlgGui::dataToWidgets()
{
    writing_ = true;
    Gq::FillComboBox(form_->ComboBoxClk, page_->GetClockList());
    Gq::SelectComboText(form_->ComboBoxClk, page_->GetClock());
    showPictures();
    writing_ = false;
}

void Tsy_CascadingDlgGui::showPictures()
{
    using Tsy_AppPageGui::PictureOrDefault;
    form_->showPictures(PictureOrDefault(*page_, page_->Dcm1Picture(), "cascadeDcm1Clk0"),
                        PictureOrDefault(*page_, Tsy_CascadingDlg::Dcm2Picture(), "cascadeDcm2"));
}

void Tsy_CascadingDlgGui::OnComboClk(const QString& text)
{
    if (writing_)
        return;
    const StringBase clock = FromQString(text);
    if (clock.EqualsNoCase(page_->GetClock()))
        return;
    page_->SetClock(clock);
    showPictures();
}

bool Tsy_CascadingDlgGui::onNext()
{
    widgetsToData();
    return page_->StoreToBlock();
}

bool Tsy_CascadingDlgGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_CascadingDlgGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::Cascading);
}
