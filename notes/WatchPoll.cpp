#include "notes/WatchPoll.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "files/FileError.h"
#include "notes/NotesFile.h"

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

void Tell(WatchState& watch, Controls& view, const std::string& text) {
    if (watch.Told.insert(text).second) {
        view.AddLine(Control::Memo2, text);
    }
}

// Read only when the file changed, so a poll costs one look at the folder; a file that cannot
// be read leaves the last notes in force and is told once.
void Refresh(WatchState& watch, const fs::path& file, Controls& view) {
    std::error_code ec;
    const auto stamp = fs::last_write_time(file, ec);
    const std::optional<fs::file_time_type> now =
        ec ? std::nullopt : std::optional<fs::file_time_type>(stamp);
    const std::uintmax_t size = now ? fs::file_size(file, ec) : 0;
    if (!watch.Stale && now == watch.Stamp && size == watch.Size) {
        return;
    }
    try {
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

void WatchReply(WatchState& watch, const fs::path& notesFile, Controls& view,
                const std::string& server, const std::vector<PlayerSlot>& roster,
                const PlayerAddresses* addresses) {
    Refresh(watch, notesFile, view);
    const auto notices = watch.Watch.Reply(server, roster, addresses, watch.Notes);
    for (const Notice& notice : notices) {
        view.Notify(notice);
    }
    if (!notices.empty()) {
        view.RequestAttention();
    }
    MarkWatchedRows(watch, view);
}

void ForgetWatched(WatchState& watch) {
    watch.Watch.Forget();
}

void NotesChanged(WatchState& watch, const fs::path& notesFile, Controls& view) {
    watch.Stale = true;
    Refresh(watch, notesFile, view);
    MarkWatchedRows(watch, view);
}

void MarkWatchedRows(WatchState& watch, Controls& view) {
    const bool anyMarked =
        std::find(watch.Marked.begin(), watch.Marked.end(), true) != watch.Marked.end();
    if (!watch.AnyWatched && !anyMarked) {
        return;  // the usual poll: nobody watched, nothing to unmark
    }
    std::size_t index = 0;
    for (const Control grid : {Control::t, Control::t2}) {
        for (int row = 1; row <= kPlayerRows; ++row, ++index) {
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
