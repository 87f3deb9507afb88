#include "wizard/Tsy_Family.h"

#include "lib/Tsy_DeviceCatalog.h"
#include "wizard/Tsy_Capabilities.h"

namespace Tsy_Family {

namespace {

// The classes of a family are entries of its capability list in the device
// catalogue; a family the catalogue does not know is in no class.
bool inClass(const StringBase& family, const char* familyClass)
{
    const Tsy_FamilyInfo* info = Tsy_DeviceCatalog::Instance().FindFamily(family.str());
    return info && info->Has(std::string(Tsy_Capability::ClassPrefix) + familyClass);
}

} // namespace

bool IsGeneration45(const StringBase& f)
{
    return inClass(f, "generation45");
}

bool IsGeneration4(const StringBase& f)
{
    return inClass(f, "generation4");
}

bool IsMembra3E(const StringBase& f)
{
    return inClass(f, "membra3e");
}

bool IsTaldor2Pro(const StringBase& f)
{
    return inClass(f, "taldor2pro");
}

bool IsTaldor2(const StringBase& f)
{
    return inClass(f, "taldor2");
}

bool IsMembra3(const StringBase& f)
{
    return inClass(f, "membra3");
}

bool Is(const StringBase& f, const char* key)
{
    return f.Compare(key, Port::CompareNoCase) == 0;
}

} // namespace Tsy_Family
