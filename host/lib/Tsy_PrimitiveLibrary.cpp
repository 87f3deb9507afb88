/*
 * Loads primitive definitions from a JSON text and answers lookups and value checks against them.
 * LoadFile tries Tsy_ScanPrimitives first; when that fails or meets a type twice, the text is
 * parsed with Tsy_ParseJson and read through Tsy_JsonReader, so any fault is reported with its
 * file and path. Instance keeps one library loaded on first use. Tsy_AttrValueProblem checks a
 * value against a definition, choosing between a list of allowed values, a single "min:max" range
 * and the number forms of integer and real attributes.
 */
#include "lib/Tsy_PrimitiveLibrary.h"

#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_JsonReader.h"
#include "lib/Tsy_PrimitiveScan.h"
#include "port/Exception.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

bool Tsy_IsWizardAttributeName(const std::string& name)
{
    // rfind from position 0 compares only at the start, so this is a prefix test: "TSY_X" matches,
    // "MY_TSY_X" does not.
    return name.rfind("TESY_ONLY_", 0) == 0 || name.rfind("TSY_", 0) == 0;
}

bool Tsy_AttrDef::IsHdlProperty() const
{
    // A wizard-prefixed name is excluded even when its definition says hdl.
    return hdl && !Tsy_IsWizardAttributeName(name);
}

const Tsy_AttrDef* Tsy_PrimitiveDef::FindAttr(const std::string& name) const
{
    for (const auto& a : attributes)
        if (a.name == name)
            return &a;
    return nullptr;
}

const Tsy_PinDef* Tsy_PrimitiveDef::FindPin(const std::string& name) const
{
    for (const auto& p : pins)
        if (p.name == name)
            return &p;
    return nullptr;
}

