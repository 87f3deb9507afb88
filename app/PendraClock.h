#pragma once
// pendra clock: wanted frequencies in, a clock network out. The plug-in
// plans (through the wizard's Consult), the host runs each plan through the
// wizard's pages in batch and Finish, best plan first, until the pages
// accept one; the table or JSON says what every output achieves.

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
