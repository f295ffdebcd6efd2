#pragma once
// `tallyhawk --history TEXT`: the players of players.log whose name or address contains TEXT,
// as plain text, one record a line, tab-separated:
//   player  NAME  N sessions  online [at least ]H:MM:SS  first STAMP  last STAMP  addresses ...
//           servers ...  also seen as ...
//   session NAME  since [at least ]STAMP  until [at least ]STAMP | still on at STAMP
//           [at least ]H:MM:SS  ADDRESS|-  kills K deaths D  HOST:PORT  SERVER
// Texts are escaped as the log escapes them, so every record stays one line.
#include <filesystem>
#include <ostream>
#include <string_view>

#include "history/PlayerHistory.h"

namespace tallyhawk {

inline constexpr int kHistoryFound = 0;
inline constexpr int kHistoryNothing = 1;  // no player matches
inline constexpr int kHistoryUnreadable = 2;

// Writes the matching players, each followed by its sessions; returns how many players.
std::size_t WriteHistoryReport(const PlayerHistory& history, std::string_view text,
                               std::ostream& out);

// Reads file and writes the report to out; a file that cannot be read is one line on err.
// Returns the exit status.
int RunHistoryCommand(std::string_view text, const std::filesystem::path& file, std::ostream& out,
                      std::ostream& err);

}  // namespace tallyhawk
