#include "lib/Tsy_Json.h"

#include "port/Exception.h"

#include <nlohmann/json.hpp>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string_view>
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

// A lone \uDC00..\uDFFF comes out of the reader as the three bytes of a
// surrogate, which is no UTF-8: such text is refused like any other fault.
bool holdsSurrogate(const char* text, size_t length)
{
    for (size_t i = 0; i + 1 < length; ++i)
        if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    return false;
}

// Builds the plain values from the reader's events. Containers nested past
// kTsy_JsonMaxDepth are still read through, so faults inside them are
// found, but keep only their kind.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
public:
    explicit ValueBuilder(Tsy_Json& root) : root_(root) {}

    bool Null()
    {
        place(Tsy_Json::Kind::Null);
        return true;
    }
    bool Bool(bool b)
    {
        if (Tsy_Json* v = place(Tsy_Json::Kind::Boolean))
            v->boolean = b;
        return true;
    }
    // The reader gives only negative whole numbers as signed.
    bool Int(int i) { return Int64(i); }
    bool Uint(unsigned u) { return Uint64(u); }
    bool Int64(int64_t i)
    {
        if (Tsy_Json* v = place(Tsy_Json::Kind::Integer))
            v->integer = i;
        return true;
    }
    bool Uint64(uint64_t u)
    {
        if (Tsy_Json* v = place(Tsy_Json::Kind::Unsigned))
            v->whole = u;
        return true;
    }
    bool Double(double d)
    {
        if (Tsy_Json* v = place(Tsy_Json::Kind::Real))
            v->real = d;
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (holdsSurrogate(text, length))
            return false;
        if (Tsy_Json* v = place(Tsy_Json::Kind::String))
            v->text.assign(text, length);
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (holdsSurrogate(text, length))
            return false;
        if (keepsChildren())
            open_.back()->members.emplace_back(std::string(text, length), Tsy_Json());
        return true;
    }
    bool StartObject() { return open(Tsy_Json::Kind::Object); }
    bool StartArray() { return open(Tsy_Json::Kind::Array); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    // Whether the innermost open container keeps what is read into it.
    bool keepsChildren() const { return skipped_ == 0 && open_.size() <= static_cast<size_t>(kTsy_JsonMaxDepth); }

    // Where the next value goes, given its kind; null when it is not kept.
    Tsy_Json* place(Tsy_Json::Kind kind)
    {
        Tsy_Json* slot = nullptr;
        if (open_.empty())
            slot = &root_;
        else if (!keepsChildren())
            return nullptr;
        else if (open_.back()->kind == Tsy_Json::Kind::Array)
            slot = &open_.back()->items.emplace_back();
        else
            slot = &open_.back()->members.back().second;
        slot->kind = kind;
        return slot;
    }

    bool open(Tsy_Json::Kind kind)
    {
        if (Tsy_Json* v = place(kind))
            open_.push_back(v);
        else
            ++skipped_;
        return true;
    }

    bool close()
    {
        if (skipped_ > 0) {
            --skipped_;
            return true;
        }
        Tsy_Json* done = open_.back();
        open_.pop_back();
        if (done->IsObject() && hasRepeatedKeys(done->members))
            mergeRepeatedKeys(done->members);
        return true;
    }

    Tsy_Json& root_;
    // The containers being read, outermost first. Only the last member of
    // each is ever open, so growing a container moves none of them.
    std::vector<Tsy_Json*> open_;
    size_t skipped_ = 0;
};

