/*
 * Connects the General Setup form to its page: the form is built on first showing, filled from the
 * page's Settings by ApplyToGui and copied back by ReadFromGui. Entering the page reloads the DCM
 * block, recomputes the frequency and phase-shift figures and applies them. Each form event runs
 * ReadFromGui, then recompute where the figures depend on it, then ApplyToGui. updating_ keeps the
 * slots idle while ApplyToGui writes the form, shownPs_ lets ReadFromGui tell a user edit from a
 * value held to the limits, and phaseShiftHeld_ carries recompute's verdict to the phase-shift
 * group.
 */
#include "pages/dcm/Tsy_DCMgenSetupGui.h"

#include "Tsy_DCMgenSetupUI_Imp.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/dcm/Tsy_AdvancedDlgGui.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "port/UtStr.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_HelpTopics.h"
#include "wizard/Tsy_PageKinds.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace {

using Page = Tsy_DCMgenSetup;

using Gq::FromQString;
using Gq::ToQString;

// Pairs a pin flag with a pointer to the form's checkbox member, so one table drives connecting,
// reading and applying the outputs; f->*o.box picks that box on a given form.
struct OutputBox {
    int pin;
    QCheckBox* Tsy_DCMgenSetupUI::*box;
};

// The output boxes beside the symbol, in their order on the form.
const OutputBox kOutputs[] = {
    {Page::PinCLK0, &Tsy_DCMgenSetupUI::CheckBoxCLK0},         {Page::PinCLK90, &Tsy_DCMgenSetupUI::CheckBoxCLK90},
    {Page::PinCLK180, &Tsy_DCMgenSetupUI::CheckBoxCLK180},     {Page::PinCLK270, &Tsy_DCMgenSetupUI::CheckBoxCLK270},
    {Page::PinCLKDV, &Tsy_DCMgenSetupUI::CheckBoxCLKDV},       {Page::PinCLK2X, &Tsy_DCMgenSetupUI::CheckBoxCLK2X},
    {Page::PinCLK2X180, &Tsy_DCMgenSetupUI::CheckBoxCLK2X180}, {Page::PinCLKFX, &Tsy_DCMgenSetupUI::CheckBoxCLKFX},
    {Page::PinCLKFX180, &Tsy_DCMgenSetupUI::CheckBoxCLKFX180}, {Page::PinSTATUS, &Tsy_DCMgenSetupUI::CheckBoxDO},
    {Page::PinLOCKED, &Tsy_DCMgenSetupUI::CheckBoxLOCKED},
};

QStringList toList(const std::vector<StringBase>& texts)
{
    QStringList list;
    for (const StringBase& text : texts)
        list << ToQString(text);
    return list;
}

} // namespace

// The controller keeps only a plain pointer back to this page and uses it in every handler.
std::unique_ptr<Gq_WizardPage> Tsy_DCMgenSetup::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_DCMgenSetupGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_DCMgenSetupGui::Tsy_DCMgenSetupGui(Tsy_DCMgenSetup* page, QWidget* /*parent*/) : page_(page)
{
    // Only the title is set here; no form exists until buildPageWidget, which is why the handlers
    // test form_ first.
    setPageName(ToQString(page_->GetPageTitle()));
}

// The window adopts the form when it first shows the page; until then it
// belongs to this controller.
QWidget* Tsy_DCMgenSetupGui::buildPageWidget()
{
    auto* form = new Tsy_DCMgenSetupUI_Imp();
    form_ = form;
    setPageWidget(form);
    form->setWindowTitle(ToQString(page_->GetWindowTitle()));
    Gq::FillComboBox(form->ComboBoxPsType, page_->GetDcmValueList(Tsy_DCMwizPage::ListPhaseShift));
    Gq::FillComboBox(form->ComboBoxDivideByValue, page_->GetDcmValueList(Tsy_DCMwizPage::ListClkdvDivide));
    // The same box stands for PinSTATUS in kOutputs; only its label depends on the generation.
    form->CheckBoxDO->setText(page_->IsGeneration45() ? "DO" : "STATUS");
    connectForm();
    return form;
}

Tsy_DCMgenSetupGui::~Tsy_DCMgenSetupGui() = default;

