#pragma once
// The watch list's part in polling: notices for watched players who join, and their rows marked.
// notesFile is players.notes beside config.cfg (NotesFileFor).
#include <filesystem>
#include <string>
#include <vector>

#include "model/Controls.h"
#include "model/PlayerAddresses.h"
#include "model/PlayerTable.h"
#include "notes/WatchState.h"

namespace tallyhawk {

// The polled server: the name its reply gives (code page) and the host:port polled.
struct WatchedServer {
    std::string Name;
    std::string Address;
};

// A status reply is shown, its own players in roster, and its addresses listed (when logged in,
// else nullptr): tells of watched joins, within the limits of WatchLimit, and marks the watched
// rows of both tables. players.notes is read again only when it changed.
void WatchReply(WatchState& watch, const std::filesystem::path& notesFile, Controls& view,
                const WatchedServer& server, const std::vector<PlayerSlot>& roster,
                const PlayerAddresses* addresses);
// Another server is polled.
void ForgetWatched(WatchState& watch);
// The notes changed (the window saved one, or the store told of another admin's): read them
// again and mark the rows anew.
void NotesChanged(WatchState& watch, const std::filesystem::path& notesFile, Controls& view);
// Marks the rows whose name or address is watched.
void MarkWatchedRows(WatchState& watch, Controls& view);

}  // namespace tallyhawk
