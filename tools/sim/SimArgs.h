#pragma once
// The command line of igi2-sim.
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"

namespace tallyhawk::sim {

inline constexpr const char* kSimUsage =
    "usage: igi2-sim [--host 127.0.0.1] [--port 26001] [--players N] [--seed S]\n"
    "                [--churn SECONDS] [--log FILE] [--password P] [--misbehave WHAT]\n"
    "                [--help]\n"
    "  --players   0..100 players at start (default 8)\n"
    "  --churn     seconds between roster changes, 0 = never (default 30)\n"
    "  --password  remote console password; no console without one\n"
    "  --misbehave how to misbehave from the start, e.g. \"late 800\" (see below)\n"
    "  --help      this text\n";

// What a running igi2-sim takes on standard input and, outside Windows, as signals.
inline constexpr const char* kSimControls =
    "while it runs: type a misbehaviour, or \"quit\", as a line on standard input;\n"
    "  SIGUSR1 switches to the next misbehaviour (silent, closed, late 800, double,\n"
    "  oversize, truncate 40, other-port, round again), SIGUSR2 back to normal\n";

// Whether args ask for the usage text (--help or -h anywhere).
bool AsksForHelp(const std::vector<std::string>& args);

// The options, or nothing with error set when an argument is unknown, lacks its value or is
// out of range. args excludes the program name.
std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error);

}  // namespace tallyhawk::sim
