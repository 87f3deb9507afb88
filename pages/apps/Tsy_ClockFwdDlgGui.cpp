#include "pages/apps/Tsy_ClockFwdDlgGui.h"

#include "Tsy_ClockFwdDlgUI.h"
#include "gui/Gq_FormText.h"
#include "pages/apps/Tsy_AppPage.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_ClockFwdDlg.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;
using Page = Tsy_ClockFwdDlg;

std::unique_ptr<Gq_WizardPage> Tsy_ClockFwdDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_ClockFwdDlgGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_ClockFwdDlgGui::Tsy_ClockFwdDlgGui(Tsy_ClockFwdDlg* page, QWidget* /*parent*/) : page_(page)
{
    setPageName("Clock Forwarding / Board Deskew");
}

Tsy_ClockFwdDlgUI_Imp* Tsy_ClockFwdDlgGui::form() const
{
    pageWidget();
    return form_;
}

QWidget* Tsy_ClockFwdDlgGui::buildPageWidget()
{
    form_ = new Tsy_ClockFwdDlgUI_Imp();
    setPageWidget(form_);
    connectForm();
    return form_;
}

Tsy_ClockFwdDlgGui::~Tsy_ClockFwdDlgGui() = default;

void Tsy_ClockFwdDlgGui::connectForm()
{
    auto* f = form_;
    auto click = [this](QAbstractButton* b, void (Tsy_ClockFwdDlgGui::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    click(f->RadioButtonCLK0, &Tsy_ClockFwdDlgGui::OnRadioDCM1clk0);
    click(f->RadioButtonCLK2X, &Tsy_ClockFwdDlgGui::OnRadioDCM1clk2x);
    click(f->RadioButtonCLKFX, &Tsy_ClockFwdDlgGui::OnRadioDCM1clkfx);
    click(f->RadioButtonCLK180, &Tsy_ClockFwdDlgGui::OnRadioDCM1clk180);
    click(f->RadioButtonInversion, &Tsy_ClockFwdDlgGui::OnRadioDCM1inversion);
    click(f->CheckBoxODDR, &Tsy_ClockFwdDlgGui::OnCheckODDR);
    click(f->RadioButtonInit0, &Tsy_ClockFwdDlgGui::OnRadioDDRinit0);
    click(f->RadioButtonInit1, &Tsy_ClockFwdDlgGui::OnRadioDDRinit1);
    click(f->RadioButtonOppositeEdge, &Tsy_ClockFwdDlgGui::OnRadioDDRoppositeEdge);
    click(f->RadioButtonSameEdge, &Tsy_ClockFwdDlgGui::OnRadioDDRsameEdge);
    click(f->RadioButtonAsync, &Tsy_ClockFwdDlgGui::OnRadioDDRasyncReset);
    click(f->RadioButtonSync, &Tsy_ClockFwdDlgGui::OnRadioDDRsyncReset);
    connect(f->ComboBoxClk, &QComboBox::textActivated, this, &Tsy_ClockFwdDlgGui::OnComboClk);
    connect(f->ComboBoxDDR, &QComboBox::textActivated, this, &Tsy_ClockFwdDlgGui::OnComboDDR);
}

void Tsy_ClockFwdDlgGui::onActive()
{
    Tsy_AppPageGui::ShowButtons(this);
    page_->LoadFromBlock();
    dataToWidgets();
}

// The form of the other mode is never read.
void Tsy_ClockFwdDlgGui::widgetsToData()
{
    auto* f = form_;
    if (page_->IsOddrMode()) {
        page_->SetForwardedClock(FromQString(f->ComboBoxClk->currentText()));
        Page::OddrOptions o;
        o.use = f->CheckBoxODDR->isChecked();
        o.init1 = f->RadioButtonInit1->isChecked();
        o.sameEdge = f->RadioButtonSameEdge->isChecked();
        o.syncReset = f->RadioButtonSync->isChecked();
        page_->SetOddr(o);
        return;
    }
    page_->SetC0(f->RadioButtonCLK2X->isChecked() ? Page::C0CLK2X
                 : f->RadioButtonCLKFX->isChecked() ? Page::C0CLKFX
                                                     : Page::C0CLK0);
    page_->SetC1(f->RadioButtonInversion->isChecked() ? Page::C1Inversion : Page::C1Partner);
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
    f->RadioButtonCLK2X->setEnabled(page_->IsC0Allowed(Page::C0CLK2X));
}

void Tsy_ClockFwdDlgGui::dataToWidgets()
{
    writing_ = true;
    auto* f = form_;
    layOut();
    Gq::FillComboBox(f->ComboBoxDDR, page_->GetFlipFlopList());
    Gq::SelectComboText(f->ComboBoxDDR, page_->GetFlipFlop());
    Gq::FillComboBox(f->ComboBoxClk, page_->GetClockList());
    Gq::SelectComboText(f->ComboBoxClk, page_->GetForwardedClock());
    f->RadioButtonCLK0->setChecked(page_->GetC0() == Page::C0CLK0);
    f->RadioButtonCLK2X->setChecked(page_->GetC0() == Page::C0CLK2X);
    f->RadioButtonCLKFX->setChecked(page_->GetC0() == Page::C0CLKFX);
    f->GroupBoxC0->setTitle(ToQString(page_->GetC0GroupTitle()));
    f->RadioButtonCLK180->setText(ToQString(Tsy_AppPage::PartnerOf(Tsy_ClockFwdDlg::C0Name(page_->GetC0()))));
    f->RadioButtonCLK180->setChecked(page_->GetC1() == Page::C1Partner);
    f->RadioButtonInversion->setChecked(page_->GetC1() == Page::C1Inversion);
    f->GroupBoxC1->setEnabled(!page_->IsNone());

    const Page::OddrOptions& o = page_->GetOddr();
    f->CheckBoxODDR->setChecked(o.use);
    f->RadioButtonInit0->setChecked(!o.init1);
    f->RadioButtonInit1->setChecked(o.init1);
    f->RadioButtonOppositeEdge->setChecked(!o.sameEdge);
    f->RadioButtonSameEdge->setChecked(o.sameEdge);
    f->RadioButtonAsync->setChecked(!o.syncReset);
    f->RadioButtonSync->setChecked(o.syncReset);
    f->GroupBoxOddr->setEnabled(o.use);
    showPictures();
    writing_ = false;
}

void Tsy_ClockFwdDlgGui::showPictures()
{
    using Tsy_AppPageGui::PictureOrDefault;
    form_->showPictures(PictureOrDefault(*page_, page_->DcmPicture(), "clkfwdDcmClk0Inv"),
                        PictureOrDefault(*page_, page_->RegisterPicture(), "ofddrcpeInvert"));
}

void Tsy_ClockFwdDlgGui::changed()
{
    if (writing_)
        return;
    widgetsToData();
    dataToWidgets();
}

bool Tsy_ClockFwdDlgGui::onNext()
{
    widgetsToData();
    bool ok = page_->StoreToBlock();
    dataToWidgets();
    return ok;
}

bool Tsy_ClockFwdDlgGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_ClockFwdDlgGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::ClockForwarding);
}
