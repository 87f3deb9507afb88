/*
 * Controller of PLL General Setup: it copies between the page's Settings and Derived values and
 * the form, and reruns the page's rules when a control changes. Most slots follow one pattern:
 * ReadFromGui pulls the whole form into the settings, a page Update method recomputes, and
 * ApplyToGui pushes everything back and redraws the symbol. updating_ is held while the form is
 * written, so the slots those writes trigger return at once. The form is built only when the page
 * is first shown, and the entry points that touch it return early while form_ is null.
 */
#include "pages/pll/Tsy_DCMPLLGSGui.h"

#include "Tsy_DCMPLLGSWidget_Imp.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/pll/Tsy_DCMPLLAdvancedDlgGui.h"
#include "pages/pll/Tsy_DCMPLLGS.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

using Page = Tsy_DCMPLLGS;

// The pin boxes of the form, in the order of the page's pins.
QCheckBox* pinBox(Tsy_DCMPLLGSWidget_Imp* f, int pin)
{
    // The order must match the Pin enum exactly; a swap would tie a box to the wrong pin for both
    // reading and writing.
    QCheckBox* boxes[Page::PinCount] = {
        f->checkBoxRST,        f->CheckBoxCLKOUT0,    f->CheckBoxCLKOUT1,    f->CheckBoxCLKOUT2,
        f->CheckBoxCLKOUT3,    f->CheckBoxCLKOUT4,    f->CheckBoxCLKOUT5,    f->checkBoxLOCKED,
        f->checkBoxDO,         f->CheckBoxCLKOUTDCM0, f->CheckBoxCLKOUTDCM1, f->CheckBoxCLKOUTDCM2,
        f->CheckBoxCLKOUTDCM3, f->CheckBoxCLKOUTDCM4, f->CheckBoxCLKOUTDCM5,
    };
    // Out-of-range pins give null; every caller loops inside 0..PinCount, so none dereferences it.
    return pin >= 0 && pin < Page::PinCount ? boxes[pin] : nullptr;
}

// The controls of one input clock; index 0 is CLKIN1.
struct InputControls {
    QGroupBox* group;
    QLineEdit* text;
    QRadioButton* mhz;
    QRadioButton* ns;
    QCheckBox* buffer;
    QRadioButton* single;
    QRadioButton* differential;
};

// Any input other than 0 gets CLKIN2's controls.
InputControls inputControls(Tsy_DCMPLLGSWidget_Imp* f, int input)
{
    if (input == 0)
        return {f->gbCLKIN1, f->LineEditCLKIN1, f->RadioButtonMhzCLKIN1, f->RadioButtonNsCLKIN1,
                f->cbCLKIN1_IBUFG, f->radioSingle1, f->radioDiff1};
    return {f->gbCLKIN2, f->LineEditCLKIN2, f->RadioButtonMhzCLKIN2, f->RadioButtonNsCLKIN2,
            f->cbCLKIN2_IBUFG, f->radioSingle2, f->radioDiff2};
}

// Shows the value, or no choice when the list does not hold it.
void selectText(QComboBox* combo, const StringBase& value)
{
    // Index -1 clears the display so a missing value is not shown as some other entry; ReadFromGui
    // then keeps the stored value.
    if (!Gq::SelectComboText(combo, value))
        combo->setCurrentIndex(-1);
}

} // namespace

// The page owns the creation of its controller; the parent goes unused because the form is only
// built in buildPageWidget.
std::unique_ptr<Gq_WizardPage> Tsy_DCMPLLGS::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_DCMPLLGSGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_DCMPLLGSGui::Tsy_DCMPLLGSGui(Tsy_DCMPLLGS* page, QWidget* /*parent*/) : page_(page)
{
    setPageName("PLL General Setup");
}

// The window adopts the form when it first shows the page; until then it
// belongs to this controller.
QWidget* Tsy_DCMPLLGSGui::buildPageWidget()
{
    // form_ must be set before init, which reads it to connect the signals.
    auto* form = new Tsy_DCMPLLGSWidget_Imp();
    form_ = form;
    setPageWidget(form);
    init();
    return form;
}

Tsy_DCMPLLGSGui::~Tsy_DCMPLLGSGui() = default;

Tsy_DCMPLLGSWidget_Imp* Tsy_DCMPLLGSGui::form() const
{
    // The result is discarded: the call lets the base build the form when it does not exist yet,
    // so that form_ is set afterwards.
    pageWidget();
    return form_;
}

