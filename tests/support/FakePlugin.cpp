// A stand-in wizard plug-in for the loader's tests: built once stating an
// interface version the host does not have, once stating none.

#include "wiz/Tsy_PluginApi.h"

extern "C" __attribute__((visibility("default"))) Tsy_WizMain* pendra_create_wizard(const char*, bool)
{
    return nullptr;
}

#ifdef PENDRA_FAKE_PLUGIN_VERSION
extern "C" __attribute__((visibility("default"))) int pendra_plugin_api_version()
{
    return PENDRA_FAKE_PLUGIN_VERSION;
}
#endif
