#pragma once
// What a wizard plug-in exports for the host: its factory, and the version of
// the host interface (Tsy_WizMain, Tsy_WizPage, Tsy_WizContext ...) it was
// built against. The host refuses a plug-in of another version before it
// calls anything else in it.

class Tsy_WizMain;

// Raise whenever a change to the host interface breaks plug-ins built
// against the old one.
constexpr int kTsyPluginApiVersion = 3;

constexpr const char* kTsyPluginFactorySymbol = "pendra_create_wizard";
constexpr const char* kTsyPluginVersionSymbol = "pendra_plugin_api_version";

using Tsy_PluginFactory = Tsy_WizMain* (*)(const char* keyword, bool batch);
using Tsy_PluginVersion = int (*)();
