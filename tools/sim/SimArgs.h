#pragma once
// The command line of igi2-sim.
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"

namespace tallyhawk::sim {

inline constexpr const char* kSimUsage =
    "usage: igi2-sim [--host 127.0.0.1] [--port 26001] [--players N] [--seed S]\n"
    "                [--churn SECONDS] [--log FILE] [--password P]\n"
    "  --players  0..100 players at start (default 8)\n"
    "  --churn    seconds between roster changes, 0 = never (default 30)\n"
    "  --password remote console password; no console without one\n";

// The options, or nothing with error set when an argument is unknown, lacks its value or is
// out of range. args excludes the program name.
std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error);

}  // namespace tallyhawk::sim
