/*
 * Creates the Clock Switching controller and moves the two DCMs' clock choices between their combo
 * boxes and the page. fillForm loads both boxes from the same list and redraws the pictures. A
 * pick the user makes writes that DCM's clock to the page at once and redraws, while widgetsToData
 * copies both boxes to the page.
 */
#include "pages/apps/Tsy_ClockSwitchingDlgGui.h"

#include "gui/Gq_FormText.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_ClockSwitchingDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_ClockSwitchingDlgGui>(this, parent);
}

// The parent argument is not used.
Tsy_ClockSwitchingDlgGui::Tsy_ClockSwitchingDlgGui(Tsy_ClockSwitchingDlg* page, QWidget* /*parent*/)
    : Tsy_AppPageGuiOf(page, "Clock Switching With Two DCMs", Tsy_HelpTopic::ClockSwitching)
{
}

void Tsy_ClockSwitchingDlgGui::setUpForm()
{
    form_->GroupBoxInst1->setTitle(ToQString(page_->GetGroupTitle(1)));
    form_->GroupBoxInst2->setTitle(ToQString(page_->GetGroupTitle(2)));
    // The label names the multiplexer that MuxType reports for the family.
    form_->textLabel7->setText(
        QString("When select of %1 is one, the output clock will be coming out of INST2.").arg(ToQString(page_->MuxType())));
    // textActivated fires on the user's pick, not on selections that the code makes while filling.
    connect(form_->ComboBoxDCM1, &QComboBox::textActivated, this, &Tsy_ClockSwitchingDlgGui::OnComboDCM1);
    connect(form_->ComboBoxDCM2, &QComboBox::textActivated, this, &Tsy_ClockSwitchingDlgGui::OnComboDCM2);
}

void Tsy_ClockSwitchingDlgGui::widgetsToData()
{
    page_->SetClock(1, FromQString(form_->ComboBoxDCM1->currentText()));
    page_->SetClock(2, FromQString(form_->ComboBoxDCM2->currentText()));
}

void Tsy_ClockSwitchingDlgGui::fillForm()
{
    const Tsy_StrArray clocks = page_->GetClockList();
    Gq::FillComboBox(form_->ComboBoxDCM1, clocks);
    Gq::FillComboBox(form_->ComboBoxDCM2, clocks);
    // A choice the list lacks leaves whatever SelectComboText leaves; its result is not checked.
    Gq::SelectComboText(form_->ComboBoxDCM1, page_->GetClock(1));
    Gq::SelectComboText(form_->ComboBoxDCM2, page_->GetClock(2));
    showPictures();
}

void Tsy_ClockSwitchingDlgGui::showPictures()
{
    form_->showPictures(pictureOrDefault(page_->DcmPicture(1), "clkswitchDcm1Clk0"),
                        pictureOrDefault(page_->DcmPicture(2), "clkswitchDcm2Clk0"),
                        pictureOrDefault(page_->MuxPicture(), "clkswitchBufgmux"));
}

// Only the picture follows the clock; the lists stay as they are.
void Tsy_ClockSwitchingDlgGui::clockChosen(int inst, const QString& text)
{
    // Changes made while the form is being filled are not written back as choices.
    if (filling())
        return;
    page_->SetClock(inst, FromQString(text));
    showPictures();
}
