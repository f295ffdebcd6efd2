#pragma once
// players.log read into a PlayerHistory through the layer of the user's files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "history/PlayerHistory.h"

namespace tallyhawk {

// Bytes read at a time: big enough that the reading costs nothing beside the parsing.
inline constexpr std::size_t kHistoryChunk = 1 << 20;

// Feeds the file to history from byte from on, a chunk at a time, and returns the offset reached:
// the next call's from, to follow the file as it grows. A file now shorter than from (replaced or
// cut) feeds nothing and returns its size: start a new history then. The program's own file:
// never through a link, only a regular file of this user (files/FilePolicy.h). Throws FileError
// naming the file.
std::uint64_t ReadPlayersLog(const std::filesystem::path& file, PlayerHistory& history,
                             std::uint64_t from = 0);

// The file's whole lines, a block of them at a time (each line ends in LF; an unfinished last
// line and a line longer than any the log writes are left out). Opened as ReadPlayersLog does.
void ReadLogBlocks(const std::filesystem::path& file,
                   const std::function<void(std::string_view block)>& block);

// Lines of the log whose fingerprints are held (history/LineTable.h): 24 MB at most.
inline constexpr std::size_t kMostTableLines = std::size_t{1} << 21;

// The history of the players whose name or any address contains text, as Search finds them,
// and of no one else: a first reading picks them out of the lines a byte search finds
// (history/LogPrefilter.h) while a table of every line's name and address fingerprints is made
// beside it; a second fetches only the lines the table names for them, and those while one of
// them is on. A log of more lines than the table holds (mostTableLines) is followed whole the
// second time, only their lines kept. Its memory follows the
// answer, not the file. Throws FileError as ReadPlayersLog.
PlayerHistory ReadHistoryFor(const std::filesystem::path& file, std::string_view text,
                             std::size_t mostTableLines = kMostTableLines);

}  // namespace tallyhawk
