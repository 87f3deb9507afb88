#pragma once
// What the two conversion pages share: the one message of every failure, the
// check of a stored clock against the page's list, and the pins they switch.

#include "db/Tsy_WizData.h"
#include "port/StringBase.h"

class Tsy_DCMwizPage;

namespace Tsy_ConversionPage {

// Every failure of the conversion pages says this and keeps the page.
constexpr const char* kDataError = "Tessaly internal data error";

// The list's own spelling of the clock; empty when the list lacks it.
StringBase Listed(const Tsy_StrArray& list, const StringBase& clock);
// A clock no list holds (a design file written by hand, a batch setting):
// the page names it and the values it takes, and stays.
void RefuseUnlisted(Tsy_DCMwizPage& page, const char* attribute, const StringBase& clock, const Tsy_StrArray& list);
void SetPinActive(Tsy_Block* block, const StringBase& pin, bool active);

} // namespace Tsy_ConversionPage
