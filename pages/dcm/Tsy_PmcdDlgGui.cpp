/*
 * Connects the PMCD page's form to the page's settings. Every form event (a mode radio, an input
 * combo, an input or output box) runs changed(), which reads the whole form into the settings,
 * fixes up inputs just switched on or off, and repaints the whole form from the settings. Page
 * entry runs the page's Enter, hides the window page when the page asks, and paints. Next and Back
 * first read the form, then hand over to the page. The form is built only when the window first
 * shows the page, so reading and painting do nothing before then.
 */
#include "pages/dcm/Tsy_PmcdDlgGui.h"

#include "Tsy_PmcdDlgUI_Imp.h"
#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/dcm/Tsy_PmcdDlg.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <memory>

using Gq::FromQString;
using Gq::ToQString;
using Page = Tsy_PmcdDlg;

std::unique_ptr<Gq_WizardPage> Tsy_PmcdDlg::MakeController(QWidget* parent)
{
    return std::make_unique<Tsy_PmcdDlgGui>(this, parent);
}

// The form waits for the page to be shown (buildPageWidget).
Tsy_PmcdDlgGui::Tsy_PmcdDlgGui(Tsy_PmcdDlg* page, QWidget* /*parent*/) : page_(page)
{
    setPageName(ToQString(page_->GetPageTitle()));
}

// The window adopts the form when it first shows the page.
QWidget* Tsy_PmcdDlgGui::buildPageWidget()
{
    auto* form = new Tsy_PmcdDlgUI_Imp();
    form_ = form;
    setPageWidget(form);
    form->setWindowTitle(ToQString(page_->GetWindowTitle()));
    connectForm();
    return form;
}

Tsy_PmcdDlgGui::~Tsy_PmcdDlgGui() = default;

Tsy_PmcdDlgUI_Imp* Tsy_PmcdDlgGui::form() const
{
    // Calls pageWidget() first, then returns form_, which only buildPageWidget sets.
    pageWidget();
    return form_;
}

void Tsy_PmcdDlgGui::connectForm()
{
    Tsy_PmcdDlgUI_Imp* f = form_;
    connect(f->RadioButtonSingle, &QRadioButton::clicked, this, &Tsy_PmcdDlgGui::OnRadioSingle);
    connect(f->RadioButtonParallel, &QRadioButton::clicked, this, &Tsy_PmcdDlgGui::OnRadioParallel);
    using Slot = void (Tsy_PmcdDlgGui::*)(const QString&);
    // Indexed as [pmcd][input], so each combo gets its own slot; every slot only runs changed().
    const Slot comboSlots[2][Page::InputCount] = {
        {&Tsy_PmcdDlgGui::OnComboPmcd1ClkA, &Tsy_PmcdDlgGui::OnComboPmcd1ClkB, &Tsy_PmcdDlgGui::OnComboPmcd1ClkC,
         &Tsy_PmcdDlgGui::OnComboPmcd1ClkD},
        {&Tsy_PmcdDlgGui::OnComboPmcd2ClkA, &Tsy_PmcdDlgGui::OnComboPmcd2ClkB, &Tsy_PmcdDlgGui::OnComboPmcd2ClkC,
         &Tsy_PmcdDlgGui::OnComboPmcd2ClkD},
    };
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < Page::InputCount; ++i) {
            connect(f->inputCombo(k, i), &QComboBox::textActivated, this, comboSlots[k][i]);
            // Not every input has a box. An input without one is not connected here, and
            // ReadFromGui leaves its used flag as it was.
            if (QCheckBox* box = f->inputBox(k, i))
                connect(box, &QCheckBox::clicked, this, &Tsy_PmcdDlgGui::OnCheckPin);
        }
        for (int o = 0; o < Page::OutputCount; ++o)
            connect(f->outputBox(k, o), &QCheckBox::clicked, this, &Tsy_PmcdDlgGui::OnCheckPin);
    }
}

// ------------------------------------------------------------ page events

void Tsy_PmcdDlgGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(false);
        w->enableAdvanced(false);
        if (!page_->IsBatch())
            w->setCaption(ToQString(page_->GetWindowTitle()));
    }
    // Enter decides hidden_, so it must run before hidePage, and it must run before ApplyToGui so
    // the form shows the settings just loaded.
    page_->Enter();
    hidePage(page_->IsHidden());
    ApplyToGui();
}

bool Tsy_PmcdDlgGui::onNext()
{
    // The form is read first so the checks of StoreToBlock(true) see the latest choices; false
    // keeps the page.
    ReadFromGui();
    return page_->StoreToBlock(true);
}

bool Tsy_PmcdDlgGui::onBack()
{
    // Back reads the form too, so the choices survive a return to this page, and always lets the
    // window leave.
    ReadFromGui();
    page_->LeaveBack();
    return true;
}

void Tsy_PmcdDlgGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::Pmcd);
}

// ------------------------------------------------------------ form and settings

