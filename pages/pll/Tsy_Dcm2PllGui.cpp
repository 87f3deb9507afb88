#include "pages/pll/Tsy_Dcm2PllGui.h"

#include "Tsy_Dcm2PllUI.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/pll/Tsy_Dcm2Pll.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_Dcm2Pll::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_Dcm2PllGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_Dcm2PllGui::Tsy_Dcm2PllGui(Tsy_Dcm2Pll* page, QWidget* /*parent*/) : page_(page)
{
    setPageName("Filter DCM Output Clock");
}

QWidget* Tsy_Dcm2PllGui::buildPageWidget()
{
    form_ = new Tsy_Dcm2PllUI_Imp();
    setPageWidget(form_);
    connect(form_->comboClk, &QComboBox::textActivated, this, &Tsy_Dcm2PllGui::OnComboClk);
    return form_;
}

Tsy_Dcm2PllUI_Imp* Tsy_Dcm2PllGui::form() const
{
    pageWidget();
    return form_;
}

Tsy_Dcm2PllGui::~Tsy_Dcm2PllGui() = default;

void Tsy_Dcm2PllGui::onActive()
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

void Tsy_Dcm2PllGui::dataToWidgets()
{
    writing_ = true;
    Gq::SelectComboText(form()->comboClk, page_->GetSelectedClock());
    showPicture();
    writing_ = false;
}

void Tsy_Dcm2PllGui::widgetsToData()
{
    page_->SetSelectedClock(FromQString(form()->comboClk->currentText()));
}

void Tsy_Dcm2PllGui::showPicture()
{
    QStringList captions;
    for (const StringBase& name : page_->CaptionNames())
        captions << ToQString(name);
    form()->showPicture(ToQString(page_->PictureName()), captions);
}

void Tsy_Dcm2PllGui::OnComboClk(const QString& text)
{
    if (writing_)
        return;
    page_->SetSelectedClock(FromQString(text));
    showPicture();
}

bool Tsy_Dcm2PllGui::onNext()
{
    widgetsToData();
    return page_->Store();
}

// Back leaves the page as it was: nothing is forced before Next.
bool Tsy_Dcm2PllGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_Dcm2PllGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::DcmToPll);
}
