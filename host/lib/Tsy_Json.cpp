#include "lib/Tsy_Json.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <unordered_map>

double Tsy_Json::AsReal() const
{
    switch (kind) {
    case Kind::Integer: return static_cast<double>(integer);
    case Kind::Unsigned: return static_cast<double>(whole);
    case Kind::Real: return real;
    default: return 0.0;
    }
}

std::string Tsy_Json::WholeNumberText() const
{
    return kind == Kind::Integer ? std::to_string(integer) : std::to_string(whole);
}

const Tsy_Json* Tsy_Json::Find(const std::string& key) const
{
    for (const auto& m : members)
        if (m.first == key)
            return &m.second;
    return nullptr;
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A key given twice keeps its first place and takes its last value. Small
// objects are scanned; a speed file's thousand figures get an index.
void mergeRepeatedKeys(std::vector<Tsy_Json::Member>& members)
{
    constexpr size_t kIndexFrom = 16;
    std::vector<Tsy_Json::Member> merged;
    std::unordered_map<std::string_view, size_t> index;
    auto placeOf = [&](const std::string& key) -> size_t {
        if (merged.size() < kIndexFrom) {
            for (size_t i = 0; i < merged.size(); ++i)
                if (merged[i].first == key)
                    return i;
            return merged.size();
        }
        if (index.empty())
            for (size_t i = 0; i < merged.size(); ++i)
                index.emplace(merged[i].first, i);
        auto it = index.find(key);
        return it == index.end() ? merged.size() : it->second;
    };
    merged.reserve(members.size());
    for (auto& m : members) {
        size_t at = placeOf(m.first);
        if (at < merged.size()) {
            merged[at].second = std::move(m.second);
            continue;
        }
        merged.push_back(std::move(m));
        if (!index.empty())
            index.emplace(merged.back().first, at);
    }
    members = std::move(merged);
}

bool hasRepeatedKeys(const std::vector<Tsy_Json::Member>& members)
{
    if (members.size() < 16) {
        for (size_t i = 1; i < members.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (members[i].first == members[j].first)
                    return true;
        return false;
    }
    std::unordered_map<std::string_view, size_t> seen;
    for (const auto& m : members)
        if (!seen.emplace(m.first, 0).second)
            return true;
    return false;
}

class QuickParser {
public:
    explicit QuickParser(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Parse(Tsy_Json& out)
    {
        skipSpace();
        if (!value(out, 0))
            return false;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool value(Tsy_Json& out, int depth)
    {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{': return object(out, depth + 1);
        case '[': return array(out, depth + 1);
        case '"': out.kind = Tsy_Json::Kind::String; return string(out.text);
        case 't': return literal("true", out, Tsy_Json::Kind::Boolean, true);
        case 'f': return literal("false", out, Tsy_Json::Kind::Boolean, false);
        case 'n': return literal("null", out, Tsy_Json::Kind::Null, false);
        default: return number(out);
        }
    }

    bool literal(std::string_view word, Tsy_Json& out, Tsy_Json::Kind kind, bool truth)
    {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out.kind = kind;
        out.boolean = truth;
        return true;
    }

    bool object(Tsy_Json& out, int depth)
    {
        if (depth > kTsy_JsonMaxDepth)
            return false;
        ++p_;
        out.kind = Tsy_Json::Kind::Object;
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            skipSpace();
            std::string key;
            if (p_ == end_ || *p_ != '"' || !string(key))
                return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            skipSpace();
            out.members.emplace_back(std::move(key), Tsy_Json());
            if (!value(out.members.back().second, depth))
                return false;
            skipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}')
                return false;
            ++p_;
            if (hasRepeatedKeys(out.members))
                mergeRepeatedKeys(out.members);
            return true;
        }
    }

    bool array(Tsy_Json& out, int depth)
    {
        if (depth > kTsy_JsonMaxDepth)
            return false;
        ++p_;
        out.kind = Tsy_Json::Kind::Array;
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            skipSpace();
            out.items.emplace_back();
            if (!value(out.items.back(), depth))
                return false;
            skipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']')
                return false;
            ++p_;
            return true;
        }
    }

    // Control bytes are faults and bytes outside ASCII must be checked as
    // UTF-8: both are left to the full parser, as are \u escapes.
    bool string(std::string& out)
    {
        ++p_;
        const char* start = p_;
        while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
               static_cast<unsigned char>(*p_) < 0x80)
            ++p_;
        out.assign(start, p_);
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20 || c >= 0x80)
                return false;
            if (c == '\\' && !escape(out))
                return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                ++p_;
            }
        }
        return false;
    }

    bool escape(std::string& out)
    {
        if (++p_ == end_)
            return false;
        static const char kFrom[] = "\"\\/bfnrt";
        static const char kTo[] = "\"\\/\b\f\n\r\t";
        for (int i = 0; kFrom[i]; ++i)
            if (*p_ == kFrom[i]) {
                out += kTo[i];
                ++p_;
                return true;
            }
        return false;
    }

    void skipDigits()
    {
        while (p_ != end_ && isDigit(*p_))
            ++p_;
    }

    // Whole numbers past 18 digits may not fit: the full parser decides
    // what they become.
    bool number(Tsy_Json& out)
    {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_ || !isDigit(*p_))
            return false;
        if (*p_ == '0')
            ++p_;
        else
            skipDigits();
        const char* wholeEnd = p_;
        bool fraction = false;
        if (p_ != end_ && *p_ == '.') {
            fraction = true;
            if (++p_ == end_ || !isDigit(*p_))
                return false;
            skipDigits();
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = true;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !isDigit(*p_))
                return false;
            skipDigits();
        }
        if (fraction) {
            auto [ptr, ec] = std::from_chars(start, p_, out.real);
            out.kind = Tsy_Json::Kind::Real;
            return ec == std::errc() && ptr == p_;
        }
        const char* digits = start + (negative ? 1 : 0);
        if (wholeEnd - digits > 18)
            return false;
        unsigned long long v = 0;
        for (const char* d = digits; d != wholeEnd; ++d)
            v = v * 10 + static_cast<unsigned long long>(*d - '0');
        if (negative) {
            out.kind = Tsy_Json::Kind::Integer;
            out.integer = -static_cast<long long>(v);
        } else {
            out.kind = Tsy_Json::Kind::Unsigned;
            out.whole = v;
        }
        return true;
    }

    const char* p_;
    const char* end_;
};

} // namespace

bool Tsy_ParseJsonQuickly(const std::string& text, Tsy_Json& out)
{
    out = Tsy_Json();
    return QuickParser(text).Parse(out);
}
