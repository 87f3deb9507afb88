#include "lib/Tsy_JsonReader.h"

#include "port/Exception.h"

#include <algorithm>
#include <climits>

Tsy_JsonReader::Tsy_JsonReader(const nlohmann::ordered_json& node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path))
{
    if (!node_.is_object())
        Fail("expected an object");
}

bool Tsy_JsonReader::Has(const std::string& key) const
{
    return node_.contains(key);
}

std::string Tsy_JsonReader::childPath(const std::string& key) const
{
    return path_.empty() ? key : path_ + "." + key;
}

void Tsy_JsonReader::Fail(const std::string& reason) const
{
    throw Port::Exception(file_ + ": " + (path_.empty() ? std::string("top level") : path_) + ": " + reason);
}

void Tsy_JsonReader::FailAt(const std::string& key, const std::string& reason) const
{
    throw Port::Exception(file_ + ": " + childPath(key) + ": " + reason);
}

const nlohmann::ordered_json& Tsy_JsonReader::member(const std::string& key) const
{
    auto it = node_.find(key);
    if (it == node_.end())
        FailAt(key, "missing");
    return *it;
}

std::string Tsy_JsonReader::RequiredString(const std::string& key) const
{
    const auto& v = member(key);
    if (!v.is_string())
        FailAt(key, "expected a string");
    return v.get<std::string>();
}

std::string Tsy_JsonReader::OptionalString(const std::string& key, const std::string& fallback) const
{
    return Has(key) ? RequiredString(key) : fallback;
}

int Tsy_JsonReader::OptionalInt(const std::string& key, int fallback) const
{
    if (!Has(key))
        return fallback;
    const auto& v = member(key);
    if (!v.is_number_integer())
        FailAt(key, "expected a whole number");
    if (v.is_number_unsigned() ? v.get<unsigned long long>() > INT_MAX
                               : v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX)
        FailAt(key, "number out of range");
    return static_cast<int>(v.get<long long>());
}

bool Tsy_JsonReader::OptionalBool(const std::string& key, bool fallback) const
{
    if (!Has(key))
        return fallback;
    const auto& v = member(key);
    if (!v.is_boolean())
        FailAt(key, "expected true or false");
    return v.get<bool>();
}

std::vector<std::string> Tsy_JsonReader::OptionalStringList(const std::string& key) const
{
    std::vector<std::string> out;
    if (!Has(key))
        return out;
    const auto& v = member(key);
    if (!v.is_array())
        FailAt(key, "expected a list of strings");
    for (const auto& e : v) {
        if (!e.is_string())
            FailAt(key, "expected a list of strings");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<int> Tsy_JsonReader::IntList(const std::string& key) const
{
    std::vector<int> out;
    const auto& v = member(key);
    if (!v.is_array())
        FailAt(key, "expected a list of whole numbers");
    for (const auto& e : v) {
        bool outside = e.is_number_unsigned() ? e.get<unsigned long long>() > INT_MAX
                                              : e.get<long long>() < INT_MIN || e.get<long long>() > INT_MAX;
        if (!e.is_number_integer() || outside)
            FailAt(key, "expected a list of whole numbers");
        out.push_back(static_cast<int>(e.get<long long>()));
    }
    return out;
}

void Tsy_JsonReader::ForEachMember(const std::string& key,
                                   const std::function<void(const std::string&, const Tsy_JsonReader&)>& visit) const
{
    if (!Has(key))
        return;
    const auto& v = member(key);
    if (!v.is_object())
        FailAt(key, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_object())
            FailAt(key + "." + it.key(), "expected an object");
        visit(it.key(), Tsy_JsonReader(it.value(), file_, childPath(key) + "." + it.key()));
    }
}

void Tsy_JsonReader::ForEach(const std::string& key, const std::function<void(const Tsy_JsonReader&)>& visit) const
{
    if (!Has(key))
        return;
    const auto& v = member(key);
    if (!v.is_array())
        FailAt(key, "expected a list");
    for (size_t i = 0; i < v.size(); ++i) {
        std::string p = childPath(key) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object())
            throw Port::Exception(file_ + ": " + p + ": expected an object");
        visit(Tsy_JsonReader(v[i], file_, p));
    }
}

Tsy_JsonReader Tsy_JsonReader::Child(const std::string& key) const
{
    const auto& v = member(key);
    if (!v.is_object())
        FailAt(key, "expected an object");
    return Tsy_JsonReader(v, file_, childPath(key));
}

namespace {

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

void Tsy_JsonReader::RefuseUnknownKeys(const std::vector<std::string>& known) const
{
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end())
            continue;
        std::string list, nearest;
        size_t best = 3; // further off than this is no likely typo
        for (const auto& k : known) {
            size_t d = editDistance(it.key(), k);
            if (d < best) {
                best = d;
                nearest = k;
            }
            list += (list.empty() ? "" : ", ") + k;
        }
        if (!nearest.empty())
            FailAt(printable(it.key()), "unknown key; did you mean \"" + nearest + "\"?");
        FailAt(printable(it.key()), "unknown key (known: " + list + ")");
    }
}