void Tsy_DCMPLLGSGui::init()
{
    Tsy_DCMPLLGSWidget_Imp* f = form_;
    // textActivated fires only on the designer's choices, so the FillComboBox and selectText calls
    // do not reach these slots.
    connect(f->ComboBoxCLKINSEL, &QComboBox::textActivated, this, &Tsy_DCMPLLGSGui::OnComboBoxCLKINSEL);
    connect(f->ComboBoxFbSource, &QComboBox::textActivated, this, &Tsy_DCMPLLGSGui::OnComboBoxFbSource);
    connect(f->ComboBoxBandwidth, &QComboBox::textActivated, this, &Tsy_DCMPLLGSGui::OnComboBoxBandwidth);
    // The CLKOUTDCM boxes are read when the page reads the form.
    for (int p = Page::PinRST; p <= Page::PinDO; ++p)
        connect(pinBox(f, p), &QCheckBox::toggled, this, &Tsy_DCMPLLGSGui::OnCheckBoxPins);
    // Both buffer boxes reapply the form so that the single-ended and differential buttons follow
    // their box.
    connect(f->cbCLKIN1_IBUFG, &QCheckBox::toggled, this, &Tsy_DCMPLLGSGui::OnCheckBoxCLKIN1buffer);
    connect(f->cbCLKIN2_IBUFG, &QCheckBox::toggled, this, &Tsy_DCMPLLGSGui::OnCheckBoxCLKIN2buffer);
    // A CLKIN1 that follows the DCM is shown again in the unit chosen.
    connect(f->RadioButtonNsCLKIN1, &QRadioButton::toggled, this, [this] {
        // toggled fires both when ns is checked and when it is cleared by a click on MHz, so one
        // connection covers both units. ReadFromGui takes the new unit, DeriveClkin1 rewrites the
        // text in it, and ApplyToGui shows it.
        if (updating_ || !page_->IsClkin1Derived())
            return;
        ReadFromGui();
        page_->DeriveClkin1();
        ApplyToGui();
    });
    // Digits around one dot, as in 100.0 or .5; the validators are parented to their edits and go
    // with them.
    const QRegularExpression number(QString::fromLatin1(R"([0-9]*\.{1}[0-9]*)"));
    for (QLineEdit* edit : {f->LineEditCLKIN1, f->LineEditCLKIN2, f->LineEditRefClkJitter})
        edit->setValidator(new QRegularExpressionValidator(number, edit));
}

// ------------------------------------------------------------ page events

void Tsy_DCMPLLGSGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showAdvanced(true);
        w->enableAdvanced(true);
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->setCaption("Corvane Pendra - PLL General Setup");
    }
    // Activate reloads the block and reruns the rules before the lists are filled, since the
    // feedback list follows the CLKOUTDCM flag just read.
    page_->Activate();
    // Lists come before values: ApplyToGui selects by text and needs the entries in place.
    FillChoiceLists();
    ApplyToGui();
}

void Tsy_DCMPLLGSGui::onCancel() {}

bool Tsy_DCMPLLGSGui::onBack()
{
    // Back discards what the designer changed since the page was shown.
    page_->LoadFromBlock();
    // The form is not rewritten here; the next onActive reloads and applies it again.
    return true;
}

bool Tsy_DCMPLLGSGui::onNext()
{
    // Read first so that StoreToBlock checks what the designer typed; a false return keeps the
    // wizard on this page.
    ReadFromGui();
    return page_->StoreToBlock();
}

void Tsy_DCMPLLGSGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::PllGeneralSetup);
}

void Tsy_DCMPLLGSGui::onAdvanced()
{
    if (!form_)
        return;
    // The form is read before the dialog opens so its edits survive the ApplyToGui below. The old
    // CLKOUTDCM flag lets AdvancedChanged tell whether the output set was switched.
    ReadFromGui();
    const bool clkoutDcmWasEnabled = page_->GetSettings().clkoutDcmEnabled;
    // A stack-based modal dialog; it reaches the page through this controller.
    Tsy_DCMPLLAdvancedDlgGui dialog(this, form_->window());
    dialog.Fill();
    if (dialog.exec() == QDialog::Accepted)
        page_->AdvancedChanged(clkoutDcmWasEnabled);
    // Run whether the dialog was accepted or not, so the feedback list and the form always match
    // the current settings.
    FillFeedbackChoices();
    ApplyToGui();
}

// ------------------------------------------------------------ form <-> page

void Tsy_DCMPLLGSGui::FillChoiceLists()
{
    if (!form_)
        return;
    updating_ = true;
    Gq::FillComboBox(form_->ComboBoxCLKINSEL, page_->InputSelections());
    Gq::FillComboBox(form_->ComboBoxBandwidth, page_->Bandwidths());
    int low = 1, high = Page::kMaxMultiply;
    // A definition with no range leaves the spin box with the range the form gives it.
    if (page_->MultiplyRange(low, high))
        form_->SpinBoxMultiply->setRange(low, high);
    if (page_->DivideRange(low, high))
        form_->SpinBoxDivide->setRange(low, high);
    updating_ = false;
    // Called after updating_ is cleared because it sets and clears the flag itself.
    FillFeedbackChoices();
}