// Line and column of a byte offset, for messages that point into the text.
std::string placeOf(const std::string& text, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

const char* const kTokenNames[] = {"true literal",  "false literal", "null literal", "string literal",
                                   "number literal", "'['",           "'{'",          "']'",
                                   "'}'",            "':'",           "','",          "end of input",
                                   "'[', '{', or a literal"};

// The parser's reason without its position (given separately) and without
// the text it last read, which may hold any bytes of the file.
std::string parseReason(const std::string& what)
{
    const std::string columnMark = ", column ";
    size_t at = what.find(columnMark);
    at = at == std::string::npos ? std::string::npos : what.find(": ", at);
    std::string reason = at == std::string::npos ? what : what.substr(at + 2);
    size_t dash = reason.find(" - ");
    if (dash != std::string::npos)
        reason.replace(dash, 3, ": ");
    size_t lastRead = reason.find("; last read: ");
    if (lastRead == std::string::npos)
        return reason;
    std::string expected;
    size_t exp = reason.rfind("; expected ");
    if (exp != std::string::npos && exp > lastRead)
        for (const char* token : kTokenNames)
            if (reason.compare(exp + 11, std::string::npos, token) == 0)
                expected = reason.substr(exp);
    return reason.substr(0, lastRead) + expected;
}

// Only asked to name the fault of text the fast reader refused.
class FaultFinder {
public:
    using Json = nlohmann::json;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_object() { return true; }
    bool end_array() { return true; }
    bool key(Json::string_t&) { return true; }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e)
    {
        tokenAt_ = position >= token.size() ? position - token.size() : 0;
        throw e;
    }
    // Where the token the parser stopped at begins.
    size_t TokenAt() const { return tokenAt_; }

private:
    size_t tokenAt_ = 0;
};

const std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The fast reader's verdict is final, but its messages are coarse: the
// full parser reads the text again to say where and why it is wrong, in
// the words the messages have always had.
[[noreturn]] void failWithPlace(const std::string& text, const std::string& origin, rapidjson::ParseResult fault,
                                size_t skipped)
{
    FaultFinder finder;
    try {
        nlohmann::json::sax_parse(text, &finder);
    } catch (const nlohmann::json::parse_error& e) {
        std::string reason = parseReason(e.what());
        throw Port::Exception(origin + ": " + placeOf(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reason);
    } catch (const nlohmann::json::out_of_range&) {
        // The parser's only other complaint: a number beyond what a double
        // holds. Its own text would echo the file's bytes.
        throw Port::Exception(origin + ": " + placeOf(text, finder.TokenAt()) + ": number too large");
    }
    // Text the full parser would take but the fast one cannot hold (a zero
    // with an exponent past 308): the fast reader names it.
    const bool tooLarge = fault.Code() == rapidjson::kParseErrorNumberTooBig;
    throw Port::Exception(origin + ": " + placeOf(text, fault.Offset() + skipped) + ": " +
                          (tooLarge ? "number too large" : rapidjson::GetParseError_En(fault.Code())));
}

// Iterative, so no nesting can exhaust the stack; full precision, so reals
// read as they are written.
constexpr unsigned kReadFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;

template <unsigned kFlags>
rapidjson::ParseResult readInto(Tsy_Json& out, const char* text, size_t length)
{
    rapidjson::MemoryStream bytes(text, length);
    ValueBuilder builder(out);
    rapidjson::Reader reader;
    return reader.Parse<kFlags>(bytes, builder);
}

bool isAscii(const char* text, size_t length)
{
    unsigned char any = 0;
    for (size_t i = 0; i < length; ++i)
        any |= static_cast<unsigned char>(text[i]);
    return any < 0x80;
}

} // namespace

// Only bytes outside ASCII can be ill-formed UTF-8, and checking every byte
// of a string was the dearest part of reading a data file: plain ASCII
// text, nearly every file, is read unchecked. A zero byte ends the text for
// both readers alike.
Tsy_Json Tsy_ParseJson(const std::string& text, const std::string& origin)
{
    const size_t skipped = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark ? 3 : 0;
    const char* start = text.data() + skipped;
    const size_t length = text.size() - skipped;
    Tsy_Json out;
    rapidjson::ParseResult result = isAscii(start, length)
                                        ? readInto<kReadFlags>(out, start, length)
                                        : readInto<kReadFlags | rapidjson::kParseValidateEncodingFlag>(out, start, length);
    if (!result)
        failWithPlace(text, origin, result, skipped);
    return out;
}
