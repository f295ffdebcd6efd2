#pragma once
// What the watch list keeps beside the program's other state.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "model/TeamTable.h"
#include "notes/NotesText.h"
#include "notes/WatchList.h"

namespace tallyhawk {

struct WatchState {
    WatchList Watch;
    NotesText Notes;  // players.notes as last read
    // The file's time and size when read; read again when either changes.
    std::optional<std::filesystem::file_time_type> Stamp;
    std::uintmax_t Size = 0;
    bool Stale = true;        // read again at the next reply
    bool AnyWatched = false;  // some note is watched: rows need a look at each reply
    // Rows of t, then t2, as last marked: a reply touches only rows whose mark changes.
    std::array<bool, 2 * kPlayerRows> Marked{};
    std::set<std::string> Told;  // failures the user has heard of
};

}  // namespace tallyhawk
