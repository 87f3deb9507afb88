#pragma once
// The database edits every generator makes: blocks and their pins, nets and
// ports under names no active block or signal holds yet, and connections. It
// knows nothing of clocks; the generators decide what to build.

#include "port/StringBase.h"

#include <functional>

class Tsy_Block;
class Tsy_Pin;
class Tsy_WizData;

class Tsy_NetlistBuilder {
public:
    // Told when the database refuses an edit.
    using Reporter = std::function<void(const StringBase&)>;

    Tsy_NetlistBuilder(Tsy_WizData& data, Reporter report);

    bool IsActiveSignal(const StringBase& name) const;
    // The name itself when it is free, else "<name><i>" for the first free i
    // from 1 to 99 (the name itself when all are taken).
    StringBase UniqueSignalName(const StringBase& name) const;
    StringBase UniqueBlockName(const StringBase& name) const;

    // A block of the type under a unique name; null (reported) when the
    // database refuses it.
    Tsy_Block* NewBlock(const StringBase& name, const StringBase& type);
    static Tsy_Pin* Pin(Tsy_Block* block, const char* name, bool input);
    // Input ports of one name are one port read in several places.
    StringBase InputPort(const StringBase& name, int width = 1);
    StringBase OutputPort(const StringBase& name, int width = 1);
    StringBase NewNet(const StringBase& name);
    static void Connect(Tsy_Pin* pin, const StringBase& net);
    // The pin's net; a new one named fallback when it has none.
    StringBase NetOf(Tsy_Pin* pin, const StringBase& fallback);
    static void Tie(Tsy_Pin* pin, bool high);

private:
    bool IsBlockNameTaken(const StringBase& name) const;

    Tsy_WizData& data_;
    Reporter report_;
};
