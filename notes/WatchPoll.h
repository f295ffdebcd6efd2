#pragma once
// The watch list's part in polling: notices for watched players who join, and their rows marked.
#include "common/ProgramState.h"
#include "common/View.h"

namespace tallyhawk {

// A status reply is shown and its addresses listed (when logged in): tells of watched joins
// and marks the watched rows of both tables.
void WatchReply(ProgramState& state, View& view, const std::string& server, bool listed);
// Another server is polled.
void ForgetWatched(ProgramState& state);
// players.notes changed (the window saved a note): read it again and mark the rows anew.
void NotesChanged(ProgramState& state, View& view);
// Marks the rows whose name or address is watched.
void MarkWatchedRows(ProgramState& state, View& view);

}  // namespace tallyhawk