Tsy_DCMgenSetupUI_Imp* Tsy_DCMgenSetupGui::form() const
{
    pageWidget();
    return form_;
}

void Tsy_DCMgenSetupGui::connectForm()
{
    Tsy_DCMgenSetupUI_Imp* f = form_;
    // Radios and boxes connect through clicked, which fires only on user action, so ApplyToGui's
    // setChecked calls do not reenter the slots; textChanged and valueChanged do fire on
    // programmatic changes, hence the blockers and updating_.
    for (QRadioButton* r : {f->RadioClkinExternal, f->RadioClkinInternal})
        connect(r, &QRadioButton::clicked, this, &Tsy_DCMgenSetupGui::OnChangeCLKIN);
    for (QRadioButton* r : {f->RadioFbExternal, f->RadioFbSingle, f->RadioFbDifferential, f->RadioFbInternal,
                            f->RadioFbNone, f->RadioFb1x, f->RadioFb2x})
        connect(r, &QRadioButton::clicked, this, &Tsy_DCMgenSetupGui::OnChangeFeedback);
    for (QRadioButton* r : {f->RadioFinMhz, f->RadioFinNs})
        connect(r, &QRadioButton::clicked, this, &Tsy_DCMgenSetupGui::OnChangeUnits);
    connect(f->LineEditFin, &QLineEdit::textChanged, this, &Tsy_DCMgenSetupGui::OnChangeFIN);
    connect(f->ComboBoxPsType, qOverload<int>(&QComboBox::activated), this, &Tsy_DCMgenSetupGui::OnChangePStype);
    connect(f->CheckBoxRST, &QCheckBox::clicked, this, &Tsy_DCMgenSetupGui::OnChangeRST);
    for (const auto& o : kOutputs)
        connect(f->*o.box, &QCheckBox::clicked, this, &Tsy_DCMgenSetupGui::OnChangeClkout);
    connect(f->CheckBoxPmcd, &QCheckBox::clicked, this, &Tsy_DCMgenSetupGui::OnChangePMCD);
    connect(f->SpinBoxPsValue, qOverload<int>(&QSpinBox::valueChanged), this, &Tsy_DCMgenSetupGui::OnChangePSvalue);
    // The box itself would drop the key that leaves its range and show what
    // is left (300 becomes 30); the page refuses it in words instead.
    f->SpinBoxPsValue->installEventFilter(this);
}

namespace {

// The text a key would leave in the line edit.
QString textAfterKey(const QLineEdit* edit, const QString& key)
{
    // Example: text "30" with the cursor at the end and key "0" gives "300"; with "30" fully
    // selected the same key gives "0".
    QString text = edit->text();
    if (edit->hasSelectedText())
        return text.replace(edit->selectionStart(), edit->selectedText().size(), key);
    return text.insert(edit->cursorPosition(), key);
}

} // namespace

bool Tsy_DCMgenSetupGui::eventFilter(QObject* watched, QEvent* event)
{
    // Events other than key presses, and any that arrive before the form exists, go to the base
    // class.
    if (event->type() != QEvent::KeyPress || !form_)
        return Gq_WizardPage::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = qobject_cast<QSpinBox*>(watched);
    QLineEdit* edit = box ? box->findChild<QLineEdit*>() : nullptr;
    // Non-printing keys such as Backspace or the arrows, and events from anything but a spin box,
    // pass through untouched, so a refused entry can still be shortened.
    if (!edit || key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    // The label updates on every printable key; returning true eats a refused key, so the box
    // keeps its previous text.
    StringBase refusal = page_->PhaseShiftRefusal(FromQString(textAfterKey(edit, key->text())));
    showPsRefusal(ToQString(refusal));
    return !refusal.IsEmpty();
}

void Tsy_DCMgenSetupGui::showPsRefusal(const QString& refusal)
{
    QLabel* range = form_->TextLabelPsRange;
    // With limits -255 and 255 the label reads "-255 to 255"; a refusal replaces it in the refusal
    // colour.
    range->setText(refusal.isEmpty() ? QString::asprintf("%d to %d", page_->GetPsLowest(), page_->GetPsHighest())
                                     : refusal);
    range->setStyleSheet(refusal.isEmpty() ? QString() : QString("color: #b00000"));
    // An empty refusal also clears the tooltip.
    form_->SpinBoxPsValue->setToolTip(refusal);
}

// ------------------------------------------------------------ page events

void Tsy_DCMgenSetupGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(true);
        w->enableAdvanced(true);
        w->setCaption(ToQString(page_->GetWindowTitle()));
    }
    // The block is reloaded on every showing, so whatever the form held from an earlier visit
    // gives way to what was stored; recompute(false) raises no warnings on entry.
    page_->LoadFromBlock();
    recompute(false);
    ApplyToGui();
}

