#pragma once
// The family classes that select the rules of the pages, by family key. The
// device catalogue lists the classes of each family among its capabilities
// ("class=generation45", data/devices.json); a family outside the catalogue
// is in no class.

#include "port/StringBase.h"

namespace Tsy_Family {

// The fourth and fifth generation: DCM_ADV, performance modes, PMCD.
bool IsGeneration45(const StringBase& family);
// The fourth generation alone.
bool IsGeneration4(const StringBase& family);
// The Membra-3E class (DCM_SP).
bool IsMembra3E(const StringBase& family);
// The Taldor-II Pro families.
bool IsTaldor2Pro(const StringBase& family);
// The Taldor-II families.
bool IsTaldor2(const StringBase& family);
// The Membra-3 families.
bool IsMembra3(const StringBase& family);
// The one family of that key (a rule of a single family).
bool Is(const StringBase& family, const char* key);

} // namespace Tsy_Family
