#pragma once
// The players log, players.log beside config.cfg: the user's data like config.cfg.
#include <filesystem>
#include <string>
#include <vector>

namespace tallyhawk {

std::filesystem::path PlayerLogFile(const std::filesystem::path& configFile);

// Appends lines, each with its line break, as a whole or not at all, flushed to disk; a file
// that is new or empty gets the header line first. Throws FileError, also when another copy of
// the program is appending at the moment.
void AppendLogLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace tallyhawk
