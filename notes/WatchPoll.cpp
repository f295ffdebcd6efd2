/*
 * Follows up a status reply: rereads the notes if their file changed, shows the notices WatchList
 * returns, then marks the table rows. The refresh comes first so that notices and marks rest on
 * the same notes. Marks are worked out from the cells on show, so the tables must hold the reply's
 * players before WatchReply is called.
 */
#include "notes/WatchPoll.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "files/FileError.h"
#include "notes/NotesFile.h"

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

void Tell(WatchState& watch, View& view, const std::string& text) {
    if (watch.Told.insert(text).second) {
        view.AddLine(Control::Memo2, text);
    }
}

// Read only when the file changed, so a poll costs one look at the folder; a file that cannot
// be read leaves the last notes in force and is told once.
void Refresh(ProgramState& state, View& view) {
    WatchState& watch = state.Watch;
    const fs::path file = NotesFileFor(state.ConfigFile);
    std::error_code ec;
    // The time is taken before the file is read: a write in between leaves an older stamp behind,
    // and the next poll reads again.
    const auto stamp = fs::last_write_time(file, ec);
    const std::optional<fs::file_time_type> now =
        ec ? std::nullopt : std::optional<fs::file_time_type>(stamp);
    const std::uintmax_t size = now ? fs::file_size(file, ec) : 0;
    if (!watch.Stale && now == watch.Stamp && size == watch.Size) {
        return;
    }
    try {
        // When LoadNotes throws, nothing has been assigned: the old notes and stamp stay, and a
        // file that still differs is tried again at the next poll.
        watch.Notes = LoadNotes(file);
        const std::vector<Note> notes = watch.Notes.Notes();
        watch.AnyWatched =
            std::any_of(notes.begin(), notes.end(), [](const Note& n) { return n.Watched; });
        watch.Stamp = now;
        watch.Size = ec ? 0 : size;
        watch.Stale = false;
    } catch (const FileError& e) {
        Tell(watch, view, std::string("Watch list: ") + e.what());
    }
    for (const int line : watch.Notes.Unreadable()) {
        Tell(watch, view,
             "Watch list: line " + std::to_string(line) + " of " + QuotedPath(file) +
                 " cannot be read; it is kept as it is.");
    }
}

}  // namespace

void WatchReply(ProgramState& state, View& view, const std::string& server, bool listed) {
    Refresh(state, view);
    // Without a listing for this poll nullptr goes in, so addresses left from an earlier one are
    // not matched.
    const auto notices = state.Watch.Watch.Reply(
        server, state.Actions.Roster, listed ? &state.Addresses : nullptr, state.Watch.Notes);
    for (const Notice& notice : notices) {
        view.Notify(notice);
    }
    if (!notices.empty()) {
        view.RequestAttention();
    }
    MarkWatchedRows(state, view);
}

void ForgetWatched(ProgramState& state) {
    state.Watch.Watch.Forget();
}

void NotesChanged(ProgramState& state, View& view) {
    // Forces the read even when time and size are unchanged, as after an edit of equal length
    // within one clock tick.
    state.Watch.Stale = true;
    Refresh(state, view);
    MarkWatchedRows(state, view);
}

void MarkWatchedRows(ProgramState& state, View& view) {
    WatchState& watch = state.Watch;
    const bool anyMarked =
        std::find(watch.Marked.begin(), watch.Marked.end(), true) != watch.Marked.end();
    if (!watch.AnyWatched && !anyMarked) {
        return;  // the usual poll: nobody watched, nothing to unmark
    }
    std::size_t index = 0;
    for (const Control grid : {Control::t, Control::t2}) {
        // index runs on across both tables: row 1 of t is 0, row 1 of t2 is kPlayerRows.
        for (int row = 1; row <= kPlayerRows; ++row, ++index) {
            // With nobody watched the name stays empty, so watched is false and rows marked
            // earlier are cleared.
            const std::string name = watch.AnyWatched ? view.Cell(grid, 1, row) : std::string();
            const bool watched =
                !name.empty() && IsWatched(watch.Notes, name, view.Cell(grid, kIpColumn, row));
            if (watched != watch.Marked[index]) {
                view.MarkRow(grid, row, watched);
                watch.Marked[index] = watched;
            }
        }
    }
}

}  // namespace tallyhawk
