#pragma once
// The command line of igi2-sim.
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"

namespace tallyhawk::sim {

inline constexpr const char* kSimUsage =
    "Usage: igi2-sim [OPTION]...\n"
    "A simulated IGI-2 game server on UDP, to try tallyhawk with.\n"
    "\n"
    "Options:\n"
    "  --host ADDRESS    address to listen on (default 127.0.0.1)\n"
    "  --port PORT       port to listen on, 0 for one the system picks (default 26001)\n"
    "  --players N       0..100 made-up players at start (default 8, none with --roster)\n"
    "  --seed S          seed of the made-up names and scores (0..4294967295)\n"
    "  --churn SECONDS   seconds between roster changes, 0 = never (default 30)\n"
    "  --log FILE        write every datagram received and sent, and every player who\n"
    "                    joins or leaves, to FILE\n"
    "  --password P      remote console password; no console without one\n"
    "  --misbehave WHAT  how to misbehave from the start, e.g. \"late 800\" (see below)\n"
    "  --roster FILE     roster changes from FILE, one a line (see below); blank lines\n"
    "                    and lines starting with # are skipped. Those without \"at\"\n"
    "                    make the starting roster, after the made-up players of\n"
    "                    --players\n"
    "  --help            this text\n";

// What a running igi2-sim takes on standard input and, outside Windows, as signals.
inline constexpr const char* kSimControls =
    "while it runs, as a line on standard input or (not on Windows) as a signal:\n"
    "  WHAT      switches to that misbehaviour\n"
    "  CHANGE    a join or a leave (see above), done at once and confirmed as\n"
    "            \"igi2-sim: join N NAME\" or \"igi2-sim: leave N NAME\"\n"
    "  quit      ends it, as do Ctrl+C and SIGTERM\n"
    "  SIGUSR1   switches to the next misbehaviour of the round silent, closed,\n"
    "            late 800, double, oversize, truncate 40, other-port (then silent)\n"
    "  SIGUSR2   back to normal\n";

// Whether args ask for the usage text (--help or -h anywhere).
bool AsksForHelp(const std::vector<std::string>& args);

// The options, or nothing with error set when an argument is unknown, lacks its value or is
// out of range, or the roster file cannot be read. args excludes the program name.
std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error);

}  // namespace tallyhawk::sim
