#pragma once
// What the controllers of the application pages share: the wizard buttons
// they show, and the pictures they ask the registry for.

#include "port/StringBase.h"

#include <QString>

class Gq_WizardPage;
class Tsy_DCMwizPage;

namespace Tsy_AppPageGui {

// More Info shown and enabled, Advanced hidden and disabled.
void ShowButtons(Gq_WizardPage* gui);
// The picture of that name when the registry has it; otherwise the page
// says so and the default stands in.
QString PictureOrDefault(Tsy_DCMwizPage& page, const StringBase& name, const char* fallback);

} // namespace Tsy_AppPageGui