namespace {

// The whole text as a number: no leading blanks, no trailing characters.
bool wholeInteger(const std::string& text, long long& out)
{
    // strtoll would skip leading blanks, so they are refused here; trailing text fails the end
    // check and overflow sets errno. "12" gives 12; "12a", " 12" and "" give false.
    if (text.empty() || text.size() > 24 || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool wholeReal(const std::string& text, double& out)
{
    if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    // The character filter runs before strtod, and a finite result is required as well.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false; // no hexadecimal, "inf" or "nan"
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool splitRange(const std::string& entry, long long& lo, long long& hi)
{
    // Splits at the first colon, so "-5:5" gives -5 and 5, while "2:" fails on the empty text
    // after it.
    size_t colon = entry.find(':');
    return colon != std::string::npos && wholeInteger(entry.substr(0, colon), lo) &&
           wholeInteger(entry.substr(colon + 1), hi);
}

std::string joined(const std::vector<std::string>& values)
{
    std::string out;
    for (const auto& v : values)
        out += (out.empty() ? "" : ", ") + v;
    return out;
}

// A listed value, matched without regard to case (and numerically for reals).
const std::string* listedValue(const Tsy_AttrDef& def, const std::string& value)
{
    double number = 0.0, listed = 0.0;
    // For real attributes a listed "1.5" also matches "1.50", and the listed spelling is what is
    // returned.
    bool numeric = def.hdlType == "real" && wholeReal(value, number);
    for (const auto& v : def.values) {
        if (StringBase(v).EqualsNoCase(value))
            return &v;
        if (numeric && wholeReal(v, listed) && listed == number)
            return &v;
    }
    return nullptr;
}

std::string numberProblem(const Tsy_AttrDef& def, const std::string& value)
{
    long long lo = 0, hi = 0, n = 0;
    // For an integer attribute with the single entry "2:32", "40" gives "an integer from 2 to 32"
    // and "7" an empty string.
    bool ranged = def.values.size() == 1 && splitRange(def.values[0], lo, hi);
    if (def.hdlType == "integer") {
        std::string allowed = ranged ? "an integer from " + std::to_string(lo) + " to " + std::to_string(hi)
                                     : "an integer";
        return wholeInteger(value, n) && (!ranged || (n >= lo && n <= hi)) ? std::string() : allowed;
    }
    double r = 0.0;
    return wholeReal(value, r) ? std::string() : "a number";
}

} // namespace

std::string Tsy_ShownValue(const std::string& value)
{
    std::string out = value.size() > 40 ? value.substr(0, 40) + "..." : value;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return out;
}

std::string Tsy_AttrValueProblem(const Tsy_AttrDef& def, const std::string& value, std::string* canonical)
{
    // Set first so that *canonical holds a value on every return, failures included.
    if (canonical)
        *canonical = value;
    // For an HDL attribute whose default is "TRUE", an empty value gets "a value (it may not be
    // empty)".
    if (value.empty())
        return def.defaultValue.empty() || (!def.hdl && def.values.empty()) ? std::string()
                                                                             : "a value (it may not be empty)";
    long long lo = 0, hi = 0;
    // A single "lo:hi" entry is a range, not a one-item list, so it falls through to the number
    // check.
    bool ranged = def.values.size() == 1 && splitRange(def.values[0], lo, hi);
    if (!def.values.empty() && !ranged) {
        const std::string* listed = listedValue(def, value);
        if (!listed)
            return "one of " + joined(def.values);
        if (canonical)
            *canonical = *listed;
        return std::string();
    }
    // String, hex and bit attributes without a list take any non-empty text.
    if (def.hdlType == "integer" || def.hdlType == "real")
        return numberProblem(def, value);
    return std::string();
}

namespace {

const char* const kHdlTypes[] = {"string", "integer", "real", "hex", "bit"};

Tsy_PinDef readPin(const Tsy_JsonReader& r)
{
    Tsy_PinDef pin;
    pin.name = r.RequiredString("name");
    pin.direction = r.RequiredString("direction");
    // Compared exactly, so "in" fails; the message names the pin, such as "primitives[3].pins[1]".
    if (pin.direction != "IN" && pin.direction != "OUT")
        r.Fail("'direction' must be \"IN\" or \"OUT\"");
    pin.width = r.OptionalInt("width", 1);
    if (pin.width < 1 || pin.width > 64)
        r.Fail("'width' must be between 1 and 64");
    pin.startsActive = r.OptionalBool("active", false);
    return pin;
}

Tsy_AttrDef readAttr(const Tsy_JsonReader& r)
{
    Tsy_AttrDef attr;
    attr.name = r.RequiredString("name");
    attr.hdlType = r.OptionalString("type", "string");
    bool known = false;
    for (const char* t : kHdlTypes)
        known = known || attr.hdlType == t;
    if (!known)
        r.Fail("'type' must be string, integer, real, hex or bit");
    attr.defaultValue = r.OptionalString("default", "");
    attr.values = r.OptionalStringList("values");
    // Stored as one more value, [2, 32] becoming "2:32"; it counts as a range only when it is the
    // sole entry.
    if (r.Has("range")) {
        std::vector<int> range = r.IntList("range");
        if (range.size() != 2 || range[0] > range[1])
            r.Fail("'range' must be [min, max] with min <= max");
        attr.values.push_back(std::to_string(range[0]) + ":" + std::to_string(range[1]));
    }
    attr.startsActive = r.OptionalBool("active", true);
    attr.onTemplate = r.OptionalBool("template", true);
    attr.hdl = r.OptionalBool("hdl", true);
    attr.required = r.OptionalBool("required", false);
    if (attr.required && !attr.hdl)
        r.Fail("only an HDL attribute can be 'required'");
    return attr;
}

Tsy_PrimitiveDef readPrimitive(const Tsy_JsonReader& r)
{
    Tsy_PrimitiveDef def;
    def.type = r.RequiredString("type");
    def.description = r.OptionalString("description", "");
    r.ForEach("pins", [&](const Tsy_JsonReader& p) {
        Tsy_PinDef pin = readPin(p);
        // A name seen before fails at its second definition, whose index the message names.
        if (def.FindPin(pin.name))
            p.Fail("pin '" + pin.name + "' is defined twice");
        def.pins.push_back(pin);
    });
    r.ForEach("attributes", [&](const Tsy_JsonReader& a) {
        Tsy_AttrDef attr = readAttr(a);
        if (def.FindAttr(attr.name))
            a.Fail("attribute '" + attr.name + "' is defined twice");
        def.attributes.push_back(attr);
    });
    return def;
}

} // namespace

std::unique_ptr<Tsy_PrimitiveLibrary> Tsy_PrimitiveLibrary::LoadFile(const std::string& path)
{
    const std::string text = Tsy_ReadTextFile(path);
    auto lib = std::make_unique<Tsy_PrimitiveLibrary>();
    Tsy_ScannedPrimitives scanned;
    bool twice = false;
    if (Tsy_ScanPrimitives(text, scanned)) {
        for (auto& def : scanned.primitives)
            twice = twice || !lib->defs_.emplace(def.type, std::move(def)).second;
        lib->pinAttrs_ = std::move(scanned.pinAttrs);
        if (!twice)
            return lib;
        // A primitive defined twice: the full reader says where.
        lib = std::make_unique<Tsy_PrimitiveLibrary>();
    }
    Tsy_Json doc = Tsy_ParseJson(text, path);
    Tsy_JsonReader root(doc, path);
    root.ForEach("primitives", [&](const Tsy_JsonReader& p) {
        Tsy_PrimitiveDef def = readPrimitive(p);
        if (lib->defs_.count(def.type))
            p.Fail("primitive '" + def.type + "' is defined twice");
        lib->defs_[def.type] = std::move(def);
    });
    // Order is kept, since FindPinAttr returns the first pattern that matches.
    root.ForEach("pinAttributes", [&](const Tsy_JsonReader& a) { lib->pinAttrs_.push_back(readAttr(a)); });
    return lib;
}

const Tsy_PrimitiveLibrary& Tsy_PrimitiveLibrary::Instance()
{
    // Initialized once on first call; if LoadFile throws, the next call tries again.
    static std::unique_ptr<Tsy_PrimitiveLibrary> lib = LoadFile(Tsy_DataFile("primitives.json"));
    return *lib;
}

const Tsy_PrimitiveDef* Tsy_PrimitiveLibrary::Find(const std::string& type) const
{
    auto it = defs_.find(type);
    return it == defs_.end() ? nullptr : &it->second;
}

const Tsy_PrimitiveDef* Tsy_PrimitiveLibrary::FindNoCase(const std::string& name) const
{
    // std::map iterates in key order, so among several case variants the first in that order is
    // returned.
    for (const auto& kv : defs_)
        if (StringBase(kv.first).EqualsNoCase(name))
            return &kv.second;
    return nullptr;
}

std::vector<std::string> Tsy_PrimitiveLibrary::Types() const
{
    std::vector<std::string> out;
    for (const auto& kv : defs_)
        out.push_back(kv.first);
    return out;
}

namespace {

// '#' stands for a record number (1 to 999, no leading zero), '*' for a port
// name (capitals and digits); everything else for itself.
bool numberedNameMatches(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '#' || *pattern == '*') {
        const bool number = *pattern == '#';
        // Each run length from 1 up is tried, backtracking on failure: "A#B" against "A12B" fails
        // with "1", then matches with "12".
        for (int n = 1; n <= 32 && name[n - 1] != '\0'; ++n) {
            char c = name[n - 1];
            // A number is one to three digits with no leading zero, so "0" and "1000" fail; a port
            // name is up to 32 capitals or digits.
            bool fits = number ? (c >= '0' && c <= '9' && !(n == 1 && c == '0') && n <= 3)
                               : ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
            if (!fits)
                return false;
            if (numberedNameMatches(pattern + 1, name + n))
                return true;
        }
        return false;
    }
    return *pattern == *name && numberedNameMatches(pattern + 1, name + 1);
}

} // namespace

const Tsy_AttrDef* Tsy_PrimitiveLibrary::FindPinAttr(const std::string& name) const
{
    for (const auto& a : pinAttrs_)
        if (numberedNameMatches(a.name.c_str(), name.c_str()))
            return &a;
    return nullptr;
}
