/*
 * Builds the form the first time the page is shown, then mirrors the page's settings in it. Each
 * user action follows the same round trip: widgetsToData copies the entries into the page, the
 * page calculates or stores, and dataToWidgets rewrites the whole form from the page. writing_ is
 * raised during that rewrite so that the slots ignore anything that fires while the controller
 * fills the widgets. onActive reloads from the DCM block on every visit. onNext stores with
 * validation and can keep the user on the page; onBack stores without validation.
 */
#include "pages/dcm/Tsy_JitterDlgGui.h"

#include "Tsy_JitterDlgUI.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/dcm/Tsy_JitterDlg.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QRegularExpressionValidator>

using Gq::FromQString;
using Gq::ToQString;

// The parent widget goes unused here because the form is only built once the page is shown.
std::unique_ptr<Gq_WizardPage> Tsy_JitterDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_JitterDlgGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_JitterDlgGui::Tsy_JitterDlgGui(Tsy_JitterDlg* page, QWidget* /*parent*/) : page_(page)
{
    setPageName(ToQString(page_->GetPageTitle()));
}

// form_ stays null until buildPageWidget has run, so pageWidget() is called first to have the form
// exist when a caller asks for it.
Tsy_JitterDlgUI* Tsy_JitterDlgGui::form() const
{
    pageWidget();
    return form_;
}

QWidget* Tsy_JitterDlgGui::buildPageWidget()
{
    form_ = new Tsy_JitterDlgUI();
    form_->setWindowTitle(ToQString(page_->GetFormCaption()));
    setPageWidget(form_);

    // A frequency or period is a plain decimal; M and D are small whole
    // numbers (the page itself reports those out of range).
    auto* decimal = new QRegularExpressionValidator(QRegularExpression("[0-9]*\\.?[0-9]*"), form_);
    form_->LineEditFout->setValidator(decimal);
    // Up to three digits, so 999 can be typed and is left for the page's range checks (2 to 32 for
    // M, 1 to 32 for D).
    auto* whole = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), form_);
    form_->LineEditM->setValidator(whole);
    form_->LineEditD->setValidator(whole);

    // M and D keep the range of the synthesizer this page configures; the
    // wider range belongs to synthesizers without a DCM's limits.
    form_->CheckBoxOscMode->setChecked(false);
    form_->CheckBoxOscMode->hide();

    // A caption replaces the form's default only when the wizard type supplies one.
    StringBase ui, pk2pk;
    page_->GetJitterCaptions(ui, pk2pk);
    if (!ui.IsEmpty())
        form_->TextLabelPeriodUITitle->setText(ToQString(ui));
    if (!pk2pk.IsEmpty())
        form_->TextLabelPeriodPk2PkTitle->setText(ToQString(pk2pk));

    // clicked fires only on user interaction, so the radios and buttons reach the slots only
    // through the user.
    connect(form_->RadioButtonFout, &QAbstractButton::clicked, this, &Tsy_JitterDlgGui::OnRadioInputType);
    connect(form_->RadioButtonMandD, &QAbstractButton::clicked, this, &Tsy_JitterDlgGui::OnRadioInputType);
    connect(form_->RadioButtonFoutMhz, &QAbstractButton::clicked, this, &Tsy_JitterDlgGui::OnRadioFoutMhzUnits);
    connect(form_->RadioButtonFoutNs, &QAbstractButton::clicked, this, &Tsy_JitterDlgGui::OnRadioFoutNsUnits);
    connect(form_->PushButtonCalculate, &QAbstractButton::clicked, this, &Tsy_JitterDlgGui::OnButtonCalculate);
    // Must run after form_ exists, because the row is inserted into the form's own layout.
    makeSuggestionRow();
    return form_;
}

// Under the calculator: when the wanted output cannot be made, the nearest
// one that can, ready to take with one click.
void Tsy_JitterDlgGui::makeSuggestionRow()
{
    suggestion_ = new QLabel(form_);
    suggestion_->setObjectName("TextLabelNearestMD");
    suggestion_->setWordWrap(true);
    useSuggestion_ = new QPushButton("Use &these values", form_);
    useSuggestion_->setObjectName("PushButtonUseNearestMD");
    auto* row = new QHBoxLayout;
    row->addWidget(suggestion_, 1);
    row->addWidget(useSuggestion_);
    // The row goes just below the calculator group; indexOf gives -1 when the group box is not an
    // item of that layout, which puts the row first. If the top layout is not a QVBoxLayout, the
    // widgets stay children of form_ without a layout.
    if (auto* main = qobject_cast<QVBoxLayout*>(form_->layout()))
        main->insertLayout(main->indexOf(form_->GroupBoxJitCalc) + 1, row);
    connect(useSuggestion_, &QPushButton::clicked, this, &Tsy_JitterDlgGui::OnButtonUseSuggestion);
    // Hidden until showSuggestion finds values to offer.
    suggestion_->hide();
    useSuggestion_->hide();
}

