/*
 * Controller for the Board Deskew page. fillForm copies the page's choices into the form,
 * widgetsToData reads them back, and showPictures draws three pictures from names the page
 * supplies. The page's IsOddrVariant picks the layout: either the ODDR options, or the DDR
 * flip-flop combo with its C0 and C1 groups. The DCM 2 feedback is shown in both layouts.
 * settleChoice keeps the page's second phase consistent with a "None" flip-flop, just as fillForm
 * disables the C1 group for it.
 */
#include "pages/apps/Tsy_BoardDeskewDlgGui.h"

#include "gui/Gq_FormText.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;
using Page = Tsy_BoardDeskewDlg;

// The returned unique_ptr gives the controller to the caller; the controller keeps only the page
// pointer.
std::unique_ptr<Gq_WizardPage> Tsy_BoardDeskewDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_BoardDeskewDlgGui>(this, parent);
}

// The parent widget is not used; the base class gets the page, the window title and the help
// topic.
Tsy_BoardDeskewDlgGui::Tsy_BoardDeskewDlgGui(Tsy_BoardDeskewDlg* page, QWidget* /*parent*/)
    : Tsy_AppPageGuiOf(page, "Board Deskew With An Internal Deskew", Tsy_HelpTopic::BoardDeskew)
{
}

void Tsy_BoardDeskewDlgGui::setUpForm()
{
    form_->GroupBoxInst1->setTitle(ToQString(page_->GetGroupTitle(1)));
    form_->GroupBoxInst2->setTitle(ToQString(page_->GetGroupTitle(2)));
    connectDdrChoices(form_);
    // Both feedback buttons go to slots that only call choiceChanged; the checked button is read
    // later, in widgetsToData.
    connect(form_->RadioButton1X, &QAbstractButton::clicked, this, &Tsy_BoardDeskewDlgGui::OnRadioDCM2clk0);
    connect(form_->RadioButton2X, &QAbstractButton::clicked, this, &Tsy_BoardDeskewDlgGui::OnRadioDCM2clk2x);
}

void Tsy_BoardDeskewDlgGui::widgetsToData()
{
    auto* f = form_;
    // Only the visible layout is read, so in the ODDR variant the flip-flop, clock and phase keep
    // the values they had.
    if (page_->IsOddrVariant()) {
        page_->SetOddr(readOddr<Page::OddrOptions>(f));
    } else {
        page_->SetFlipFlop(FromQString(f->ComboBoxDDR->currentText()));
        page_->SetClock(f->RadioButtonCLK2X->isChecked() ? Page::ClockCLK2X : Page::ClockCLK0);
        page_->SetSecondPhase(f->RadioButtonInversion->isChecked() ? Page::PhaseInversion : Page::PhasePartner);
    }
    // Feedback is read in both variants; an unchecked 2X button means 1X.
    page_->SetFeedback(f->RadioButton2X->isChecked() ? Page::Feedback2X : Page::Feedback1X);
}

void Tsy_BoardDeskewDlgGui::fillForm()
{
    auto* f = form_;
    const bool oddr = page_->IsOddrVariant();
    // The test uses the page's stored flip-flop, not the combo text, so it matches the form only
    // after widgetsToData has run.
    const bool none = page_->GetFlipFlop().EqualsNoCase("NONE");
    f->CheckBoxODDR->setVisible(oddr);
    f->WidgetOddrOptions->setVisible(oddr);
    f->TextLabelDDR->setVisible(!oddr);
    f->ComboBoxDDR->setVisible(!oddr);
    f->GroupBoxC0->setVisible(!oddr);
    f->GroupBoxC1->setVisible(!oddr);
    f->TextLabelInst1Fb->setVisible(oddr);

    Gq::FillComboBox(f->ComboBoxDDR, page_->GetFlipFlopList());
    Gq::SelectComboText(f->ComboBoxDDR, page_->GetFlipFlop());
    f->RadioButtonCLK0->setChecked(page_->GetClock() == Page::ClockCLK0);
    f->RadioButtonCLK2X->setChecked(page_->GetClock() == Page::ClockCLK2X);
    // When 2X is not allowed the button is disabled, but it can still show as checked if the page
    // holds CLK2X.
    f->RadioButtonCLK2X->setEnabled(page_->Is2XAllowed());
    f->RadioButtonCLK180->setText(ToQString(page_->GetPartnerName()));
    f->RadioButtonCLK180->setChecked(page_->GetSecondPhase() == Page::PhasePartner);
    f->RadioButtonInversion->setChecked(page_->GetSecondPhase() == Page::PhaseInversion);
    // Without a flip-flop there is no second clock to choose.
    f->GroupBoxC1->setEnabled(!none);

    showOddr(f, page_->GetOddr());
    f->WidgetOddrOptions->setEnabled(page_->GetOddr().use);

    f->RadioButton1X->setChecked(page_->GetFeedback() == Page::Feedback1X);
    f->RadioButton2X->setChecked(page_->GetFeedback() == Page::Feedback2X);
    f->RadioButton2X->setEnabled(page_->Is2XAllowed());
    f->TextLabelInst2Note->setText(ToQString(page_->GetInst2Note()));
    // An empty note hides the label instead of leaving a blank line.
    f->TextLabelInst2Note->setVisible(!page_->GetInst2Note().IsEmpty());
    showPictures();
}

void Tsy_BoardDeskewDlgGui::showPictures()
{
    // Each name the page gives is paired with a fallback name for pictureOrDefault.
    form_->showPictures(pictureOrDefault(page_->Dcm1Picture(), "bddskDcm1Clk0Inv"),
                        pictureOrDefault(page_->FlipFlopPicture(), "ofddrcpeInvert"),
                        pictureOrDefault(page_->Dcm2Picture(), "bddskDcm2Clk2x"));
}

// "None" has no second clock: the form shows local inversion.
void Tsy_BoardDeskewDlgGui::settleChoice()
{
    // The ODDR variant has no second phase, so it is left alone; without a flip-flop, inversion is
    // the only choice the form can show.
    if (!page_->IsOddrVariant() && page_->GetFlipFlop().EqualsNoCase("NONE"))
        page_->SetSecondPhase(Page::PhaseInversion);
}
