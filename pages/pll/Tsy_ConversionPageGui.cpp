/*
 * Base controller for the conversion pages. Each visit reloads the page and then copies the
 * selected clock into the combo box and redraws the picture. A clock the designer picks goes
 * straight to the page. Next copies the combo text again before storing. The writing_ flag marks
 * the stretch where the form is written from the page, so the combo slot ignores that fill.
 */
#include "pages/pll/Tsy_ConversionPageGui.h"

#include "gui/Gq_FormText.h"
#include "gui/Gq_Wizard.h"
#include "pages/pll/Tsy_ConversionPage.h"
#include "wizard/Tsy_HelpTopics.h"

#include <QComboBox>

using Gq::FromQString;

// The form waits for the page to be shown (buildPageWidget).
Tsy_ConversionPageGui::Tsy_ConversionPageGui(Tsy_ConversionPage* page, const char* pageName) : page_(page)
{
    setPageName(pageName);
}

void Tsy_ConversionPageGui::connectClockCombo(QComboBox* combo)
{
    connect(combo, &QComboBox::textActivated, this, &Tsy_ConversionPageGui::OnComboClk);
}

void Tsy_ConversionPageGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(false);
        w->enableAdvanced(false);
    }
    // Load must run before dataToWidgets, because dataToWidgets shows the clock that Load has just
    // read.
    page_->Load();
    dataToWidgets();
}

void Tsy_ConversionPageGui::dataToWidgets()
{
    // Set for the whole fill, so that OnComboClk returns at once if it is reached while the combo
    // is being set from the page.
    writing_ = true;
    Gq::SelectComboText(clockCombo(), page_->GetSelectedClock());
    showPicture();
    writing_ = false;
}

void Tsy_ConversionPageGui::widgetsToData()
{
    page_->SetSelectedClock(FromQString(clockCombo()->currentText()));
}

void Tsy_ConversionPageGui::OnComboClk(const QString& text)
{
    if (writing_)
        return;
    page_->SetSelectedClock(FromQString(text));
    showPicture();
}

bool Tsy_ConversionPageGui::onNext()
{
    widgetsToData();
    return page_->Store();
}

// Back leaves the page as it was: nothing is forced before Next.
bool Tsy_ConversionPageGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_ConversionPageGui::onMoreInfo()
{
    page_->InvokeMoreInfo(Tsy_HelpTopic::DcmToPll);
}
