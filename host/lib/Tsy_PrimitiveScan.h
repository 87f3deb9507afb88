#pragma once
// The primitive library read straight from the reader's events into its
// definitions, with no value tree in between.

#include "lib/Tsy_PrimitiveLibrary.h"

#include <string>
#include <vector>

struct Tsy_ScannedPrimitives {
    std::vector<Tsy_PrimitiveDef> primitives;
    std::vector<Tsy_AttrDef> pinAttrs;
};

// False when the text is of any shape the scan does not take for certain:
// bytes outside ASCII, a syntax fault, a key given twice, a value of another
// kind or out of its bounds, a name defined twice. Such text is left to the
// full reader, which reads what is good in it and refuses the rest in its
// own words; whatever the scan takes, the full reader would read alike.
bool Tsy_ScanPrimitives(const std::string& text, Tsy_ScannedPrimitives& out);