void Tsy_DCMPLLGSGui::FillFeedbackChoices()
{
    if (!form_)
        return;
    updating_ = true;
    Gq::FillComboBox(form_->ComboBoxFbSource, page_->FeedbackSources());
    // Selected by the stored text: the lists of the two output sets do not
    // hold their entries in the same places.
    selectText(form_->ComboBoxFbSource, page_->GetSettings().feedback);
    updating_ = false;
}

void Tsy_DCMPLLGSGui::ReadFromGui()
{
    if (!form_)
        return;
    Tsy_DCMPLLGSWidget_Imp* f = form_;
    Page::Settings& s = page_->GetSettings();
    // Disabled boxes are read too, so a box that ApplyToGui unchecked writes false.
    for (int p = 0; p < Page::PinCount; ++p)
        s.pins[p] = pinBox(f, p)->isChecked();
    // As for the feedback below, no choice keeps the stored selection.
    if (f->ComboBoxCLKINSEL->currentIndex() >= 0)
        s.inputSelection = Gq::FromQString(f->ComboBoxCLKINSEL->currentText());
    for (int i = 0; i < 2; ++i) {
        const InputControls c = inputControls(f, i);
        s.clkinText[i] = Gq::FromQString(c.text->text());
        s.periodEntry[i] = c.ns->isChecked();
        s.inputBuffer[i] = c.buffer->isChecked();
        // A form with neither radio button checked counts as single-ended.
        s.singleEnded[i] = !c.differential->isChecked();
    }
    // A value the list does not hold shows as no choice and stays as it was
    // until the designer picks one.
    if (f->ComboBoxFbSource->currentIndex() >= 0)
        s.feedback = Gq::FromQString(f->ComboBoxFbSource->currentText());
    if (f->ComboBoxBandwidth->currentIndex() >= 0)
        s.bandwidth = Gq::FromQString(f->ComboBoxBandwidth->currentText());
    // Only a value the designer changed is copied. setValue clamps to the spin box's range, so a
    // stored value above the range shows as the maximum but stays in the settings, where the store
    // checks still see it.
    if (f->SpinBoxMultiply->value() != shownMultiply_)
        s.multiply = f->SpinBoxMultiply->value();
    if (f->SpinBoxDivide->value() != shownDivide_)
        s.divide = f->SpinBoxDivide->value();
    s.jitterText = Gq::FromQString(f->LineEditRefClkJitter->text());
    // The jitter text is copied as typed; readJitter already showed the stored UI value in ps when
    // that unit was chosen.
    s.jitterInPs = f->RadioButtonPS->isChecked();
}

void Tsy_DCMPLLGSGui::ApplyToGui()
{
    if (!form_)
        return;
    // The flag spans the whole write, so the toggled slots and the CLKIN1 lambda fired by
    // setChecked return early. That is why onPaint is called directly here.
    updating_ = true;
    applyInputs();
    applyLoop();
    applyPins();
    onPaint();
    updating_ = false;
}

void Tsy_DCMPLLGSGui::applyInputs()
{
    Tsy_DCMPLLGSWidget_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    const Page::Derived& d = page_->GetDerived();
    const bool conversion = page_->IsDcmToPll() || page_->IsPllToDcm();
    selectText(f->ComboBoxCLKINSEL, s.inputSelection);
    f->ComboBoxCLKINSEL->setEnabled(!conversion);
    f->TextLabelCLKINSEL->setEnabled(!conversion);
    for (int i = 0; i < 2; ++i) {
        const InputControls c = inputControls(f, i);
        c.group->setVisible(d.clkinUsed[i]);
        // Set only when the text differs, so an unchanged edit keeps its cursor position.
        if (c.text->text() != Gq::ToQString(s.clkinText[i]))
            c.text->setText(Gq::ToQString(s.clkinText[i]));
        c.text->setReadOnly(i == 0 && page_->IsClkin1Derived());
        c.mhz->setChecked(!s.periodEntry[i]);
        c.ns->setChecked(s.periodEntry[i]);
        c.buffer->setChecked(s.inputBuffer[i]);
        c.single->setChecked(s.singleEnded[i]);
        c.differential->setChecked(!s.singleEnded[i]);
        // A PLL fed by a DCM has no input buffer to choose.
        for (QWidget* w : {static_cast<QWidget*>(c.buffer), static_cast<QWidget*>(c.single),
                           static_cast<QWidget*>(c.differential)})
            w->setVisible(!page_->IsDcmToPll());
        // The buffer type only matters with the buffer on.
        c.single->setEnabled(s.inputBuffer[i]);
        c.differential->setEnabled(s.inputBuffer[i]);
    }
}

