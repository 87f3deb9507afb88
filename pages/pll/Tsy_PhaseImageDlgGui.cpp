/*
 * Modal dialog that shows a phase example picture from the wizard's image manager. The opener's
 * controller gives it the page, and through it the wizard, the picture and the help topic. OK
 * accepts the dialog, and More Info opens the phase example help through that page. The picture is
 * fetched in the constructor and again each time the dialog is shown, so it is set whenever the
 * dialog is on screen.
 */
#include "pages/pll/Tsy_PhaseImageDlgGui.h"

#include "Tsy_PhaseImageDlgUI.h"
#include "gui/Gq_ImageManager.h"
#include "pages/pll/Tsy_PLLOCS.h"
#include "pages/pll/Tsy_PLLOCSGui.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QPushButton>
#include <QVBoxLayout>

Tsy_PhaseImageDlgGui::Tsy_PhaseImageDlgGui(Tsy_PLLOCSGui* opener, QWidget* parent)
    : Gq_Dialog(parent), opener_(opener)
{
    setObjectName("Tsy_PhaseImageDlgGui");
    setWindowTitle("Corvane Pendra - Phase Example");
    setMinimumSize(540, 550);
    setModal(true);
    // The form is parented to the dialog and fills it through a margin-less layout.
    form_ = new Tsy_PhaseImageDlgUI_Imp(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    connect(form_->PushButtonOk, &QPushButton::clicked, this, &Tsy_PhaseImageDlgGui::onOk);
    connect(form_->PushButtonMoreInfo, &QPushButton::clicked, this, &Tsy_PhaseImageDlgGui::onMoreInfo);
    fetchPicture();
}

void Tsy_PhaseImageDlgGui::onOk()
{
    accept();
}

void Tsy_PhaseImageDlgGui::onMoreInfo()
{
    if (opener_ && opener_->page())
        opener_->page()->InvokeMoreInfo(Tsy_HelpTopic::PhaseExample);
}

void Tsy_PhaseImageDlgGui::showEvent(QShowEvent* event)
{
    fetchPicture();
    Gq_Dialog::showEvent(event);
}

// Without the wizard's registry, or without the picture in it, the area
// stays empty and the dialog works all the same.
void Tsy_PhaseImageDlgGui::fetchPicture()
{
    Tsy_DCMwiz* wizard = opener_ && opener_->page() ? opener_->page()->GetDCMWiz() : nullptr;
    Gq_ImageManager* images = wizard ? wizard->GetImPtr() : nullptr;
    form_->setPicture(images ? images->getImage("waveform") : QImage());
}
