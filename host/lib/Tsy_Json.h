#pragma once
// A JSON value as the data files and design files are read into: plain
// members, looked up without a document library in between.

#include <string>
#include <utility>
#include <vector>

class Tsy_Json {
public:
    // Whole numbers keep their sign apart, as the writer of the file gave
    // them: a non-negative one is Unsigned, a negative one Integer.
    enum class Kind { Null, Boolean, Integer, Unsigned, Real, String, Array, Object };
    using Member = std::pair<std::string, Tsy_Json>;

    Kind kind = Kind::Null;
    bool boolean = false;
    long long integer = 0;
    unsigned long long whole = 0;
    double real = 0.0;
    std::string text;
    std::vector<Tsy_Json> items;
    // In document order; a key given twice keeps its first place and takes
    // its last value.
    std::vector<Member> members;

    bool IsObject() const { return kind == Kind::Object; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsString() const { return kind == Kind::String; }
    bool IsBoolean() const { return kind == Kind::Boolean; }
    bool IsWholeNumber() const { return kind == Kind::Integer || kind == Kind::Unsigned; }
    bool IsNumber() const { return IsWholeNumber() || kind == Kind::Real; }
    double AsReal() const;
    // A whole number as it is written ("1", "-3", "18446744073709551615").
    std::string WholeNumberText() const;
    // The member of that key, or null (also when this is no object).
    const Tsy_Json* Find(const std::string& key) const;
};

// Reads a JSON document. Malformed text throws Port::Exception with one line
// naming 'origin', the place in the text and the reason.
Tsy_Json Tsy_ParseJson(const std::string& text, const std::string& origin);

// Deeper than this no reader looks: values below it keep their kind only.
constexpr int kTsy_JsonMaxDepth = 64;