void Tsy_DCMPLLGSGui::applyLoop()
{
    Tsy_DCMPLLGSWidget_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    const bool conversion = page_->IsDcmToPll() || page_->IsPllToDcm();
    selectText(f->ComboBoxFbSource, s.feedback);
    f->ComboBoxFbSource->setEnabled(!conversion);
    f->TextLabelFbSource->setEnabled(!conversion);
    f->SpinBoxMultiply->setValue(s.multiply);
    // The clamped value is remembered rather than s.multiply, so ReadFromGui can tell a designer's
    // edit from the clamp.
    shownMultiply_ = f->SpinBoxMultiply->value();
    f->SpinBoxDivide->setValue(s.divide);
    shownDivide_ = f->SpinBoxDivide->value();
    selectText(f->ComboBoxBandwidth, s.bandwidth);
    if (f->LineEditRefClkJitter->text() != Gq::ToQString(s.jitterText))
        f->LineEditRefClkJitter->setText(Gq::ToQString(s.jitterText));
    f->RadioButtonUI->setChecked(!s.jitterInPs);
    f->RadioButtonPS->setChecked(s.jitterInPs);
}

void Tsy_DCMPLLGSGui::applyPins()
{
    Tsy_DCMPLLGSWidget_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    const Page::Derived& d = page_->GetDerived();
    // Boxes are checked before they are enabled, so a disabled box still shows the page's value.
    // For example, CLKOUTn is unchecked and greyed while CLKOUTDCM is on.
    for (int p = 0; p < Page::PinCount; ++p)
        pinBox(f, p)->setChecked(s.pins[p]);
    for (int n = 0; n < Page::kOutputsPerSet; ++n) {
        pinBox(f, Page::PinCLKOUT0 + n)->setEnabled(d.clkoutSelectable[n]);
        pinBox(f, Page::PinCLKOUTDCM0 + n)->setEnabled(d.clkoutDcmSelectable[n]);
    }
    f->checkBoxDO->setEnabled(d.doSelectable);
    // The conversions fix the reset and LOCKED they need.
    f->checkBoxRST->setEnabled(!page_->IsDcmToPll());
    f->checkBoxLOCKED->setEnabled(!page_->IsPllToDcm());
}

// ------------------------------------------------------------------ slots

void Tsy_DCMPLLGSGui::onPaint()
{
    if (!form_)
        return;
    // Rebuilt from the page's settings each time, not from the boxes, so callers read the form
    // before painting.
    Tsy_DCMPLLGSWidget_Imp::Symbol symbol;
    symbol.title = QString::fromLatin1(Page::SymbolTitle());
    for (const auto& pin : page_->SymbolInputs())
        symbol.inputs.push_back({QString::fromLatin1(pin.label), pin.used});
    for (const auto& pin : page_->SymbolOutputs())
        symbol.outputs.push_back({QString::fromLatin1(pin.label), pin.used});
    form_->setSymbol(symbol);
}

void Tsy_DCMPLLGSGui::OnComboBoxCLKINSEL()
{
    if (updating_)
        return;
    ReadFromGui();
    // Only the input-visibility rule reruns; the other derived values stay as they were.
    page_->UpdateInputVisibility();
    ApplyToGui();
}

void Tsy_DCMPLLGSGui::OnComboBoxFbSource()
{
    if (updating_)
        return;
    ReadFromGui();
    // UpdateFeedbackPins may check the output that a retired loop-through source needs, and
    // ApplyToGui then shows that box checked.
    page_->UpdateFeedbackPins();
    ApplyToGui();
}

// Nothing depends on the bandwidth; the choice is taken by the next ReadFromGui.
void Tsy_DCMPLLGSGui::OnComboBoxBandwidth() {}

void Tsy_DCMPLLGSGui::OnCheckBoxPins()
{
    if (updating_)
        return;
    ReadFromGui();
    // Pins affect only the symbol, so no rule runs. The unconnected CLKOUTDCM boxes redraw only on
    // the next full apply.
    onPaint();
}

void Tsy_DCMPLLGSGui::OnCheckBoxCLKIN1buffer()
{
    if (updating_)
        return;
    ReadFromGui();
    // Reapplying enables or disables that input's single-ended and differential buttons from the
    // new buffer state.
    ApplyToGui();
}

void Tsy_DCMPLLGSGui::OnCheckBoxCLKIN2buffer()
{
    // The handler reads and reapplies both inputs, so one body serves both boxes.
    OnCheckBoxCLKIN1buffer();
}
