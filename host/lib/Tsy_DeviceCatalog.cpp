/*
 * Loads the device catalogue from JSON and answers lookups in it. LoadFile reads every family
 * before any device, so each device is checked against a known family and its name prefix;
 * repeated families or devices are refused. Lookups compare names without regard to case and
 * return pointers into the catalogue's vectors, which nothing changes after loading. The shared
 * instance is loaded on first use.
 */
#include "lib/Tsy_DeviceCatalog.h"

#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_JsonReader.h"
#include "port/StringBase.h"

#include <algorithm>
#include <cctype>

bool Tsy_FamilyInfo::Has(const std::string& capability) const
{
    return std::find(capabilities.begin(), capabilities.end(), capability) != capabilities.end();
}

bool Tsy_FamilyInfo::HasPrimitive(const std::string& type) const
{
    return std::find(primitives.begin(), primitives.end(), type) != primitives.end();
}

namespace {

// Whether the first 'length' characters of a and b agree without regard to
// case. Names are looked up on every part given and every device loaded:
// no copies, and most comparisons end at the first character.
bool sameNoCase(const std::string& a, const std::string& b, size_t length)
{
    // Equal bytes skip the tolower calls; the cast keeps bytes above 127 from reaching tolower as
    // negative values.
    for (size_t i = 0; i < length; ++i)
        if (a[i] != b[i] && std::tolower(static_cast<unsigned char>(a[i])) !=
                                std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && sameNoCase(a, b, a.size());
}

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && sameNoCase(text, prefix, prefix.size());
}

Tsy_FamilyInfo readFamily(const Tsy_JsonReader& r)
{
    Tsy_FamilyInfo f;
    f.key = r.RequiredString("key");
    f.name = r.OptionalString("name", f.key);
    f.prefix = r.RequiredString("prefix");
    f.templates = r.OptionalStringList("templates");
    f.primitives = r.OptionalStringList("primitives");
    f.capabilities = r.OptionalStringList("capabilities");
    f.speedFile = r.RequiredString("speed_file");
    f.speedGrades = r.OptionalStringList("speed_grades");
    // A family without grades is refused here, so SpeedGradesOf never returns an empty list for a
    // device of a loaded catalogue.
    if (f.speedGrades.empty())
        r.Fail("a family needs at least one speed grade");
    for (const auto& t : f.templates)
        if (!f.HasPrimitive(t))
            r.Fail("template '" + t + "' is not among the family's primitives");
    return f;
}

} // namespace

std::unique_ptr<Tsy_DeviceCatalog> Tsy_DeviceCatalog::LoadFile(const std::string& path)
{
    auto cat = std::make_unique<Tsy_DeviceCatalog>();
    Tsy_Json doc = Tsy_ReadJsonFile(path);
    Tsy_JsonReader root(doc, path);
    root.ForEach("families", [&](const Tsy_JsonReader& r) {
        Tsy_FamilyInfo f = readFamily(r);
        // The key is compared without case, so "Taldor5" after "taldor5" counts as a repeat.
        if (cat->FindFamily(f.key))
            r.Fail("family '" + f.key + "' is defined twice");
        cat->families_.push_back(std::move(f));
    });
    root.ForEach("devices", [&](const Tsy_JsonReader& r) {
        Tsy_DeviceInfo d;
        d.name = r.RequiredString("name");
        d.family = r.RequiredString("family");
        d.speedGrades = r.OptionalStringList("speed_grades");
        d.traits = r.OptionalStringList("traits");
        const Tsy_FamilyInfo* f = cat->FindFamily(d.family);
        if (!f)
            r.Fail("unknown family '" + d.family + "'");
        // Unlike the lookups, this prefix check is case-sensitive.
        if (d.name.compare(0, f->prefix.size(), f->prefix) != 0)
            r.Fail("device name must begin with the family prefix '" + f->prefix + "'");
        if (cat->FindDevice(d.name))
            r.Fail("device '" + d.name + "' is defined twice");
        cat->devices_.push_back(std::move(d));
    });
    return cat;
}

const Tsy_DeviceCatalog& Tsy_DeviceCatalog::Instance()
{
    // Loaded on the first call; if loading throws, the static stays uninitialised and the next
    // call tries again.
    static std::unique_ptr<Tsy_DeviceCatalog> cat = LoadFile(Tsy_DataFile("devices.json"));
    return *cat;
}

const Tsy_FamilyInfo* Tsy_DeviceCatalog::FindFamily(const std::string& key) const
{
    for (const auto& f : families_)
        if (equalNoCase(f.key, key))
            return &f;
    return nullptr;
}

const Tsy_DeviceInfo* Tsy_DeviceCatalog::FindDevice(const std::string& name) const
{
    for (const auto& d : devices_)
        if (equalNoCase(d.name, name))
            return &d;
    return nullptr;
}

const std::vector<std::string>& Tsy_DeviceCatalog::SpeedGradesOf(const Tsy_DeviceInfo& device) const
{
    if (!device.speedGrades.empty())
        return device.speedGrades;
    // Every device in the catalogue has passed the family check in LoadFile, so this lookup finds
    // its family.
    return FindFamily(device.family)->speedGrades;
}

bool Tsy_DeviceCatalog::FindPart(const std::string& part, Tsy_PartInfo& out) const
{
    // The first device, in catalogue order, whose name begins the part and whose remainder is
    // empty or one of its grades wins. With devices t5da1 and t5da12, "T5DA12-1" leaves "2-1"
    // after t5da1, which is no grade, so t5da12 is tried next.
    for (const auto& d : devices_) {
        if (!startsWithNoCase(part, d.name))
            continue;
        std::string grade = part.substr(d.name.size());
        const auto& grades = SpeedGradesOf(d);
        bool known = grade.empty();
        for (const auto& g : grades)
            known = known || equalNoCase(g, grade);
        if (!known)
            continue;
        // The device's spelling replaces the caller's: "T5DA1-2" yields part t5da1-2.
        out.part = d.name + grade;
        out.device = d.name;
        out.speedGrade = grade;
        out.family = FindFamily(d.family);
        out.deviceInfo = &d;
        return true;
    }
    return false;
}

std::vector<Tsy_PartInfo> Tsy_DeviceCatalog::Parts() const
{
    std::vector<Tsy_PartInfo> out;
    for (const auto& d : devices_) {
        // A device with no grades of its own lists its family's, so every device yields at least
        // one part.
        for (const auto& g : SpeedGradesOf(d)) {
            Tsy_PartInfo p;
            p.part = d.name + g;
            p.device = d.name;
            p.speedGrade = g;
            p.family = FindFamily(d.family);
            p.deviceInfo = &d;
            out.push_back(p);
        }
    }
    return out;
}
