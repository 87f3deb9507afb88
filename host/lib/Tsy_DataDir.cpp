#include "lib/Tsy_DataDir.h"

#include "port/Exception.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// Line and column of a byte offset, for messages that point into the file.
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

using Json = nlohmann::ordered_json;

// Builds an ordered document as nlohmann's own parser does (a repeated key
// keeps its first place and takes its last value), but finds repeated keys
// of a large object through an index: its own scan of the members read so
// far made a speed file's thousand-figure object quadratic to read.
class OrderedDocumentBuilder {
public:
    explicit OrderedDocumentBuilder(Json& root) : root_(root) {}

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool v) { return place(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return place(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return place(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return place(Json(v)); }
    bool string(Json::string_t& v) { return place(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return place(Json(Json::binary_t(std::move(v)))); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name)
    {
        Open& o = open_.back();
        Members& members = membersOf(o);
        size_t at = findMember(o, name);
        if (at == members.size()) {
            members.emplace_back(name, nullptr);
            if (!o.index.empty())
                o.index.emplace(name, at);
        }
        member_ = &members[at].second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e)
    {
        tokenAt_ = position >= token.size() ? position - token.size() : 0;
        throw e;
    }
    // Where the token the parser stopped at begins.
    size_t TokenAt() const { return tokenAt_; }

private:
    // Small objects are scanned; from this size on they get an index.
    static constexpr size_t kIndexFrom = 16;

    struct Open {
        Json* node;
        std::unordered_map<std::string, size_t> index;
    };
    // The members of an object as the vector they are kept in.
    using Members = Json::object_t::Container;

    static Members& membersOf(Open& o) { return o.node->get_ref<Json::object_t&>(); }

    static size_t findMember(Open& o, const std::string& name)
    {
        Members& members = membersOf(o);
        if (members.size() < kIndexFrom) {
            for (size_t i = 0; i < members.size(); ++i)
                if (members[i].first == name)
                    return i;
            return members.size();
        }
        if (o.index.empty())
            for (size_t i = 0; i < members.size(); ++i)
                o.index.emplace(members[i].first, i);
        auto it = o.index.find(name);
        return it == o.index.end() ? members.size() : it->second;
    }

    Json* put(Json&& value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back().node;
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    bool place(Json&& value)
    {
        put(std::move(value));
        return true;
    }

    bool open(Json::value_t type)
    {
        open_.push_back(Open{put(Json(type)), {}});
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    Json& root_;
    Json* member_ = nullptr;
    size_t tokenAt_ = 0;
    std::vector<Open> open_;
};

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

} // namespace

bool Tsy_IsDirectory(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Tsy_ExecutableDir()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return std::string();
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

std::string Tsy_DataDir()
{
    if (const char* env = std::getenv("PENDRA_DATA_DIR"); env && *env)
        return env;
    std::string installed = Tsy_ExecutableDir() + "/../share/pendra";
    if (Tsy_IsDirectory(installed))
        return installed;
    return PENDRA_SOURCE_DATA_DIR;
}

std::string Tsy_DataFile(const std::string& relative)
{
    return Tsy_DataDir() + "/" + relative;
}

namespace {

// What the full parser read, as the quick reading gives it.
void convert(const Json& from, Tsy_Json& to, int depth)
{
    using K = Tsy_Json::Kind;
    switch (from.type()) {
    case Json::value_t::boolean: to.kind = K::Boolean; to.boolean = from.get<bool>(); return;
    case Json::value_t::number_integer: to.kind = K::Integer; to.integer = from.get<long long>(); return;
    case Json::value_t::number_unsigned: to.kind = K::Unsigned; to.whole = from.get<unsigned long long>(); return;
    case Json::value_t::number_float: to.kind = K::Real; to.real = from.get<double>(); return;
    case Json::value_t::string: to.kind = K::String; to.text = from.get_ref<const std::string&>(); return;
    case Json::value_t::array:
        to.kind = K::Array;
        if (depth < kTsy_JsonMaxDepth)
            for (const auto& item : from) {
                to.items.emplace_back();
                convert(item, to.items.back(), depth + 1);
            }
        return;
    case Json::value_t::object:
        to.kind = K::Object;
        if (depth < kTsy_JsonMaxDepth)
            for (auto it = from.begin(); it != from.end(); ++it) {
                to.members.emplace_back(it.key(), Tsy_Json());
                convert(it.value(), to.members.back().second, depth + 1);
            }
        return;
    default: to.kind = K::Null; return;
    }
}

Json parseFully(const std::string& text, const std::string& origin)
{
    Json doc;
    OrderedDocumentBuilder builder(doc);
    try {
        Json::sax_parse(text, &builder);
        return doc;
    } catch (const nlohmann::ordered_json::parse_error& e) {
        std::string reason = parseReason(e.what());
        throw Port::Exception(origin + ": " + placeOf(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reason);
    } catch (const nlohmann::ordered_json::out_of_range&) {
        // The parser's only other complaint: a number beyond what a double
        // holds. Its own text would echo the file's bytes.
        throw Port::Exception(origin + ": " + placeOf(text, builder.TokenAt()) + ": number too large");
    }
}

} // namespace

// Data and design files are almost always plain: they are read quickly, and
// only text the quick reading leaves alone goes through the full parser,
// which names any fault.
Tsy_Json Tsy_ParseJson(const std::string& text, const std::string& origin)
{
    Tsy_Json out;
    if (Tsy_ParseJsonQuickly(text, out))
        return out;
    out = Tsy_Json();
    convert(parseFully(text, origin), out, 0);
    return out;
}

Tsy_Json Tsy_ReadJsonFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || Tsy_IsDirectory(path))
        throw Port::Exception(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw Port::Exception(path + ": cannot be read");
    return Tsy_ParseJson(text.str(), path);
}
