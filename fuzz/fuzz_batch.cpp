// The whole batch run in process: options, design load, every page, Finish
// and the HDL, made in memory. Leading lines "#set TEXT" and "#pin TEXT" are
// settings; the rest is the design file.
#include "run/Tsy_HostSession.h"
#include "wiz/Port_Stream.h"

#include <cstdint>
#include <string>

namespace {

class QuietStream : public Port::Stream {
public:
    void Message(const StringBase&, bool isError, bool, bool) override { CountError(isError); }
    int Ask(const StringBase&, const StringBase&) override { return 1; }
};

void takeSettings(std::string& text, Tsy_RunOptions& o)
{
    while (text.rfind("#set ", 0) == 0 || text.rfind("#pin ", 0) == 0) {
        size_t end = text.find('\n');
        std::string line = text.substr(5, end == std::string::npos ? std::string::npos : end - 5);
        (text[1] == 's' ? o.sets : o.pins).push_back(line);
        text = end == std::string::npos ? std::string() : text.substr(end + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string text(reinterpret_cast<const char*>(bytes), size);
    Tsy_RunOptions o;
    takeSettings(text, o);
    if (text.empty())
        return 0; // an empty text would read the file it names instead
    o.designFile = "fuzz.tsw";
    o.designText = text;
    o.keepInMemory = true;
    QuietStream stream;
    Tsy_HostSession session(stream);
    std::string error;
    if (session.Prepare(o, error) != Tsy_HostSession::kOk)
        return 0;
    session.Run();
    return 0;
}