bool Tsy_DCMgenSetupGui::onNext()
{
    ReadFromGui();
    // Runs after ReadFromGui so that the value leaving the page is the one held to the limits, not
    // a wider set value.
    takeShownPsValue();
    // A failed validation keeps the wizard on this page, and the PMCD page's visibility is only
    // updated after a successful store.
    if (!page_->StoreToBlock(true))
        return false;
    // The PMCD page shows only while a PMCD is chosen; a page that hid
    // itself once is passed over until this page reveals it again.
    if (Tsy_WizPage* pmcd = page_->GetDCMWiz()->PageOfKind(Tsy_PageKind::Pmcd))
        if (Gq_WizardPage* gui = pmcd->GetGui())
            gui->hidePage(!page_->GetSettings().pmcdSelected);
    return true;
}

bool Tsy_DCMgenSetupGui::onBack()
{
    ReadFromGui();
    takeShownPsValue();
    // The result is ignored: going back stores without validation and is not blocked.
    page_->StoreToBlock(false);
    return true;
}

void Tsy_DCMgenSetupGui::takeShownPsValue()
{
    // What leaves the page is what the user sees.
    if (form_)
        page_->GetSettings().psValue = StringBase::Printf("%d", form_->SpinBoxPsValue->value());
}

void Tsy_DCMgenSetupGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::GeneralSetup);
}

void Tsy_DCMgenSetupGui::onAdvanced()
{
    if (!form_)
        return;
    // The dialog works from the page's settings, so the form's unsaved edits go in first.
    ReadFromGui();
    takeShownPsValue();
    Tsy_AdvancedDlgGui dialog(page_, form_->window());
    dialog.LoadFromPage();
    // Only a true result from StoreToPage triggers a recompute, with warnings.
    if (dialog.exec() == QDialog::Accepted && dialog.StoreToPage())
        recompute(true);
    // Applied after Cancel as well, so the form shows the settings either way.
    ApplyToGui();
}

// ------------------------------------------------------------ form <-> page

void Tsy_DCMgenSetupGui::ReadFromGui()
{
    if (!form_)
        return;
    Tsy_DCMgenSetupUI_Imp* f = form_;
    Page::Settings& s = page_->GetSettings();
    s.clkinText = FromQString(f->LineEditFin->text());
    s.units = f->RadioFinNs->isChecked() ? Page::UnitsNs : Page::UnitsMHz;
    s.clkinInternal = f->RadioClkinInternal->isChecked();
    s.clkinDifferential = f->RadioClkinDifferential->isChecked();
    // None takes precedence; fbValue below then becomes FbValueNone whatever the 1X/2X radios
    // show.
    if (f->RadioFbNone->isChecked())
        s.fbSource = Page::FbSourceNone;
    else if (f->RadioFbInternal->isChecked())
        s.fbSource = Page::FbSourceInternal;
    else
        s.fbSource = Page::FbSourceExternal;
    // Read whatever the source is, although applyFeedback enables these radios only for external
    // feedback.
    s.fbDifferential = f->RadioFbDifferential->isChecked();
    if (s.fbSource == Page::FbSourceNone)
        s.fbValue = Page::FbValueNone;
    else
        s.fbValue = f->RadioFb2x->isChecked() ? Page::FbValue2X : Page::FbValue1X;

    s.pins[Page::PinRST] = f->CheckBoxRST->isChecked();
    for (const auto& o : kOutputs)
        s.pins[o.pin] = (f->*o.box)->isChecked();

    // A stored value the list does not hold shows as no choice and stays as
    // it was until the user picks one; Next then names it.
    if (f->ComboBoxPsType->currentIndex() >= 0) {
        StringBase text = FromQString(f->ComboBoxPsType->currentText());
        s.psType = Page::PsTypeFromText(text);
        s.psTypeText = s.psType == Page::PsUnknown ? text : StringBase();
    }
    // Only a value the user moved away from the one ApplyToGui showed replaces psValue: a set 200
    // shown as 100 under narrowed limits leaves shownPs_ at 100, so "200" survives and returns
    // once the limits widen.
    if (f->SpinBoxPsValue->value() != shownPs_)
        s.psValue = StringBase::Printf("%d", f->SpinBoxPsValue->value());
    // No current choice keeps the stored divider.
    if (f->ComboBoxDivideByValue->currentIndex() >= 0)
        s.clkdvDivide = FromQString(f->ComboBoxDivideByValue->currentText());
    s.dutyCycle = f->CheckBoxDutyCycle->isChecked();
    // While no PMCD is available the box's state is ignored and the setting stays as loaded.
    if (s.pmcdAvailable)
        s.pmcdSelected = f->CheckBoxPmcd->isChecked();
}

