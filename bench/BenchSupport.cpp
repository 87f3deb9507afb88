/*
 * Makes the benchmarks' shared runs. MemoryRun drives a host session whose wizard's output hook is
 * pointed at writeToMemory, so Finish fills a MemoryOutput instead of writing files.
 * RunnableWizards and CatalogueParts supply the lists the benchmarks loop over, and DefaultDesign
 * reuses MemoryRun to get a design's .tsw text. ScratchDir and WriteFile provide one temporary
 * folder per process for designs that must be read back from disk.
 */
#include "BenchSupport.h"

#include "db/Tsy_WizData.h"
#include "design/Tsy_DesignFile.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "run/Tsy_PluginLoader.h"
#include "run/Tsy_WizardCatalog.h"
#include "wiz/Tsy_MessageStreams.h"
#include "wiz/Tsy_WizMain.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

// The header takes the wizard's keyword, part and module, as a saved design carries them. The HDL
// is made first, and if that fails the design text is left empty and why holds the writer's
// message.
bool writeToMemory(Tsy_HostSession& session, MemoryOutput& out, StringBase& why)
{
    const Tsy_WizMain& wizard = *session.Wizard();
    Tsy_DesignHeader header;
    header.wizard = wizard.GetKeyword();
    header.part = wizard.GetPartName();
    header.module = wizard.GetModuleName();
    header.version = PENDRA_VERSION;
    std::string module = header.module.str();
    std::vector<std::string> banner = {module + ": clock network made by the benchmark."};
    std::string error;
    if (!Tsy_WriteHdl(*session.Data(), module, banner, out.hdl, error)) {
        why = error;
        return false;
    }
    out.design = Tsy_DesignFile::ToText(header, *session.Data());
    return true;
}

} // namespace

int MemoryRun::Run(const Tsy_RunOptions& options)
{
    // Prepare checks the options and builds the database. A non-Ok code returns at once, with why
    // filled by Prepare.
    int rc = session.Prepare(options, why);
    if (rc != Tsy_HostSession::kOk)
        return rc;
    // The hooks are installed after Prepare. The lambda captures this, so the MemoryRun must
    // outlive the run.
    session.Wizard()->SetOutputHooks([this](StringBase& error) { return writeToMemory(session, out, error); },
                                     [] { return std::vector<StringBase>(); });
    rc = session.Run();
    if (rc != Tsy_HostSession::kOk)
        why = !stream.Errors().empty() ? stream.Errors()[0].str() : session.Error();
    return rc;
}

std::vector<std::string> RunnableWizards()
{
    auto catalog = Tsy_WizardCatalog::LoadFile(Tsy_DataFile("wizards.json"));
    std::string error;
    const Tsy_PluginLoader* loader = Tsy_PluginLoader::Shared(catalog->PluginFile(), error);
    // A plug-in that cannot be loaded stops registration with its message, which bench_main
    // catches and prints.
    if (!loader)
        throw std::runtime_error(error);
    std::vector<std::string> keys;
    for (const auto& w : catalog->Wizards())
        if (loader->Create(w.key, true))
            keys.push_back(w.key);
    return keys;
}

std::vector<std::string> CatalogueParts()
{
    std::vector<std::string> parts;
    for (const auto& p : Tsy_DeviceCatalog::Instance().Parts())
        parts.push_back(p.part);
    return parts;
}

std::string DefaultDesign(const std::string& wizard, const std::string& part, std::string& why)
{
    Tsy_RunOptions o;
    o.wizard = wizard;
    o.part = part;
    MemoryRun run;
    int rc = run.Run(o);
    why = run.why;
    // An empty string is the failure signal, so callers test text.empty() and read why.
    return rc == Tsy_HostSession::kOk ? run.out.design : std::string();
}

namespace {

// Created on the first ScratchDir call and removed with the other statics at process exit.
struct Scratch {
    std::string path;
    Scratch()
    {
        // mkdtemp rewrites the six X's in place, which is why the pattern is a writable array
        // rather than a string literal.
        char pattern[] = "/tmp/pendra-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot make a scratch folder");
        path = pattern;
    }
    ~Scratch()
    {
        std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", path.c_str());
    }
};

} // namespace

const std::string& ScratchDir()
{
    // The function-local static gives one folder per process, made on first use.
    static Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // The stream state is tested after the write, so failures to open and failures to write both
    // throw.
    if (!out)
        throw std::runtime_error(path + ": cannot be written");
}
