#pragma once
// What the watch list keeps beside the program's other state.
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "files/LatestRead.h"
#include "files/LineTally.h"
#include "model/TeamTable.h"
#include "notes/WatchIndex.h"
#include "notes/WatchLimit.h"
#include "notes/WatchList.h"

namespace tallyhawk {

class NotesSource;

// What the watch takes of players.notes: its watched notes, and the lines it could not read.
struct WatchNotes {
    WatchIndex Index;
    LineTally Unreadable;
};
WatchNotes LoadWatchNotes(const std::filesystem::path& file);

// A file up to this size is read between two polls; a larger one on a thread of its own.
inline constexpr std::uintmax_t kNotesAtOnceBytes = 256 * 1024;

struct WatchState {
    WatchList Watch;
    WatchLimit Limit;
    // players.notes, read again when it changed; the last good read stays in force meanwhile.
    LatestRead<WatchNotes> Notes{LoadWatchNotes, kNotesAtOnceBytes};
    // The clan's store instead of players.notes, when the program has one: read again only when
    // told it changed, the last good read in force while the store is away.
    std::shared_ptr<NotesSource> Source;
    bool SourceStale = true;
    bool SourceFailing = false;  // said once until a read works again
    std::optional<WatchNotes> SourceLast;
    // Rows of t, then t2, as last marked: a reply touches only rows whose mark changes.
    std::array<bool, 2 * kPlayerRows> Marked{};
    // The rate of notices is measured on this clock; tests move it on.
    std::function<WatchTime()> Clock = [] { return std::chrono::steady_clock::now(); };
};

}  // namespace tallyhawk
