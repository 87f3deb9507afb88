#pragma once
// The saved design (.tsw): JSON holding the wizard type, the part, the module
// name, the version of the tool that wrote it and the whole design database.
// Pendra writes every block whole ("complete"); a hand-written file may give
// only what differs from the part's template blocks.

#include "port/StringBase.h"

#include <memory>
#include <string>
#include <vector>

class Tsy_WizData;

struct Tsy_DesignHeader {
    StringBase wizard;
    StringBase part;
    StringBase module;
    StringBase version;
    // Set by Load: the blocks the file gives that are neither of an earlier
    // netlist nor marked inactive, the ones a run is expected to build.
    std::vector<std::string> givenBlocks;
};

class Tsy_DesignFile {
public:
    static constexpr int kFormat = 1;
    // Larger files are refused before they are parsed: a real design is a
    // few tens of kilobytes.
    static constexpr long kMaxBytes = 16L << 20;

    static std::string ToText(const Tsy_DesignHeader& header, const Tsy_WizData& data);

    // The header of a design file. Throws Port::Exception with the file, the
    // place in it and the reason; anything but a regular file of at most
    // kMaxBytes is refused unread (a FIFO would block, a device never end),
    // and so is a key the format does not know.
    static Tsy_DesignHeader ReadHeader(const std::string& path);
    static Tsy_DesignHeader ReadHeaderText(const std::string& text, const std::string& origin);
    // Loads the file's blocks and signals into the database (which holds the
    // part's templates). Blocks of an earlier generated netlist come back
    // inactive: the next Finish builds the netlist anew. Throws as above; the
    // database is untouched when the file is refused.
    static Tsy_DesignHeader Load(const std::string& path, Tsy_WizData& data);
    static Tsy_DesignHeader LoadText(const std::string& text, const std::string& origin, Tsy_WizData& data);
};

// A design file read and parsed once: its header is checked at once (the
// run needs the wizard and the part before it can make the database the
// blocks go into), its blocks and signals only when loaded. Throws as
// Tsy_DesignFile does.
class Tsy_DesignDocument {
public:
    static Tsy_DesignDocument Read(const std::string& path);
    static Tsy_DesignDocument FromText(const std::string& text, const std::string& origin);
    ~Tsy_DesignDocument();
    Tsy_DesignDocument(Tsy_DesignDocument&&) noexcept;
    Tsy_DesignDocument& operator=(Tsy_DesignDocument&&) noexcept;

    const Tsy_DesignHeader& Header() const;
    // As Tsy_DesignFile::Load, from the document already parsed.
    Tsy_DesignHeader LoadInto(Tsy_WizData& data) const;

private:
    struct Parsed;
    explicit Tsy_DesignDocument(std::unique_ptr<Parsed> parsed);
    std::unique_ptr<Parsed> parsed_;
};
