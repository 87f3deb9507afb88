/*
 * Builds the PLL-to-DCM page's form and hands its clock combo to the shared conversion-page
 * controller. The picture it shows is captioned for the output chosen on the page.
 */
#include "pages/pll/Tsy_Pll2DcmGui.h"

#include "Tsy_Pll2DcmUI.h"
#include "gui/Gq_FormText.h"
#include "pages/pll/Tsy_Pll2Dcm.h"

using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_Pll2Dcm::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_Pll2DcmGui>(this, parent);
}

Tsy_Pll2DcmGui::Tsy_Pll2DcmGui(Tsy_Pll2Dcm* page, QWidget* /*parent*/)
    : Tsy_ConversionPageGui(page, "Filter DCM Input Clock"), page_(page)
{
}

Tsy_Pll2DcmGui::~Tsy_Pll2DcmGui() = default;

QWidget* Tsy_Pll2DcmGui::buildPageWidget()
{
    form_ = new Tsy_Pll2DcmUI_Imp();
    setPageWidget(form_);
    connectClockCombo(form_->comboClk);
    return form_;
}

Tsy_Pll2DcmUI_Imp* Tsy_Pll2DcmGui::form() const
{
    // This call is made for its side effect: it builds the form through buildPageWidget on first
    // use, so form_ is set before it is returned.
    pageWidget();
    return form_;
}

QComboBox* Tsy_Pll2DcmGui::clockCombo() const
{
    return form()->comboClk;
}

void Tsy_Pll2DcmGui::showPicture()
{
    form()->showPicture(ToQString(Tsy_Pll2Dcm::PictureName()), ToQString(page_->CaptionName()));
}
