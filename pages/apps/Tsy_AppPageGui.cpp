#include "pages/apps/Tsy_AppPageGui.h"

#include "gui/Gq_FormText.h"
#include "gui/Gq_ImageManager.h"
#include "gui/Gq_Wizard.h"
#include "gui/Gq_WizardPage.h"
#include "wizard/Tsy_DCMwizPage.h"

namespace Tsy_AppPageGui {

void ShowButtons(Gq_WizardPage* gui)
{
    if (Gq_Wizard* w = gui ? gui->wizard() : nullptr) {
        w->showMoreInfo(true);
        w->enableMoreInfo(true);
        w->showAdvanced(false);
        w->enableAdvanced(false);
    }
}

QString PictureOrDefault(Tsy_DCMwizPage& page, const StringBase& name, const char* fallback)
{
    const QString wanted = Gq::ToQString(name);
    if (Gq_ImageManager::getInstance()->hasImage(wanted))
        return wanted;
    page.IssueMessage("Unable to load requested bitmap.  Loading default.", false, false, false);
    return QString::fromLatin1(fallback);
}

} // namespace Tsy_AppPageGui