void Tsy_JitterDlgGui::showSuggestion()
{
    // The page only finds a suggestion while the output frequency is the entry and the last
    // calculation failed, so each dataToWidgets shows or hides the row. The sign is added only for
    // non-negative errors because 'f' formatting prints the minus itself, so 5 gives "(+5.0 ppm)"
    // and -12.34 gives "(-12.3 ppm)".
    const Tsy_JitterDlg::Suggestion s = page_->NearestLegalMD();
    suggestion_->setVisible(s.found);
    useSuggestion_->setVisible(s.found);
    if (s.found)
        suggestion_->setText(QString("Nearest legal values: M = %1, D = %2 give %3 MHz (%4%5 ppm).")
                                 .arg(s.m)
                                 .arg(s.d)
                                 .arg(s.foutMhz, 0, 'f', 3)
                                 .arg(s.errorPpm >= 0 ? "+" : "")
                                 .arg(s.errorPpm, 0, 'f', 1));
}

void Tsy_JitterDlgGui::OnButtonUseSuggestion()
{
    if (writing_ || !form_)
        return;
    // The suggestion is taken from the entries the user has now typed. UseSuggestion then switches
    // to M and D entry and calculates with messages, so the following dataToWidgets also hides the
    // row.
    widgetsToData();
    page_->UseSuggestion(page_->NearestLegalMD(), true);
    dataToWidgets();
}

Tsy_JitterDlgGui::~Tsy_JitterDlgGui() = default;

void Tsy_JitterDlgGui::onActive()
{
    // This page offers More Info and keeps Advanced hidden and disabled.
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(false);
        w->enableAdvanced(false);
    }
    // Reloads on every visit, so the input clock and ranges reflect whatever General Setup last
    // stored. A false return (no block) is not handled, and the form shows whatever the page still
    // holds.
    page_->LoadFromBlock();
    dataToWidgets();
}

// Reads only the three texts and leaves the radios alone; changeUnits relies on this so that the
// unit comes from the button just clicked.
void Tsy_JitterDlgGui::readTexts()
{
    if (!form_)
        return;
    page_->SetFoutText(FromQString(form_->LineEditFout->text()));
    page_->SetMText(FromQString(form_->LineEditM->text()));
    page_->SetDText(FromQString(form_->LineEditD->text()));
}

void Tsy_JitterDlgGui::widgetsToData()
{
    if (!form_)
        return;
    readTexts();
    page_->SetInputType(form_->RadioButtonMandD->isChecked() ? Tsy_JitterDlg::InputMAndD
                                                             : Tsy_JitterDlg::InputOutputFrequency);
    // Units are set after the text has been read, so any unit conversion acts on what the user
    // typed.
    page_->SetOutputUnits(form_->RadioButtonFoutNs->isChecked() ? Tsy_JitterDlg::UnitsNs : Tsy_JitterDlg::UnitsMHz);
}

