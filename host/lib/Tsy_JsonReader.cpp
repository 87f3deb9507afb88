/*
 * Checks the members of a parsed JSON value against what the caller expects, and turns each
 * mismatch into a Port::Exception reading file, path and reason. A root reader owns the file name
 * and a starting path. ForEach, ForEachMember and Child make readers that point back to their
 * parent and keep only the key and the name or index below it, so Path walks that chain only when
 * a message is built. Getters go through member, which fails on a missing key; optional getters
 * test Has first, so an absent key gives the fallback while a present key of the wrong kind still
 * fails.
 */
#include "lib/Tsy_JsonReader.h"

#include "port/Exception.h"

#include <algorithm>
#include <climits>

namespace {

bool fitsInt(const Tsy_Json& v)
{
    // An Unsigned value is non-negative by its kind, so only INT_MAX bounds it; any other kind is
    // read from the signed field.
    return v.kind == Tsy_Json::Kind::Unsigned ? v.whole <= INT_MAX : v.integer >= INT_MIN && v.integer <= INT_MAX;
}

int asInt(const Tsy_Json& v)
{
    // Callers check fitsInt first, so neither cast receives a value outside int.
    return v.kind == Tsy_Json::Kind::Unsigned ? static_cast<int>(v.whole) : static_cast<int>(v.integer);
}

} // namespace

// file_ points at this reader's own ownFile_; a copy would keep pointing into the original, which
// is one reason copying is deleted.
Tsy_JsonReader::Tsy_JsonReader(const Tsy_Json& node, std::string file, std::string path)
    : node_(node), ownFile_(std::move(file)), ownPath_(std::move(path)), file_(&ownFile_)
{
    if (!node_.IsObject())
        Fail("expected an object");
}

Tsy_JsonReader::Tsy_JsonReader(const Tsy_Json& node, const Tsy_JsonReader& parent, const std::string& key,
                               const std::string* name, size_t index)
    : node_(node), file_(parent.file_), parent_(&parent), key_(key), name_(name), index_(index)
{
}

// Rebuilt on each call: element 2 of "blocks" under a root with an empty path gives "blocks[2]",
// and Child("clock") of that reader gives "blocks[2].clock".
std::string Tsy_JsonReader::Path() const
{
    if (!parent_)
        return ownPath_;
    std::string path = parent_->childPath(key_);
    if (name_)
        return path + "." + *name_;
    if (index_ != std::string::npos)
        return path + "[" + std::to_string(index_) + "]";
    return path;
}

bool Tsy_JsonReader::Has(std::string_view key) const
{
    return node_.Find(key) != nullptr;
}

std::string Tsy_JsonReader::childPath(const std::string& key) const
{
    const std::string path = Path();
    // With an empty path the key stands alone, giving "pins: missing" rather than ".pins:
    // missing".
    return path.empty() ? key : path + "." + key;
}

void Tsy_JsonReader::Fail(const std::string& reason) const
{
    const std::string path = Path();
    throw Port::Exception(File() + ": " + (path.empty() ? std::string("top level") : path) + ": " + reason);
}

void Tsy_JsonReader::FailAt(const std::string& key, const std::string& reason) const
{
    throw Port::Exception(File() + ": " + childPath(key) + ": " + reason);
}

const Tsy_Json& Tsy_JsonReader::member(std::string_view key) const
{
    const Tsy_Json* found = node_.Find(key);
    if (!found)
        FailAt(std::string(key), "missing");
    return *found;
}

std::string Tsy_JsonReader::RequiredString(std::string_view key) const
{
    const auto& v = member(key);
    if (!v.IsString())
        FailAt(std::string(key), "expected a string");
    return v.text;
}

std::string Tsy_JsonReader::OptionalString(std::string_view key, const std::string& fallback) const
{
    // A present member that is not a string fails; the fallback is only for an absent key.
    return Has(key) ? RequiredString(key) : fallback;
}

int Tsy_JsonReader::OptionalInt(std::string_view key, int fallback) const
{
    if (!Has(key))
        return fallback;
    const auto& v = member(key);
    if (!v.IsWholeNumber())
        FailAt(std::string(key), "expected a whole number");
    // Kind is tested before range, so 2.5 reports "expected a whole number" and 3000000000 reports
    // "number out of range".
    if (!fitsInt(v))
        FailAt(std::string(key), "number out of range");
    return asInt(v);
}

