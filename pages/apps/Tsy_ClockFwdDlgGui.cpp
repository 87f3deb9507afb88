/*
 * Controller for the Clock Forwarding page. layOut shows only the widgets of the page's mode.
 * fillForm fills both combos, the radio groups and the ODDR options, and then draws the pictures.
 * widgetsToData reads back only the widgets of the current mode. setUpForm connects the DDR
 * choices, the CLKFX button and the clock combo to the controller's slots.
 */
#include "pages/apps/Tsy_ClockFwdDlgGui.h"

#include "gui/Gq_FormText.h"
#include "pages/apps/Tsy_AppPage.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;
using Page = Tsy_ClockFwdDlg;

// The returned unique_ptr gives the controller to the caller.
std::unique_ptr<Gq_WizardPage> Tsy_ClockFwdDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_ClockFwdDlgGui>(this, parent);
}

Tsy_ClockFwdDlgGui::Tsy_ClockFwdDlgGui(Tsy_ClockFwdDlg* page, QWidget* /*parent*/)
    : Tsy_AppPageGuiOf(page, "Clock Forwarding / Board Deskew", Tsy_HelpTopic::ClockForwarding)
{
}

void Tsy_ClockFwdDlgGui::setUpForm()
{
    connectDdrChoices(form_);
    connect(form_->RadioButtonCLKFX, &QAbstractButton::clicked, this, &Tsy_ClockFwdDlgGui::OnRadioDCM1clkfx);
    connect(form_->ComboBoxClk, &QComboBox::textActivated, this, &Tsy_ClockFwdDlgGui::OnComboClk);
}

// The form of the other mode is never read.
void Tsy_ClockFwdDlgGui::widgetsToData()
{
    auto* f = form_;
    if (page_->IsOddrMode()) {
        // The ODDR options are applied after the clock; SetOddr also sets the page's flip-flop
        // name.
        page_->SetForwardedClock(FromQString(f->ComboBoxClk->currentText()));
        page_->SetOddr(readOddr<Page::OddrOptions>(f));
        return;
    }
    // CLK2X is tested first, then CLKFX; with neither checked, C0 is CLK0.
    page_->SetC0(f->RadioButtonCLK2X->isChecked() ? Page::C0CLK2X
                 : f->RadioButtonCLKFX->isChecked() ? Page::C0CLKFX
                                                     : Page::C0CLK0);
    page_->SetC1(f->RadioButtonInversion->isChecked() ? Page::C1Inversion : Page::C1Partner);
    // An empty combo leaves the flip-flop unchanged. SetFlipFlop runs after SetC1, so "None"
    // overrides the user's C1 choice.
    if (f->ComboBoxDDR->count() > 0)
        page_->SetFlipFlop(FromQString(f->ComboBoxDDR->currentText()));
}

void Tsy_ClockFwdDlgGui::layOut()
{
    auto* f = form_;
    const bool oddr = page_->IsOddrMode();
    f->TextLabelClk->setVisible(oddr);
    f->ComboBoxClk->setVisible(oddr);
    f->CheckBoxODDR->setVisible(oddr);
    f->GroupBoxOddr->setVisible(oddr);
    f->TextLabelDDR->setVisible(!oddr);
    f->ComboBoxDDR->setVisible(!oddr);
    f->GroupBoxC0->setVisible(!oddr);
    f->GroupBoxC1->setVisible(!oddr);
    // The button stays visible but is disabled for families that cannot use CLK2X as C0.
    f->RadioButtonCLK2X->setEnabled(page_->IsC0Allowed(Page::C0CLK2X));
}

void Tsy_ClockFwdDlgGui::fillForm()
{
    auto* f = form_;
    // The layout is set first, so the widgets are shown or hidden before they are filled.
    layOut();
    // Both combos are filled in either mode, so they are ready when the mode changes.
    Gq::FillComboBox(f->ComboBoxDDR, page_->GetFlipFlopList());
    Gq::SelectComboText(f->ComboBoxDDR, page_->GetFlipFlop());
    Gq::FillComboBox(f->ComboBoxClk, page_->GetClockList());
    Gq::SelectComboText(f->ComboBoxClk, page_->GetForwardedClock());
    f->RadioButtonCLK0->setChecked(page_->GetC0() == Page::C0CLK0);
    f->RadioButtonCLK2X->setChecked(page_->GetC0() == Page::C0CLK2X);
    f->RadioButtonCLKFX->setChecked(page_->GetC0() == Page::C0CLKFX);
    f->GroupBoxC0->setTitle(ToQString(page_->GetC0GroupTitle()));
    // The partner button's label follows the current C0.
    f->RadioButtonCLK180->setText(ToQString(Tsy_AppPage::PartnerOf(Tsy_ClockFwdDlg::C0Name(page_->GetC0()))));
    f->RadioButtonCLK180->setChecked(page_->GetC1() == Page::C1Partner);
    f->RadioButtonInversion->setChecked(page_->GetC1() == Page::C1Inversion);
    // Without a flip-flop there is no second clock, so the C1 group is disabled.
    f->GroupBoxC1->setEnabled(!page_->IsNone());

    showOddr(f, page_->GetOddr());
    // The ODDR options can be edited only while the ODDR register is in use.
    f->GroupBoxOddr->setEnabled(page_->GetOddr().use);
    showPictures();
}

void Tsy_ClockFwdDlgGui::showPictures()
{
    form_->showPictures(pictureOrDefault(page_->DcmPicture(), "clkfwdDcmClk0Inv"),
                        pictureOrDefault(page_->RegisterPicture(), "ofddrcpeInvert"));
}
