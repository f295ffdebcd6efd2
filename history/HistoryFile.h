#pragma once
// players.log read into a PlayerHistory through the layer of the user's files.
#include <filesystem>

#include "history/PlayerHistory.h"

namespace tallyhawk {

// Bytes read at a time: big enough that the reading costs nothing beside the parsing.
inline constexpr std::size_t kHistoryChunk = 1 << 20;

// Feeds the whole file to history, a chunk at a time. The program's own file: never through a
// link, only a regular file of this user (files/FilePolicy.h). Throws FileError naming the file.
void ReadPlayersLog(const std::filesystem::path& file, PlayerHistory& history);

}  // namespace tallyhawk
