// pendra: configures the clock blocks of an FPGA design through the clock
// wizard plug-in, in a window (gui) or silently (generate).

#include "PendraClock.h"
#include "PendraCommands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Registers the options that generate and gui share, writing into the caller's own Tsy_RunOptions.
// It returns the -o option so the caller can reword its help and later ask whether it was given;
// capture_default_str shows the preset folder in the help text.
CLI::Option* addDesignOptions(CLI::App* cmd, Tsy_RunOptions& o)
{
    cmd->add_option("--wizard", o.wizard, "Wizard type (see 'pendra wizards')");
    cmd->add_option("--part", o.part, "Target part (see 'pendra parts')");
    cmd->add_option("--module", o.module, "Name of the generated module");
    return cmd->add_option("-o,--output-dir", o.outDir, "Folder for the written files")->capture_default_str();
}

} // namespace

// Builds the whole command tree, parses once, then hands control to exactly one command handler.
// Each handler's result is the process exit code, and refused input ends in kUsage.
int main(int argc, char** argv)
{
    CLI::App app{"pendra - clock wizard for Corvane FPGA designs", "pendra"};
    app.set_version_flag("--version", std::string("pendra ") + PENDRA_VERSION);
    // Exactly one subcommand is required, so a bare `pendra` is a parse error and at most one of
    // the `if (*cmd)` tests below can be true.
    app.require_subcommand(1);

    // generate and gui each get their own option record, so the defaults and values of one never
    // leak into the other.
    Tsy_RunOptions gen;
    CLI::App* generate = app.add_subcommand("generate", "Run a wizard silently and write the design files");
    // ExistingFile rejects a missing design path while parsing, before any wizard or plug-in is
    // touched.
    generate->add_option("design", gen.designFile, "Saved design (.tsw) to start from")->check(CLI::ExistingFile);
    addDesignOptions(generate, gen);
    generate->add_option("--set", gen.sets, "TARGET.ATTR=VALUE or TARGET.PIN.ATTR=VALUE (repeatable)");
    generate->add_option("--pin", gen.pins, "TARGET.PIN=on|off (repeatable)");

    Tsy_RunOptions gui;
    CLI::App* guiCmd = app.add_subcommand("gui", "Open the wizard window");
    guiCmd->add_option("design", gui.designFile, "Saved design (.tsw) to open")->check(CLI::ExistingFile);
    // The option is kept so that its count() can be read after parsing.
    CLI::Option* guiOutDir = addDesignOptions(guiCmd, gui);
    guiOutDir->description("Folder for the written files (default: the opened design's folder)");
    // Taken only to be refused by name: the window is where settings change.
    std::vector<std::string> guiSettings;
    // The empty group hides the option from help. --set and --pin both feed this one vector, so
    // either name triggers the refusal below.
    guiCmd->add_option("--set,--pin", guiSettings)->group("");
    bool exitWhenShown = false;
    guiCmd->add_flag("--exit-when-shown", exitWhenShown,
                     "Leave as soon as the first window is on screen, writing nothing (start-up timing, smoke tests)");

    std::string simDesign, simVcd;
    CLI::App* simulate = app.add_subcommand("simulate", "Simulate a design's clocks and compare them with its clock table");
    simulate->add_option("design", simDesign, "Saved design (.tsw)")->required()->check(CLI::ExistingFile);
    simulate->add_option("--vcd", simVcd, "Write the waveform of the run to this file");

    std::string filter;
    CLI::App* parts = app.add_subcommand("parts", "List the parts of the device catalogue");
    parts->add_option("filter", filter, "Show only parts whose name, family, device or speed grade holds this");

    CLI::App* wizards = app.add_subcommand("wizards", "List the wizard types");

    std::string reported;
    bool reportJson = false;
    CLI::App* report = app.add_subcommand("report", "Print the clocks a saved design makes");
    report->add_option("design", reported, "Saved design (.tsw)")->required()->check(CLI::ExistingFile);
    report->add_flag("--json", reportJson, "Print the table as JSON");
    Tsy_ClockOptions clk;
    CLI::App* clock = app.add_subcommand("clock", "Plan the clock blocks for wanted frequencies and write the design");
    clock->add_option("--part", clk.part, "Target part (see 'pendra parts')")->required();
    clock->add_option("--in", clk.input, "Input clock: MHz, or with a unit (125MHz, 6.4ns)")->required();
    clock->add_option("--out", clk.outs, "NAME=FREQUENCY[@PHASE]: a wanted output; phase in degrees (repeatable)");
    clock->add_option("--duty", clk.dutyPercent, "Duty cycle of every output, percent")->capture_default_str();
    clock->add_option("--tolerance", clk.tolerance, "Largest error allowed: 0.1% or 50ppm")->capture_default_str();
    clock->add_option("--use", clk.use, "Blocks the plan may use: auto, dcm or pll")->capture_default_str();
    clock->add_option("--module", clk.module, "Name of the generated module");
    clock->add_option("-o,--output-dir", clk.outDir, "Folder for the written files")->capture_default_str();
    clock->add_option("--json", clk.jsonFile, "Also write the plan as JSON to FILE, or to standard output for -");

    // CLI11 would only say a subcommand is missing; name the word instead.
    const std::string first = argc > 1 ? argv[1] : "";
    // Only argv[1] is checked, and words starting with '-' (for example --help or --version) are
    // left to CLI11. For example, `pendra simulat x` prints "unknown command 'simulat'". This list
    // must name every add_subcommand word, or a new command is refused before parsing.
    if (!first.empty() && first[0] != '-' && first != "generate" && first != "gui" && first != "parts"
        && first != "wizards" && first != "report" && first != "simulate" && first != "clock") {
        std::cerr << "pendra: unknown command '" << argv[1] << "' (see 'pendra --help')" << std::endl;
        return Tsy_HostSession::kUsage;
    }
    try {
        // parse reports help and version requests as exceptions too, so those are caught first and
        // sent to app.exit, which prints them and returns their code.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Every other parse error gets pendra's prefix and the usage exit code, not CLI11's own
        // exit formatting.
        std::cerr << "pendra: " << e.what() << " (see 'pendra --help')" << std::endl;
        return Tsy_HostSession::kUsage;
    }

    if (*generate)
        return PendraGenerate(gen);
    if (*simulate)
        return PendraSimulate(simDesign, simVcd);
    // This refusal is checked after parsing, so the values given to --set or --pin were consumed
    // as option values and never mistaken for the design path.
    if (*guiCmd && !guiSettings.empty()) {
        std::cerr << "pendra: gui takes no settings (--set, --pin): change them in the window, or give them to "
                     "'pendra generate'"
                  << std::endl;
        return Tsy_HostSession::kUsage;
    }
    // Without -o a reopened design goes back to its own folder.
    if (*guiCmd && guiOutDir->count() == 0 && !gui.designFile.empty())
        gui.outDir.clear();
    if (*guiCmd)
        return PendraGui(gui, exitWhenShown, argc, argv);
    if (*parts)
        return PendraListParts(filter);
    if (*wizards)
        return PendraListWizards();
    if (*report)
        return PendraReport(reported, reportJson);
    if (*clock)
        return PendraClock(clk);
    // Reached only if no subcommand was flagged, which the exactly-one rule above should prevent.
    return Tsy_HostSession::kUsage;
}
