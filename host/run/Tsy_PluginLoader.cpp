/*
 * Finds the wizard plug-in library on a fixed search path, opens it with the dynamic loader,
 * checks the interface version it reports and keeps its factory, which Create then calls for each
 * wizard keyword. Shared holds one loader for the whole process. Once a load has kept a factory,
 * every later call returns that loader whatever file name it is given. A failed load leaves it
 * empty, so the next call searches and loads again.
 */
#include "run/Tsy_PluginLoader.h"

#include "lib/Tsy_DataDir.h"
#include "wiz/Tsy_WizMain.h"

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool readable(const std::string& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

} // namespace

std::string Tsy_PluginLoader::Locate(const std::string& fileName)
{
    std::string candidates[4];
    int n = 0;
    // A variable that is set but empty is skipped rather than searching for the file at the root
    // of the file system.
    if (const char* env = std::getenv("PENDRA_PLUGIN_DIR"); env && *env)
        candidates[n++] = std::string(env) + "/" + fileName;
    std::string exe = Tsy_ExecutableDir();
    if (exe.empty())
        exe = ".";
    // The first readable candidate wins. For a program in /opt/p/bin and file libw.so these two
    // are /opt/p/bin/libw.so and /opt/p/bin/../lib/pendra/libw.so; with the variable set and the
    // build directory defined, all four slots are used.
    candidates[n++] = exe + "/" + fileName;
    candidates[n++] = exe + "/../lib/pendra/" + fileName;
#ifdef PENDRA_PLUGIN_BUILD_DIR
    candidates[n++] = std::string(PENDRA_PLUGIN_BUILD_DIR) + "/" + fileName;
#endif
    for (int i = 0; i < n; ++i)
        if (readable(candidates[i]))
            return candidates[i];
    return std::string();
}

const Tsy_PluginLoader* Tsy_PluginLoader::Shared(const std::string& fileName, std::string& error)
{
    static Tsy_PluginLoader loader;
    if (loader.IsLoaded())
        return &loader;
    std::string path = Locate(fileName);
    if (path.empty()) {
        error = fileName + ": wizard plug-in not found";
        return nullptr;
    }
    return loader.Load(path, error) ? &loader : nullptr;
}

bool Tsy_PluginLoader::Load(const std::string& path, std::string& error)
{
    // The library stays loaded for the life of the process: wizards and the
    // pictures they registered point into it.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves every symbol here, so a plug-in with unresolved references fails now
    // rather than mid-run; dlerror can still give null, hence the fallback text.
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : (path + ": cannot be loaded");
        return false;
    }
    // A plug-in built against another host interface would be called with
    // objects of another layout: refuse it before calling anything in it.
    auto version = reinterpret_cast<Tsy_PluginVersion>(::dlsym(handle, kTsyPluginVersionSymbol));
    if (!version) {
        error = path + ": not a wizard plug-in (no " + kTsyPluginVersionSymbol + ")";
        return false;
    }
    if (int found = version(); found != kTsyPluginApiVersion) {
        error = path + ": wizard plug-in for interface version " + std::to_string(found) + ", this pendra needs " +
                std::to_string(kTsyPluginApiVersion);
        return false;
    }
    auto factory = reinterpret_cast<Tsy_PluginFactory>(::dlsym(handle, kTsyPluginFactorySymbol));
    if (!factory) {
        error = path + ": not a wizard plug-in (no " + kTsyPluginFactorySymbol + ")";
        return false;
    }
    // The factory is kept only after both checks pass, so IsLoaded is true only for a plug-in of
    // the host's version.
    factory_ = factory;
    return true;
}

std::unique_ptr<Tsy_WizMain> Tsy_PluginLoader::Create(const StringBase& keyword, bool batch) const
{
    // Null before a successful Load. The factory may also return null for a keyword it cannot
    // build, which gives an empty pointer; otherwise the caller owns the wizard.
    if (!factory_)
        return nullptr;
    return std::unique_ptr<Tsy_WizMain>(factory_(keyword.c_str(), batch));
}