void Tsy_DCMgenSetupGui::recompute(bool warn)
{
    Page::Settings& s = page_->GetSettings();
    // CLK2X counts as the doubled output for the frequency modes.
    page_->ComputeFrequencyModes(s.clkinText, s.pins[Page::PinCLK2X], s.units);
    // RestrictPhaseShift may switch the phase shift off for the new mode, so it runs before the
    // limits are computed.
    phaseShiftHeld_ = page_->RestrictPhaseShift(warn);
    page_->ComputePhaseShiftLimits();
    // The figures use the set value held to the limits just computed.
    page_->ComputePhaseShiftDisplay(page_->GetShownPsValue());
}

void Tsy_DCMgenSetupGui::ApplyToGui()
{
    if (!form_)
        return;
    // Lets the slots ignore anything ApplyToGui's own widget changes set off.
    updating_ = true;
    // Runs first so the boxes below show forced pins as selected.
    page_->SelectForcedPins();
    // Held until the whole form shows the settings.
    const QSignalBlocker blockEdit(form_->LineEditFin);
    applyInputFrequency();
    applyInputSource();
    applyFeedback();
    applyPinBoxes();
    applyOutputOptions();
    applyPhaseShift();
    applySymbol();
    updating_ = false;
}

void Tsy_DCMgenSetupGui::applyInputFrequency()
{
    Tsy_DCMgenSetupUI_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    // setText moves the cursor to the end, and OnChangeFIN reapplies the form on every keystroke,
    // so an unconditional setText would make the cursor jump while the user types.
    if (f->LineEditFin->text() != ToQString(s.clkinText))
        f->LineEditFin->setText(ToQString(s.clkinText));
    f->LineEditFin->setEnabled(!page_->IsInputDerived());
    f->RadioFinMhz->setChecked(s.units == Page::UnitsMHz);
    f->RadioFinNs->setChecked(s.units == Page::UnitsNs);
    f->RadioFinMhz->setEnabled(!page_->AreUnitsDerived());
    f->RadioFinNs->setEnabled(!page_->AreUnitsDerived());
    f->TextLabelFinDivided->setVisible(s.divideBy2);
}

void Tsy_DCMgenSetupGui::applyInputSource()
{
    Tsy_DCMgenSetupUI_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    f->GroupBoxClkinSrc->setEnabled(page_->UserChoosesSources());
    f->RadioClkinExternal->setChecked(!s.clkinInternal);
    f->RadioClkinInternal->setChecked(s.clkinInternal);
    f->RadioClkinSingle->setChecked(!s.clkinDifferential);
    f->RadioClkinDifferential->setChecked(s.clkinDifferential);
    f->RadioClkinSingle->setEnabled(!s.clkinInternal);
    f->RadioClkinDifferential->setEnabled(!s.clkinInternal);
}

