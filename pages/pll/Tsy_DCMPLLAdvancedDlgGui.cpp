/*
 * Modal dialog that edits the PLL page's compensation mode, reconfiguration-pin flag and CLKOUTDCM
 * flag. Fill copies the page's settings into the controls and disables the two controls the
 * conversion wizards fix. onOk writes the controls back into those same settings and accepts;
 * Cancel rejects and leaves the settings untouched. Each handler reaches the page through the
 * setup controller and skips the page work when either one is missing.
 */
#include "pages/pll/Tsy_DCMPLLAdvancedDlgGui.h"

#include "gui/Gq_FormText.h"
#include "pages/pll/Tsy_DCMPLLGS.h"
#include "pages/pll/Tsy_DCMPLLGSGui.h"
#include "wizard/Tsy_HelpTopics.h"

Tsy_DCMPLLAdvancedDlgGui::Tsy_DCMPLLAdvancedDlgGui(Tsy_DCMPLLGSGui* setup, QWidget* parent)
    : Tsy_DCMPLLAdvancedDialogBase(parent), setup_(setup)
{
    setObjectName("Tsy_DCMPLLAdvancedDlgGui");
    setWindowTitle("Corvane Pendra - Advanced");
    setModal(true);
    connect(PushButtonOk, &QPushButton::clicked, this, &Tsy_DCMPLLAdvancedDlgGui::onOk);
    connect(PushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(PushButtonMoreInfo, &QPushButton::clicked, this, &Tsy_DCMPLLAdvancedDlgGui::onMoreInfo);
}

Tsy_DCMPLLAdvancedDlgGui::~Tsy_DCMPLLAdvancedDlgGui() = default;

void Tsy_DCMPLLAdvancedDlgGui::Fill()
{
    Tsy_DCMPLLGS* page = setup_ ? setup_->page() : nullptr;
    if (!page)
        return;
    const Tsy_DCMPLLGS::Settings& s = page->GetSettings();
    // Cleared first so a second Fill does not append to an earlier list. When the PLL block is
    // missing the list stays empty, so the stored mode then shows as no choice.
    ComboBoxCompensation->clear();
    if (!page->GetActivePLLBlk(false))
        page->IssueMessage("PLL block not found.", true, false, false);
    else
        Gq::FillComboBox(ComboBoxCompensation, page->CompensationModes());
    // A mode the list does not hold shows as no choice and is kept unless
    // the designer picks one.
    if (!Gq::SelectComboText(ComboBoxCompensation, s.compensation))
        ComboBoxCompensation->setCurrentIndex(-1);
    CheckBoxReconfigPins->setChecked(s.reconfigPins);
    CheckBoxReconfigPins->show();
    // The loop bandwidth is not shown until it can be computed.
    TextLabelBandwidthFreq->setText("Bandwidth Frequency: 1.1 MHz");
    TextLabelBandwidthFreq->hide();
    CheckBoxClkoutDcm->setChecked(s.clkoutDcmEnabled);
    // The conversions fix both.
    const bool conversion = page->IsDcmToPll() || page->IsPllToDcm();
    CheckBoxClkoutDcm->setEnabled(!conversion);
    ComboBoxCompensation->setEnabled(!conversion);
}

void Tsy_DCMPLLAdvancedDlgGui::onOk()
{
    if (Tsy_DCMPLLGS* page = setup_ ? setup_->page() : nullptr) {
        Tsy_DCMPLLGS::Settings& s = page->GetSettings();
        // Index -1 is the no-choice state Fill sets for a mode the list lacks, so in that case the
        // stored mode is left as it was.
        if (ComboBoxCompensation->currentIndex() >= 0)
            s.compensation = Gq::FromQString(ComboBoxCompensation->currentText());
        s.reconfigPins = CheckBoxReconfigPins->isChecked();
        s.clkoutDcmEnabled = CheckBoxClkoutDcm->isChecked();
    }
    accept();
}

void Tsy_DCMPLLAdvancedDlgGui::onMoreInfo()
{
    if (Tsy_DCMPLLGS* page = setup_ ? setup_->page() : nullptr)
        page->InvokeMoreInfo(Tsy_HelpTopic::PllAdvanced);
}
