// The plug-in loader: it loads a plug-in of the host's interface version and
// refuses any other with one line naming the file and the versions.

#include "run/Tsy_PluginLoader.h"
#include "wiz/Tsy_WizMain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string pluginPath(const char* file)
{
    // Plug-ins are looked up in the build's binary folder, given by PENDRA_BIN_DIR.
    return std::string(PENDRA_BIN_DIR) + "/" + file;
}

} // namespace

TEST(PluginLoader, RefusesAPluginOfAnotherInterface)
{
    // A missing file's message only has to contain the file name. The two version cases must state
    // the reason.
    struct Case {
        const char* file;
        std::string because;
    } cases[] = {
        {"libpendra_fake_newer.so",
         "wizard plug-in for interface version " + std::to_string(kTsyPluginApiVersion + 1) +
             ", this pendra needs " + std::to_string(kTsyPluginApiVersion)},
        {"libpendra_fake_unversioned.so", "not a wizard plug-in (no pendra_plugin_api_version)"},
        {"libpendra_nosuch.so", "libpendra_nosuch.so"},
    };
    for (const auto& c : cases) {
        Tsy_PluginLoader loader;
        std::string error;
        EXPECT_FALSE(loader.Load(pluginPath(c.file), error)) << c.file;
        // A refused Load leaves the loader unloaded, and Create then returns nullptr instead of
        // using a half-loaded library.
        EXPECT_FALSE(loader.IsLoaded());
        EXPECT_NE(error.find(c.because), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(loader.Create("dcm", true), nullptr);
    }
}

TEST(PluginLoader, LoadsTheWizardPluginOfThisBuild)
{
    Tsy_PluginLoader loader;
    std::string error;
    ASSERT_TRUE(loader.Load(pluginPath("libpendra_dcmwiz.so"), error)) << error;
    // The created wizard must report the keyword it was created for.
    std::unique_ptr<Tsy_WizMain> wizard = loader.Create("dcm", true);
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->GetKeyword(), "dcm");
}