void Tsy_DCMgenSetupGui::applyFeedback()
{
    Tsy_DCMgenSetupUI_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    const bool sources = page_->UserChoosesSources();
    const bool external = s.fbSource == Page::FbSourceExternal;
    f->GroupBoxFbSrc->setEnabled(sources);
    f->RadioFbExternal->setChecked(external);
    f->RadioFbInternal->setChecked(s.fbSource == Page::FbSourceInternal);
    f->RadioFbNone->setChecked(s.fbSource == Page::FbSourceNone);
    f->RadioFbSingle->setChecked(!s.fbDifferential);
    f->RadioFbDifferential->setChecked(s.fbDifferential);
    f->RadioFbSingle->setEnabled(external);
    f->RadioFbDifferential->setEnabled(external);
    // The value group needs both a user choice of sources and some feedback source.
    f->GroupBoxFbValue->setEnabled(sources && s.fbSource != Page::FbSourceNone);
    // 1X shows as checked for no feedback too, since only 2X unchecks it.
    f->RadioFb1x->setChecked(s.fbValue != Page::FbValue2X);
    f->RadioFb2x->setChecked(s.fbValue == Page::FbValue2X);
    f->RadioFb2x->setEnabled(!page_->Is2XFeedbackRefused());
}

// RST and the output boxes beside the symbol; a forced one cannot be cleared.
void Tsy_DCMgenSetupGui::applyPinBoxes()
{
    Tsy_DCMgenSetupUI_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    f->CheckBoxRST->setChecked(s.pins[Page::PinRST]);
    f->CheckBoxRST->setEnabled(!page_->IsRstForced() && !page_->IsRstBlocked());
    for (const auto& o : kOutputs) {
        // A held DO box is checked and locked whatever the setting says; the next ReadFromGui then
        // copies that check into pins[PinSTATUS].
        const bool held = o.pin == Page::PinSTATUS && page_->IsDataOutputHeld();
        QCheckBox* box = f->*o.box;
        box->setChecked(s.pins[o.pin] || held);
        box->setEnabled(!page_->IsOutputForced(o.pin) && !held);
    }
}

// The CLKDV divider, the duty-cycle correction and the PMCD choice.
void Tsy_DCMgenSetupGui::applyOutputOptions()
{
    Tsy_DCMgenSetupUI_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    // Refilled only when empty, which keeps the user's list position otherwise.
    if (f->ComboBoxDivideByValue->count() == 0)
        Gq::FillComboBox(f->ComboBoxDivideByValue,
                                     page_->GetDcmValueList(Tsy_DCMwizPage::ListClkdvDivide));
    // A stored divider the list lacks shows as no choice; ReadFromGui then leaves the setting as
    // it is.
    if (!Gq::SelectComboText(f->ComboBoxDivideByValue, s.clkdvDivide))
        f->ComboBoxDivideByValue->setCurrentIndex(-1);
    f->CheckBoxDutyCycle->setChecked(s.dutyCycle);
    // The PMCD box shows only on generation 4/5 families with a PMCD available.
    f->CheckBoxPmcd->setVisible(page_->IsGeneration45() && s.pmcdAvailable);
    f->CheckBoxPmcd->setChecked(s.pmcdSelected);
}

void Tsy_DCMgenSetupGui::applyPhaseShift()
{
    Tsy_DCMgenSetupUI_Imp* f = form_;
    const Page::Settings& s = page_->GetSettings();
    if (f->ComboBoxPsType->count() == 0)
        Gq::FillComboBox(f->ComboBoxPsType, page_->GetDcmValueList(Tsy_DCMwizPage::ListPhaseShift));
    const QSignalBlocker blockType(f->ComboBoxPsType);
    StringBase typeText = s.psType == Page::PsUnknown ? s.psTypeText : StringBase(Page::PsTypeName(s.psType));
    if (!Gq::SelectComboText(f->ComboBoxPsType, typeText))
        f->ComboBoxPsType->setCurrentIndex(-1);

    // setRange may clamp the value and emit valueChanged; blocking it stops OnChangePSvalue from
    // writing a clamped value into psValue.
    const QSignalBlocker blockValue(f->SpinBoxPsValue);
    f->SpinBoxPsValue->setRange(page_->GetPsLowest(), page_->GetPsHighest());
    // Remembered so ReadFromGui can tell this programmatic value from one the user picks.
    shownPs_ = page_->GetShownPsValue();
    f->SpinBoxPsValue->setValue(shownPs_);
    // Uses the box's value after setValue, so the figures match what is shown.
    page_->ComputePhaseShiftDisplay(f->SpinBoxPsValue->value());
    const bool shifting = s.psType != Page::PsNone;
    for (QWidget* w : {static_cast<QWidget*>(f->SpinBoxPsValue), static_cast<QWidget*>(f->TextLabelPsValue),
                       static_cast<QWidget*>(f->TextLabelPsRange), static_cast<QWidget*>(f->TextLabelPsValueNs),
                       static_cast<QWidget*>(f->TextLabelPsValueDegrees)})
        w->setEnabled(shifting);
    // Any refusal left from earlier typing gives way to the plain range.
    showPsRefusal(QString());
    f->TextLabelPsValueNs->setText(QString::asprintf("%3.3f ns", page_->GetPsNs()));
    f->TextLabelPsValueDegrees->setText(QString::asprintf("%3.3f Degrees", page_->GetPsDegrees()));
    // Locks the whole group while RestrictPhaseShift holds the phase shift, even when a type is
    // set.
    f->GroupBoxPs->setEnabled(!phaseShiftHeld_);
}

