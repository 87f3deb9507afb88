/*
 * Controller for the Cascading page. fillForm fills the combo from the page's clock list, selects
 * the current clock and draws the two pictures. OnComboClk updates the page's clock and the
 * picture as soon as the user picks a clock. widgetsToData reads the combo text again at the end.
 */
#include "pages/apps/Tsy_CascadingDlgGui.h"

#include "gui/Gq_FormText.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;

std::unique_ptr<Gq_WizardPage> Tsy_CascadingDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_CascadingDlgGui>(this, parent);
}

Tsy_CascadingDlgGui::Tsy_CascadingDlgGui(Tsy_CascadingDlg* page, QWidget* /*parent*/)
    : Tsy_AppPageGuiOf(page, "Cascading", Tsy_HelpTopic::Cascading)
{
}

void Tsy_CascadingDlgGui::setUpForm()
{
    form_->GroupBoxInst1->setTitle(ToQString(page_->GetGroupTitle(1)));
    form_->GroupBoxInst2->setTitle(ToQString(page_->GetGroupTitle(2)));
    form_->TextLabelInst1Note->setText(ToQString(page_->GetInst1Note()));
    // textActivated fires only for a user's choice, not when the code changes the combo.
    connect(form_->ComboBoxClk, &QComboBox::textActivated, this, &Tsy_CascadingDlgGui::OnComboClk);
}

void Tsy_CascadingDlgGui::widgetsToData()
{
    page_->SetClock(FromQString(form_->ComboBoxClk->currentText()));
}

void Tsy_CascadingDlgGui::fillForm()
{
    Gq::FillComboBox(form_->ComboBoxClk, page_->GetClockList());
    Gq::SelectComboText(form_->ComboBoxClk, page_->GetClock());
    showPictures();
}

void Tsy_CascadingDlgGui::showPictures()
{
    form_->showPictures(pictureOrDefault(page_->Dcm1Picture(), "cascadeDcm1Clk0"),
                        pictureOrDefault(Tsy_CascadingDlg::Dcm2Picture(), "cascadeDcm2"));
}

// Only the picture follows the clock; the list stays as it is.
void Tsy_CascadingDlgGui::OnComboClk(const QString& text)
{
    // Selections made while the form is being filled are ignored.
    if (filling())
        return;
    const StringBase clock = FromQString(text);
    // Picking the same clock again, in any case, skips the redraw.
    if (clock.EqualsNoCase(page_->GetClock()))
        return;
    page_->SetClock(clock);
    showPictures();
}