void Tsy_PmcdDlgGui::ReadFromGui()
{
    if (!form_)
        return;
    Page::Settings& s = page_->GetSettings();
    s.mode = form_->RadioButtonParallel->isChecked() ? Page::ModeParallel : Page::ModeSingle;
    for (int k = 0; k < 2; ++k) {
        Page::Pmcd& p = s.pmcd[k];
        for (int i = 0; i < Page::InputCount; ++i) {
            if (QCheckBox* box = form_->inputBox(k, i))
                p.used[i] = box->isChecked();
            // The combo's text is stored even for an input not in use.
            p.inputs[i] = FromQString(form_->inputCombo(k, i)->currentText());
        }
        for (int o = 0; o < Page::OutputCount; ++o)
            p.outputs[o] = form_->outputBox(k, o)->isChecked();
    }
}

void Tsy_PmcdDlgGui::ApplyToGui()
{
    // updating_ is set while painting, and both this method and changed() return early while it is
    // set.
    if (!form_ || updating_)
        return;
    updating_ = true;
    const Page::Settings& s = page_->GetSettings();
    const bool parallel = s.mode == Page::ModeParallel;
    form_->RadioButtonSingle->setChecked(!parallel);
    form_->RadioButtonParallel->setChecked(parallel);
    // Designs retargeted from Taldor4 keep one PMCD.
    form_->RadioButtonParallel->setEnabled(parallel || !page_->IsRetarget());
    form_->TextLabelPmcd1->setText(parallel ? "PMCD_INST1" : "PMCD_INST");
    applyPmcd(0);
    applyPmcd(1);
    const StringBase note = page_->FeedbackNote();
    form_->TextLabelPmcdFb->setText(ToQString(note));
    form_->TextLabelPmcdFb->setVisible(!note.IsEmpty());
    updating_ = false;
}

void Tsy_PmcdDlgGui::applyPmcd(int k)
{
    const Page::Settings& s = page_->GetSettings();
    const Page::Pmcd& p = s.pmcd[k];
    // PMCD 2 (k = 1) is still painted in single mode, only disabled, so its settings are kept.
    const bool enabled = k == 0 || s.mode == Page::ModeParallel;
    form_->symbolFrame(k)->parentWidget()->setEnabled(enabled);
    Tsy_PmcdDlgUI_Imp::Symbol symbol;
    symbol.instance = ToQString(page_->PmcdName(k));
    symbol.enabled = enabled;
    for (int i = 0; i < Page::InputCount; ++i) {
        QComboBox* combo = form_->inputCombo(k, i);
        combo->clear();
        for (const StringBase& choice : page_->InputChoices(k, i))
            combo->addItem(ToQString(choice));
        // MatchFixedString compares without case. A clock missing from the rebuilt list gives -1,
        // and the combo then shows no selection.
        combo->setCurrentIndex(combo->findText(ToQString(p.inputs[i]), Qt::MatchFixedString));
        combo->setEnabled(p.used[i]);
        if (QCheckBox* box = form_->inputBox(k, i))
            box->setChecked(p.used[i]);
        symbol.inputs[i] = p.used[i];
    }
    for (int o = 0; o < Page::OutputCount; ++o) {
        QCheckBox* box = form_->outputBox(k, o);
        box->setChecked(p.outputs[o]);
        // CLKB1, CLKC1 and CLKD1 follow their inputs.
        const int input = o >= Page::OutB1 ? o - Page::OutB1 + Page::InB : Page::InA;
        box->setEnabled(p.used[input]);
        symbol.outputs[o] = p.outputs[o] && p.used[input];
    }
    form_->setSymbol(k, symbol);
}

void Tsy_PmcdDlgGui::changed()
{
    if (updating_)
        return;
    ReadFromGui();
    // An input just taken into use starts from a clock of its own.
    for (int k = 0; k < 2; ++k) {
        Page::Pmcd& p = page_->GetSettings().pmcd[k];
        // CLKA is skipped. An input taken out of use loses its CLKx1 output, e.g. InD (3) clears 3
        // - 1 + 4 = 6, OutD1. An input in use whose combo read empty gets DefaultChoice.
        for (int i = Page::InB; i < Page::InputCount; ++i) {
            if (!p.used[i])
                p.outputs[i - Page::InB + Page::OutB1] = false;
            else if (p.inputs[i].IsEmpty())
                p.inputs[i] = page_->DefaultChoice(k, i);
        }
    }
    ApplyToGui();
}

void Tsy_PmcdDlgGui::OnRadioSingle()
{
    changed();
}

void Tsy_PmcdDlgGui::OnRadioParallel()
{
    changed();
}

void Tsy_PmcdDlgGui::OnCheckPin()
{
    changed();
}

// The text is ignored; ReadFromGui rereads every combo anyway.
void Tsy_PmcdDlgGui::OnComboPmcd1ClkA(const QString&) { changed(); }
void Tsy_PmcdDlgGui::OnComboPmcd1ClkB(const QString&) { changed(); }
void Tsy_PmcdDlgGui::OnComboPmcd1ClkC(const QString&) { changed(); }
void Tsy_PmcdDlgGui::OnComboPmcd1ClkD(const QString&) { changed(); }
void Tsy_PmcdDlgGui::OnComboPmcd2ClkA(const QString&) { changed(); }
void Tsy_PmcdDlgGui::OnComboPmcd2ClkB(const QString&) { changed(); }
void Tsy_PmcdDlgGui::OnComboPmcd2ClkC(const QString&) { changed(); }
void Tsy_PmcdDlgGui::OnComboPmcd2ClkD(const QString&) { changed(); }
