#pragma once
// Reading a JSON document with messages that point into it: every fault is
// thrown as Port::Exception "<file>: <path in the document>: <reason>".

#include "lib/Tsy_Json.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A reader made for an element or a member knows only its parent and its
// step below it: the path text is made when a message needs it, not for
// every element read. A reader therefore lives no longer than the reader it
// was made from (each visit's reader ends with the visit).
class Tsy_JsonReader {
public:
    Tsy_JsonReader(const Tsy_Json& node, std::string file, std::string path = std::string());
    Tsy_JsonReader(const Tsy_JsonReader&) = delete;
    Tsy_JsonReader& operator=(const Tsy_JsonReader&) = delete;

    const Tsy_Json& Node() const { return node_; }
    // "blocks[2].pins[0]"; empty at the top level.
    std::string Path() const;
    const std::string& File() const { return *file_; }
    bool Has(std::string_view key) const;

    std::string RequiredString(std::string_view key) const;
    std::string OptionalString(std::string_view key, const std::string& fallback) const;
    int OptionalInt(std::string_view key, int fallback) const;
    bool OptionalBool(std::string_view key, bool fallback) const;
    std::vector<std::string> OptionalStringList(std::string_view key) const;
    std::vector<int> IntList(const std::string& key) const;
    // Object members in document order, each value a reader of its own.
    void ForEachMember(const std::string& key,
                       const std::function<void(const std::string&, const Tsy_JsonReader&)>& visit) const;
    // Elements of an array member (absent means none).
    void ForEach(const std::string& key, const std::function<void(const Tsy_JsonReader&)>& visit) const;
    Tsy_JsonReader Child(const std::string& key) const;
    // Fails at the first member not named in 'known': a misspelt key would
    // otherwise be ignored and its default used without a word.
    void RefuseUnknownKeys(std::initializer_list<std::string_view> known) const;

    [[noreturn]] void Fail(const std::string& reason) const;
    [[noreturn]] void FailAt(const std::string& key, const std::string& reason) const;

private:
    // A member's reader (index npos) or an element's (name null).
    Tsy_JsonReader(const Tsy_Json& node, const Tsy_JsonReader& parent, const std::string& key,
                   const std::string* name, size_t index);
    const Tsy_Json& member(std::string_view key) const;
    std::string childPath(const std::string& key) const;

    const Tsy_Json& node_;
    // Set on a reader made from a document only.
    std::string ownFile_;
    std::string ownPath_;
    const std::string* file_;
    // The step from the parent: ".key", then ".name" or "[index]".
    const Tsy_JsonReader* parent_ = nullptr;
    std::string key_;
    const std::string* name_ = nullptr;
    size_t index_ = 0;
};
