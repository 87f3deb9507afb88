#pragma once
// pendra clock: wanted frequencies in, a clock network out. The plug-in
// plans (through the wizard's Consult), the host runs each plan through the
// wizard's pages in batch and Finish, best plan first, until the pages
// accept one; the table or JSON says what every output achieves.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct Tsy_ClockOptions {
    std::string part;
    std::string input;              // "100", "125MHz", "6.4ns"
    std::vector<std::string> outs;  // NAME=FREQ[@PHASE]
    double dutyPercent = 50.0;
    std::string tolerance = "0.1%"; // or "50ppm"
    std::string use = "auto";
    std::string module;
    std::string outDir = ".";
    std::string jsonFile;           // "-" for standard output
};

// A frequency in MHz from "100", "125MHz", "12.288 MHz", "800kHz", "6.4ns";
// false for anything else or a value that is not positive and finite.
bool Tsy_ParseFrequency(const std::string& text, double& mhz);
// "0.1%", "50ppm" or a bare number of ppm; false otherwise.
bool Tsy_ParseTolerance(const std::string& text, double& ppm);

int PendraClock(const Tsy_ClockOptions& options);

// The plug-in's answer to a plan query (its "plan" question) for the part;
// false with the reason.
bool Tsy_AskPlanner(const std::string& part, const nlohmann::json& request, nlohmann::json& answer,
                    std::string& why);
// The request of the planning query for an input and outputs (name,
// frequency, phase, duty fraction).
nlohmann::json Tsy_PlanRequest(double inMhz, const nlohmann::json& outputs, double tolerancePpm,
                               const std::string& use);
// The design (.tsw text) a plan makes once run through the pages and Finish
// in memory; false with the pages' messages.
bool Tsy_PlannedDesign(const std::string& part, const nlohmann::json& plan, const std::string& module,
                       std::string& text, std::string& why);
