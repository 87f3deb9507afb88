/*
 * Implements the shared controller behaviour of the application pages. When the page is shown, the
 * wizard buttons are set, then the page is loaded before the form is filled; Next reads the form
 * and returns the store's result, while Back reads the form without storing. The filling_ flag is
 * raised only around fillForm, so slots reached while filling can tell form signals from the
 * user's.
 */
#include "pages/apps/Tsy_AppPageGui.h"

#include "gui/Gq_FormText.h"
#include "gui/Gq_ImageManager.h"
#include "gui/Gq_Wizard.h"
#include "wizard/Tsy_DCMwizPage.h"

Tsy_AppPageGui::Tsy_AppPageGui(Tsy_DCMwizPage& page, const char* pageName, const char* helpTopic)
    : wizPage_(page), helpTopic_(helpTopic)
{
    setPageName(QString::fromLatin1(pageName));
}

Tsy_AppPageGui::~Tsy_AppPageGui() = default;

void Tsy_AppPageGui::onActive()
{
    if (Gq_Wizard* w = wizard()) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(false);
        w->enableAdvanced(false);
    }
    load();
    dataToWidgets();
}

bool Tsy_AppPageGui::onNext()
{
    widgetsToData();
    return store();
}

bool Tsy_AppPageGui::onBack()
{
    widgetsToData();
    return true;
}

void Tsy_AppPageGui::onMoreInfo()
{
    wizPage_.InvokeMoreInfo(helpTopic_);
}

void Tsy_AppPageGui::dataToWidgets()
{
    filling_ = true;
    fillForm();
    filling_ = false;
}

bool Tsy_DdrPageGui::onNext()
{
    // The form is refilled even when the store refuses, so it shows whatever the store changed in
    // the page.
    const bool stored = Tsy_AppPageGui::onNext();
    dataToWidgets();
    return stored;
}

void Tsy_DdrPageGui::choiceChanged()
{
    // Signals sent by fillForm end here, which keeps a fill from re-reading a half-filled form.
    if (filling())
        return;
    widgetsToData();
    settleChoice();
    dataToWidgets();
}

QString Tsy_AppPageGui::pictureOrDefault(const StringBase& name, const char* fallback)
{
    const QString wanted = Gq::ToQString(name);
    if (Gq_ImageManager::getInstance()->hasImage(wanted))
        return wanted;
    wizPage_.IssueMessage("Unable to load requested bitmap.  Loading default.", false, false, false);
    return QString::fromLatin1(fallback);
}