void Tsy_DCMgenSetupGui::applySymbol()
{
    std::vector<StringBase> inputs, outputs;
    // The page supplies the pin names in drawing order; the form only displays them.
    page_->GetSymbolPins(inputs, outputs);
    Tsy_DCMgenSetupUI_Imp::Symbol symbol;
    symbol.primitive = ToQString(page_->GetSymbolPrimitive());
    symbol.instance = ToQString(page_->GetSymbolInstance());
    symbol.inputs = toList(inputs);
    symbol.outputs = toList(outputs);
    form_->setSymbol(symbol);
}

// ------------------------------------------------------------------ slots

void Tsy_DCMgenSetupGui::OnChangeCLKIN()
{
    if (updating_)
        return;
    // A source change leaves the frequency figures as they are, so no recompute.
    ReadFromGui();
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangeFeedback()
{
    if (updating_)
        return;
    ReadFromGui();
    // The output that closes the loop runs in the frequency modes too.
    recompute(true);
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangeFIN()
{
    if (updating_)
        return;
    ReadFromGui();
    recompute(true);
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangeUnits()
{
    if (updating_ || !form_)
        return;
    // The wanted units are read before ReadFromGui, which would copy them into settings; putting
    // the old units back lets SwitchUnits convert the entry, so 100 in MHz becomes the 10 ns
    // period instead of being read as 100 ns.
    Page::Settings& s = page_->GetSettings();
    const Page::Units before = s.units;
    const Page::Units wanted = form_->RadioFinNs->isChecked() ? Page::UnitsNs : Page::UnitsMHz;
    ReadFromGui();
    s.units = before;
    page_->SwitchUnits(wanted);
    recompute(true);
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangePStype()
{
    if (updating_)
        return;
    ReadFromGui();
    // A type change raises no warnings; the figures still follow it.
    recompute(false);
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangeRST()
{
    if (updating_)
        return;
    ReadFromGui();
    // The page learns the choice first, so ApplyToGui shows any pins it changes.
    page_->NoteRstChoice();
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangeClkout()
{
    if (updating_)
        return;
    ReadFromGui();
    // Outputs feed the frequency modes, CLK2X as the doubled output, so the figures are recomputed
    // with warnings.
    recompute(true);
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangePMCD()
{
    if (updating_)
        return;
    ReadFromGui();
    ApplyToGui();
}

void Tsy_DCMgenSetupGui::OnChangePSvalue()
{
    if (updating_ || !form_)
        return;
    ReadFromGui();
    // Only the ns and degree labels are refreshed: a full ApplyToGui would reset the box's range
    // and value while the user is typing.
    shownPs_ = form_->SpinBoxPsValue->value();
    page_->ComputePhaseShiftDisplay(shownPs_);
    form_->TextLabelPsValueNs->setText(QString::asprintf("%3.3f ns", page_->GetPsNs()));
    form_->TextLabelPsValueDegrees->setText(QString::asprintf("%3.3f Degrees", page_->GetPsDegrees()));
}