void Tsy_JitterDlgGui::dataToWidgets()
{
    if (!form_)
        return;
    writing_ = true;
    const bool byOutput = page_->GetInputType() == Tsy_JitterDlg::InputOutputFrequency;
    form_->RadioButtonFout->setChecked(byOutput);
    form_->RadioButtonMandD->setChecked(!byOutput);
    form_->RadioButtonFoutMhz->setChecked(page_->GetOutputUnits() == Tsy_JitterDlg::UnitsMHz);
    form_->RadioButtonFoutNs->setChecked(page_->GetOutputUnits() == Tsy_JitterDlg::UnitsNs);
    form_->LineEditFout->setText(ToQString(page_->GetFoutText()));
    form_->LineEditM->setText(ToQString(page_->GetMText()));
    form_->LineEditD->setText(ToQString(page_->GetDText()));
    // Only the chosen way of giving the output can be edited.
    form_->LineEditFout->setEnabled(byOutput);
    form_->RadioButtonFoutMhz->setEnabled(byOutput);
    form_->RadioButtonFoutNs->setEnabled(byOutput);
    form_->TextLabelM->setEnabled(!byOutput);
    form_->LineEditM->setEnabled(!byOutput);
    form_->TextLabelD->setEnabled(!byOutput);
    form_->LineEditD->setEnabled(!byOutput);

    // This label is reset on every refresh, whatever the form's designer text says.
    form_->TextLabelInputFrequency->setText("Input Clock Frequency:");
    form_->TextLabelFinDivBy2->setText(ToQString(page_->GetInputClockText()));
    form_->GroupBoxRangeTable->setTitle(ToQString(page_->GetRangeTableTitle()));
    form_->TextLabelFinRangeTitle->setText(ToQString(page_->GetRangeHeader(false)));
    form_->TextLabelFoutRangeTitle->setText(ToQString(page_->GetRangeHeader(true)));
    form_->TextLabelLfFinValue->setText(ToQString(page_->GetRangeText(false, false)));
    form_->TextLabelHfFinValue->setText(ToQString(page_->GetRangeText(true, false)));
    form_->TextLabelLfFoutValue->setText(ToQString(page_->GetRangeText(false, true)));
    form_->TextLabelHfFoutValue->setText(ToQString(page_->GetRangeText(true, true)));
    // Results come before the suggestion; both depend on the calculation just made.
    showResults();
    showSuggestion();
    writing_ = false;
}

void Tsy_JitterDlgGui::showResults()
{
    form_->TextLabelFoutTitle->setText(ToQString(page_->GetOutputHeader()));
    // Without a result, every value shows "-" rather than figures from an earlier calculation.
    if (!page_->HasResult()) {
        for (QLabel* l : {form_->TextLabelMValue, form_->TextLabelDValue, form_->TextLabelFoutValue,
                          form_->TextLabelPeriodUIValue, form_->TextLabelPeriodPk2PkValue})
            l->setText("-");
        return;
    }
    // %g prints whole numbers without decimals, for example 4 rather than 4.000000.
    form_->TextLabelMValue->setText(ToQString(StringBase::Printf("%g", static_cast<double>(page_->GetResultM()))));
    form_->TextLabelDValue->setText(ToQString(StringBase::Printf("%g", static_cast<double>(page_->GetResultD()))));
    form_->TextLabelFoutValue->setText(ToQString(page_->GetOutputText()));
    form_->TextLabelPeriodUIValue->setText(ToQString(page_->GetJitterUiText()));
    form_->TextLabelPeriodPk2PkValue->setText(ToQString(page_->GetJitterPk2PkText()));
}

bool Tsy_JitterDlgGui::onNext()
{
    widgetsToData();
    // A failed validation returns false and keeps the user on the page.
    bool ok = page_->StoreToBlock(true);
    // The store may have rewritten entries (a doubled M); show them.
    dataToWidgets();
    return ok;
}

bool Tsy_JitterDlgGui::onBack()
{
    widgetsToData();
    // The result is ignored, so Back always succeeds and keeps the entries even when they are
    // incomplete.
    page_->StoreToBlock(false);
    return true;
}

void Tsy_JitterDlgGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::ClockFrequencySynthesizer);
}

void Tsy_JitterDlgGui::OnRadioInputType()
{
    if (writing_ || !form_)
        return;
    widgetsToData();
    // The table and the output follow the input just chosen; errors wait
    // for Calculate or Next.
    page_->Calculate(false);
    dataToWidgets();
}

void Tsy_JitterDlgGui::changeUnits(int units)
{
    if (writing_ || !form_)
        return;
    // SetOutputUnits converts the typed value into the new units; with MHz changed to ns, a typed
    // 100 becomes its period of 10 ns.
    readTexts();
    page_->SetOutputUnits(static_cast<Tsy_JitterDlg::Units>(units));
    page_->Calculate(false);
    dataToWidgets();
}

void Tsy_JitterDlgGui::OnRadioFoutMhzUnits()
{
    changeUnits(Tsy_JitterDlg::UnitsMHz);
}

void Tsy_JitterDlgGui::OnRadioFoutNsUnits()
{
    changeUnits(Tsy_JitterDlg::UnitsNs);
}

void Tsy_JitterDlgGui::OnButtonCalculate()
{
    if (writing_ || !form_)
        return;
    widgetsToData();
    // Only this button and Next calculate with messages; the radio and unit changes recalculate
    // silently.
    page_->Calculate(true);
    dataToWidgets();
}
