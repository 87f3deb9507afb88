// The design-file reader on any bytes: a refusal is a Port::Exception with a
// message; a file it takes must be written back in a form it takes again,
// to the same text.
#include "db/Tsy_WizData.h"
#include "design/Tsy_DesignFile.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "port/Exception.h"
#include "run/Tsy_HostSession.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::unique_ptr<Tsy_WizData> freshDesign()
{
    static Tsy_PartInfo part;
    static bool found = Tsy_DeviceCatalog::Instance().FindPart("t4a15-10", part);
    if (!found)
        std::abort();
    return Tsy_NewDesignFor(part);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    auto data = freshDesign();
    Tsy_DesignHeader header;
    try {
        header = Tsy_DesignFile::LoadText(text, "fuzz.tsw", *data);
    } catch (const Port::Exception& e) {
        if (std::string(e.what()).empty())
            std::abort(); // a refusal must say why
        return 0;
    }
    const std::string written = Tsy_DesignFile::ToText(header, *data);
    auto again = freshDesign();
    try {
        Tsy_DesignHeader header2 = Tsy_DesignFile::LoadText(written, "written.tsw", *again);
        if (Tsy_DesignFile::ToText(header2, *again) != written)
            std::abort(); // what is written must read back as the same design
    } catch (const Port::Exception&) {
        std::abort(); // what pendra writes it must take again
    }
    return 0;
}
