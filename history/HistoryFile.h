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

// How ReadHistoryFor reads. Its table (history/LineTable.h) is made once the kept players
// have more names and addresses to look for than TableAfterTexts (a player behind a new
// address each time), for at most MostTableLines lines (24 MB); before that a byte search of
// each text, in the first reading's own chunks, costs less (a few of them cost less than the
// table's scan).
// A log's lines are this long at the least on average, as far as the table is concerned: a log
// of more bytes than the table's lines times this is read without one.
inline constexpr std::uintmax_t kTableLineBytes = 128;

struct HistoryReading {
    std::size_t MostTableLines = std::size_t{1} << 21;
    std::size_t TableAfterTexts = 4;
};

// The history of the players whose name or any address contains text, as Search finds them,
// and of no one else: a first reading picks them out of the lines a byte search finds
// (history/LogPrefilter.h); a second follows only the lines that can reach them. With few
// names and addresses to look for, it reads the whole log again and searches their bytes;
// with many, it fetches by offset only the lines a table of every line's name and address
// fingerprints names, made beside the first reading, and those while one of them is on. A log
// of more lines than the table holds is followed whole, each line's columns looked up. Its
// memory follows the answer, not the file. Throws FileError as ReadPlayersLog.
// afterFirstReading is called before the file is read again: the log may grow or be cut
// meanwhile, and tests do so there.
PlayerHistory ReadHistoryFor(const std::filesystem::path& file, std::string_view text,
                             const HistoryReading& how = {},
                             const std::function<void()>& afterFirstReading = {});

}  // namespace tallyhawk