bool Tsy_JsonReader::OptionalBool(std::string_view key, bool fallback) const
{
    if (!Has(key))
        return fallback;
    const auto& v = member(key);
    if (!v.IsBoolean())
        FailAt(std::string(key), "expected true or false");
    return v.boolean;
}

std::vector<std::string> Tsy_JsonReader::OptionalStringList(std::string_view key) const
{
    std::vector<std::string> out;
    if (!Has(key))
        return out;
    const auto& v = member(key);
    if (!v.IsArray())
        FailAt(std::string(key), "expected a list of strings");
    for (const auto& e : v.items) {
        if (!e.IsString())
            FailAt(std::string(key), "expected a list of strings");
        out.push_back(e.text);
    }
    return out;
}

// Unlike the Optional getters, an absent key fails as "missing".
std::vector<int> Tsy_JsonReader::IntList(const std::string& key) const
{
    std::vector<int> out;
    const auto& v = member(key);
    if (!v.IsArray())
        FailAt(key, "expected a list of whole numbers");
    for (const auto& e : v.items) {
        if (!e.IsWholeNumber() || !fitsInt(e))
            FailAt(key, "expected a list of whole numbers");
        out.push_back(asInt(e));
    }
    return out;
}

void Tsy_JsonReader::ForEachMember(const std::string& key,
                                   const std::function<void(const std::string&, const Tsy_JsonReader&)>& visit) const
{
    if (!Has(key))
        return;
    const auto& v = member(key);
    if (!v.IsObject())
        FailAt(key, "expected an object");
    for (const auto& [name, value] : v.members) {
        if (!value.IsObject())
            FailAt(key + "." + name, "expected an object");
        // The child keeps a pointer to 'name', which lives in the parsed value and so outlasts the
        // visit.
        visit(name, Tsy_JsonReader(value, *this, key, &name, std::string::npos));
    }
}

void Tsy_JsonReader::ForEach(const std::string& key, const std::function<void(const Tsy_JsonReader&)>& visit) const
{
    if (!Has(key))
        return;
    const auto& v = member(key);
    if (!v.IsArray())
        FailAt(key, "expected a list");
    for (size_t i = 0; i < v.items.size(); ++i) {
        // The element reader is built before the kind check so that the failure already carries
        // "[i]" in its path.
        Tsy_JsonReader element(v.items[i], *this, key, nullptr, i);
        if (!v.items[i].IsObject())
            element.Fail("expected an object");
        visit(element);
    }
}

Tsy_JsonReader Tsy_JsonReader::Child(const std::string& key) const
{
    const auto& v = member(key);
    if (!v.IsObject())
        FailAt(key, "expected an object");
    // The returned reader refers to *this and must not outlive it.
    return Tsy_JsonReader(v, *this, key, nullptr, std::string::npos);
}

namespace {

// Edit distance kept in one row of b.size()+1 cells; 'diagonal' saves the previous row's cell at
// j-1 before it is overwritten. "widht" against "width" gives 2, since swapping two letters costs
// two substitutions.
size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A key as it may be shown on a terminal.
std::string printable(const std::string& key)
{
    std::string out;
    for (unsigned char c : key.substr(0, 64))
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return key.size() > 64 ? out + "..." : out;
}

} // namespace

void Tsy_JsonReader::RefuseUnknownKeys(std::initializer_list<std::string_view> known) const
{
    for (const auto& member : node_.members) {
        const std::string& name = member.first;
        if (std::find(known.begin(), known.end(), name) != known.end())
            continue;
        std::string list, nearest;
        // Only distances 1 and 2 qualify; an exact match was already skipped above. On a tie the
        // earlier known key stays, as only a strictly smaller distance replaces it.
        size_t best = 3; // further off than this is no likely typo
        for (const std::string_view key : known) {
            const std::string k(key);
            size_t d = editDistance(name, k);
            if (d < best) {
                best = d;
                nearest = k;
            }
            list += (list.empty() ? "" : ", ") + k;
        }
        if (!nearest.empty())
            FailAt(printable(name), "unknown key; did you mean \"" + nearest + "\"?");
        FailAt(printable(name), "unknown key (known: " + list + ")");
    }
}
