#pragma once
// The commands of the pendra program. Each returns the process exit code:
// 0 success, 1 the wizard refused the design (nothing written), 2 a usage
// error or an unreadable input.

#include "run/Tsy_HostSession.h"

#include <string>

class Tsy_RecordingStream;

int PendraListWizards();
int PendraListParts(const std::string& filter);
int PendraGenerate(const Tsy_RunOptions& options);
// Runs a saved design's pages silently and Finish in memory, writing
// nothing. Returns the session's code; unless it is kOk, `error` says why:
// the usage fault, or the design file and the wizard's first reason.
int PendraRunInMemory(Tsy_HostSession& session, Tsy_RecordingStream& stream, const std::string& designFile,
                      std::string& error);
// Runs the design's Verilog on the simulation models and sets every output
// clock as measured against the design's clock table: 0 all match, 1 any
// mismatch, 2 bad input or no simulator.
int PendraSimulate(const std::string& designFile, const std::string& vcdFile);
// exitWhenShown: close the first window once it is painted and exit 0, as a
// Cancel that writes nothing.
int PendraGui(Tsy_RunOptions options, bool exitWhenShown, int argc, char** argv);
// Prints the clock table of a saved design, as text or JSON; a design the
// wizard refuses is named with the page's reason on one line.
int PendraReport(const std::string& designFile, bool json);
