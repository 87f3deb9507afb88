#include "pages/pll/Tsy_Pll2DcmGui.h"

#include "Tsy_Pll2DcmUI.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/pll/Tsy_Pll2Dcm.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_Pll2Dcm::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_Pll2DcmGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_Pll2DcmGui::Tsy_Pll2DcmGui(Tsy_Pll2Dcm* page, QWidget* /*parent*/) : page_(page)
{
    setPageName("Filter DCM Input Clock");
}

QWidget* Tsy_Pll2DcmGui::buildPageWidget()
{
    form_ = new Tsy_Pll2DcmUI_Imp();
    setPageWidget(form_);
    connect(form_->comboClk, &QComboBox::textActivated, this, &Tsy_Pll2DcmGui::OnComboClk);
    return form_;
}

Tsy_Pll2DcmUI_Imp* Tsy_Pll2DcmGui::form() const
{
    pageWidget();
    return form_;
}

Tsy_Pll2DcmGui::~Tsy_Pll2DcmGui() = default;

void Tsy_Pll2DcmGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(false);
        w->enableAdvanced(false);
    }
    page_->Load();
    dataToWidgets();
}

void Tsy_Pll2DcmGui::dataToWidgets()
{
    writing_ = true;
    Gq::SelectComboText(form()->comboClk, page_->GetSelectedClock());
    showPicture();
    writing_ = false;
}

void Tsy_Pll2DcmGui::widgetsToData()
{
    page_->SetSelectedClock(FromQString(form()->comboClk->currentText()));
}

void Tsy_Pll2DcmGui::showPicture()
{
    form()->showPicture(ToQString(Tsy_Pll2Dcm::PictureName()), ToQString(page_->CaptionName()));
}

void Tsy_Pll2DcmGui::OnComboClk(const QString& text)
{
    if (writing_)
        return;
    page_->SetSelectedClock(FromQString(text));
    showPicture();
}

bool Tsy_Pll2DcmGui::onNext()
{
    widgetsToData();
    return page_->Store();
}

// Back leaves the page as it was: nothing is forced before Next.
bool Tsy_Pll2DcmGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_Pll2DcmGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::DcmToPll);
}
