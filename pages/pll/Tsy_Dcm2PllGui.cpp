/*
 * Builds and feeds the form of the DCM-to-PLL conversion page. Tsy_Dcm2Pll makes this controller.
 * buildPageWidget creates the form, makes it the page widget and hands its clock combo box to the
 * base class. showPicture passes the page's picture name and captions to the form.
 */
#include "pages/pll/Tsy_Dcm2PllGui.h"

#include "Tsy_Dcm2PllUI.h"
#include "gui/Gq_FormText.h"
#include "pages/pll/Tsy_Dcm2Pll.h"

using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_Dcm2Pll::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_Dcm2PllGui>(this, parent);
}

Tsy_Dcm2PllGui::Tsy_Dcm2PllGui(Tsy_Dcm2Pll* page, QWidget* /*parent*/)
    : Tsy_ConversionPageGui(page, "Filter DCM Output Clock"), page_(page)
{
}

Tsy_Dcm2PllGui::~Tsy_Dcm2PllGui() = default;

QWidget* Tsy_Dcm2PllGui::buildPageWidget()
{
    form_ = new Tsy_Dcm2PllUI_Imp();
    setPageWidget(form_);
    connectClockCombo(form_->comboClk);
    return form_;
}

Tsy_Dcm2PllUI_Imp* Tsy_Dcm2PllGui::form() const
{
    // The result of pageWidget() is dropped. The call comes first so that the form is in place on
    // first use before form_ is read.
    pageWidget();
    return form_;
}

QComboBox* Tsy_Dcm2PllGui::clockCombo() const
{
    return form()->comboClk;
}

void Tsy_Dcm2PllGui::showPicture()
{
    QStringList captions;
    for (const StringBase& name : page_->CaptionNames())
        captions << ToQString(name);
    form()->showPicture(ToQString(page_->PictureName()), captions);
}
