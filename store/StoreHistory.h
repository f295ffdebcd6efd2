#pragma once
// `tallyhawk --history TEXT` from the store's events rather than players.log. The store picks
// the lines by index: the matching players', one line of each other name on their addresses,
// their servers' later stretches of polling (`seen`, `gap`), and the line before each line that
// looks back at its server's last one. Fed as log lines to the history the file's reading
// builds, they make the same report.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "history/PlayerHistory.h"
#include "store/Pg.h"

namespace tallyhawk {

// The history of the players whose name or address contains text; nothing, with problem, when
// the store cannot answer.
std::optional<PlayerHistory> ReadStoreHistory(const PgConnection& conn, std::string_view text,
                                              std::string& problem);

// As RunHistoryCommand (history/HistoryCommand.h), from the store of storeFile.
int RunStoreHistoryCommand(std::string_view text, const std::filesystem::path& storeFile,
                           std::ostream& out, std::ostream& err);

}  // namespace tallyhawk
