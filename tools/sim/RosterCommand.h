#pragma once
// A scripted change of the roster, one a line on standard input or in a --roster file:
//   join ADDRESS TEAM NAME    NAME is the rest of the line, so it may hold blanks; in double
//   leave NAME                quotes, blanks at its ends are kept
// and, in a file only, either one after "at SECONDS ": that long after the start.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk::sim {

struct RosterCommand {
    enum class Kind { Join, Leave };
    Kind What = Kind::Join;
    std::string Name;
    std::string Address;                          // join: "a.b.c.d:port"
    int Team = 0;                                 // join: 0 = IGI, 1 = Conspiracy
    std::optional<std::chrono::milliseconds> At;  // after the start; none: at once

    friend bool operator==(const RosterCommand&, const RosterCommand&) = default;
};

inline constexpr int kMaxAtSeconds = 86400;

inline constexpr const char* kRosterUsage =
    "roster changes (a line on standard input, or of the --roster file):\n"
    "  join ADDRESS TEAM NAME  NAME joins with the lowest free number, no score, ping 50;\n"
    "                          ADDRESS is a.b.c.d:port, as \"sv finger\" lists it, TEAM is\n"
    "                          IGI or Consp, NAME is the rest of the line, blanks at its\n"
    "                          ends dropped unless it is in double quotes (\"  Spacey  \");\n"
    "                          refused while NAME is on or 100 players are\n"
    "  leave NAME              NAME leaves; the number is free for the next to join\n"
    "  at SECONDS CHANGE       in the file only: CHANGE, a join or a leave, SECONDS after\n"
    "                          the start, 0..86400 to the millisecond (e.g. 2.5)\n"
    "Each change is logged (--log) as \"join N NAME\" or \"leave N NAME\", as the churn's\n"
    "are; a timed change that is refused is logged as refused.\n";

// Whether line asks for a roster change: its first word is join, leave or at.
bool IsRosterCommand(std::string_view line);

// The change a line asks for, or nothing with error set. Blanks around the words and a CR at
// the end are ignored.
std::optional<RosterCommand> ParseRosterCommand(std::string_view line, std::string& error);

}  // namespace tallyhawk::sim
