#include "pages/apps/Tsy_BoardDeskewDlgGui.h"

#include "Tsy_BoardDeskewDlgUI.h"
#include "gui/Gq_FormText.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_BoardDeskewDlg.h"
#include "wizard/Tsy_HelpTopics.h"

using Gq::FromQString;
using Gq::ToQString;
using Page = Tsy_BoardDeskewDlg;

std::unique_ptr<Gq_WizardPage> Tsy_BoardDeskewDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_BoardDeskewDlgGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_BoardDeskewDlgGui::Tsy_BoardDeskewDlgGui(Tsy_BoardDeskewDlg* page, QWidget* /*parent*/) : page_(page)
{
    setPageName("Board Deskew With An Internal Deskew");
}

Tsy_BoardDeskewDlgUI_Imp* Tsy_BoardDeskewDlgGui::form() const
{
    pageWidget();
    return form_;
}

QWidget* Tsy_BoardDeskewDlgGui::buildPageWidget()
{
    form_ = new Tsy_BoardDeskewDlgUI_Imp();
    setPageWidget(form_);
    form_->GroupBoxInst1->setTitle(ToQString(page_->GetGroupTitle(1)));
    form_->GroupBoxInst2->setTitle(ToQString(page_->GetGroupTitle(2)));
    connectForm();
    return form_;
}

Tsy_BoardDeskewDlgGui::~Tsy_BoardDeskewDlgGui() = default;

void Tsy_BoardDeskewDlgGui::connectForm()
{
    auto* f = form_;
    auto click = [this](QAbstractButton* b, void (Tsy_BoardDeskewDlgGui::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    click(f->RadioButtonCLK0, &Tsy_BoardDeskewDlgGui::OnRadioDCM1clk0);
    click(f->RadioButtonCLK2X, &Tsy_BoardDeskewDlgGui::OnRadioDCM1clk2x);
    click(f->RadioButtonCLK180, &Tsy_BoardDeskewDlgGui::OnRadioDCM1clk180);
    click(f->RadioButtonInversion, &Tsy_BoardDeskewDlgGui::OnRadioDCM1inversion);
    click(f->RadioButton1X, &Tsy_BoardDeskewDlgGui::OnRadioDCM2clk0);
    click(f->RadioButton2X, &Tsy_BoardDeskewDlgGui::OnRadioDCM2clk2x);
    click(f->RadioButtonInit0, &Tsy_BoardDeskewDlgGui::OnRadioDDRinit0);
    click(f->RadioButtonInit1, &Tsy_BoardDeskewDlgGui::OnRadioDDRinit1);
    click(f->RadioButtonOppositeEdge, &Tsy_BoardDeskewDlgGui::OnRadioDDRoppositeEdge);
    click(f->RadioButtonSameEdge, &Tsy_BoardDeskewDlgGui::OnRadioDDRsameEdge);
    click(f->RadioButtonAsync, &Tsy_BoardDeskewDlgGui::OnRadioDDRasyncReset);
    click(f->RadioButtonSync, &Tsy_BoardDeskewDlgGui::OnRadioDDRsyncReset);
    click(f->CheckBoxODDR, &Tsy_BoardDeskewDlgGui::OnCheckODDR);
    connect(f->ComboBoxDDR, &QComboBox::textActivated, this, &Tsy_BoardDeskewDlgGui::OnComboDDR);
}

void Tsy_BoardDeskewDlgGui::onActive()
{
    Tsy_AppPageGui::ShowButtons(this);
    page_->LoadFromBlock();
    dataToWidgets();
}

void Tsy_BoardDeskewDlgGui::widgetsToData()
{
    auto* f = form_;
    if (page_->IsOddrVariant()) {
        Page::OddrOptions o;
        o.use = f->CheckBoxODDR->isChecked();
        o.init1 = f->RadioButtonInit1->isChecked();
        o.sameEdge = f->RadioButtonSameEdge->isChecked();
        o.syncReset = f->RadioButtonSync->isChecked();
        page_->SetOddr(o);
    } else {
        page_->SetFlipFlop(FromQString(f->ComboBoxDDR->currentText()));
        page_->SetClock(f->RadioButtonCLK2X->isChecked() ? Page::ClockCLK2X : Page::ClockCLK0);
        page_->SetSecondPhase(f->RadioButtonInversion->isChecked() ? Page::PhaseInversion : Page::PhasePartner);
    }
    page_->SetFeedback(f->RadioButton2X->isChecked() ? Page::Feedback2X : Page::Feedback1X);
}

void Tsy_BoardDeskewDlgGui::dataToWidgets()
{
    writing_ = true;
    auto* f = form_;
    const bool oddr = page_->IsOddrVariant();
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
    f->RadioButtonCLK2X->setEnabled(page_->Is2XAllowed());
    f->RadioButtonCLK180->setText(ToQString(page_->GetPartnerName()));
    f->RadioButtonCLK180->setChecked(page_->GetSecondPhase() == Page::PhasePartner);
    f->RadioButtonInversion->setChecked(page_->GetSecondPhase() == Page::PhaseInversion);
    // Without a flip-flop there is no second clock to choose.
    f->GroupBoxC1->setEnabled(!none);

    const Page::OddrOptions& o = page_->GetOddr();
    f->CheckBoxODDR->setChecked(o.use);
    f->RadioButtonInit0->setChecked(!o.init1);
    f->RadioButtonInit1->setChecked(o.init1);
    f->RadioButtonOppositeEdge->setChecked(!o.sameEdge);
    f->RadioButtonSameEdge->setChecked(o.sameEdge);
    f->RadioButtonAsync->setChecked(!o.syncReset);
    f->RadioButtonSync->setChecked(o.syncReset);
    f->WidgetOddrOptions->setEnabled(o.use);

    f->RadioButton1X->setChecked(page_->GetFeedback() == Page::Feedback1X);
    f->RadioButton2X->setChecked(page_->GetFeedback() == Page::Feedback2X);
    f->RadioButton2X->setEnabled(page_->Is2XAllowed());
    f->TextLabelInst2Note->setText(ToQString(page_->GetInst2Note()));
    f->TextLabelInst2Note->setVisible(!page_->GetInst2Note().IsEmpty());
    showPictures();
    writing_ = false;
}

void Tsy_BoardDeskewDlgGui::showPictures()
{
    using Tsy_AppPageGui::PictureOrDefault;
    form_->showPictures(PictureOrDefault(*page_, page_->Dcm1Picture(), "bddskDcm1Clk0Inv"),
                        PictureOrDefault(*page_, page_->FlipFlopPicture(), "ofddrcpeInvert"),
                        PictureOrDefault(*page_, page_->Dcm2Picture(), "bddskDcm2Clk2x"));
}

void Tsy_BoardDeskewDlgGui::changed()
{
    if (writing_)
        return;
    widgetsToData();
    // "None" has no second clock: the form shows local inversion.
    if (!page_->IsOddrVariant() && page_->GetFlipFlop().EqualsNoCase("NONE"))
        page_->SetSecondPhase(Page::PhaseInversion);
    dataToWidgets();
}

bool Tsy_BoardDeskewDlgGui::onNext()
{
    widgetsToData();
    bool ok = page_->StoreToBlock();
    dataToWidgets();
    return ok;
}

bool Tsy_BoardDeskewDlgGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_BoardDeskewDlgGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::BoardDeskew);
}
