/*
 * Takes one status reply of the polled server through the watch: the watched notes are refreshed,
 * the roster is matched against them, and the hits pass through the rate limit to the desktop, the
 * console box and the status line. Then the rows of both player tables are marked from what their
 * cells show. What lasts from poll to poll is kept in WatchState, and the notes come from its
 * Source when one is set, otherwise from the file. NotesChanged runs the refresh and the marking
 * without a reply, so it sends no notices.
 */
#include "notes/WatchPoll.h"

#include <algorithm>
#include <vector>

#include "files/FileError.h"
#include "notes/NotesFile.h"
#include "notes/NotesSource.h"

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

// Before a first good read there is no list, so an empty index stands in and callers need no null
// check. Otherwise the reference points into the watch state, so a refresh belongs before this
// call, not between it and the use of its result.
const WatchIndex& Index(const WatchState& watch) {
    static const WatchIndex none;
    const std::optional<WatchNotes>& last = watch.Source ? watch.SourceLast : watch.Notes.Last();
    return last ? last->Index : none;
}

// The store is read only when told it changed; when it is away the last list stays in force.
void RefreshFromSource(WatchState& watch, Controls& view) {
    if (!watch.SourceStale) {
        return;
    }
    // Cleared before the attempt, so a failed read is not repeated at every poll but waits until
    // the flag is set again. When Watch() throws, SourceLast is not assigned and keeps its old
    // value.
    watch.SourceStale = false;
    try {
        watch.SourceLast = watch.Source->Watch();
        watch.SourceFailing = false;
    } catch (const NotesError& e) {
        if (!watch.SourceFailing) {
            view.AddLine(Control::Memo2, std::string("Watch list: ") + e.what() +
                                             " The last list read stays in force.");
        }
        watch.SourceFailing = true;
    }
}

// A read taken in is told once: why the file was not read, or which lines were not.
void Refresh(WatchState& watch, const fs::path& file, Controls& view) {
    if (watch.Source) {
        RefreshFromSource(watch, view);
        return;
    }
    const std::optional<ReadOutcome> outcome = watch.Notes.Look(file);
    if (!outcome) {
        return;
    }
    if (!outcome->Read) {
        view.AddLine(Control::Memo2, "Watch list: " + outcome->Error);
        return;
    }
    const LineTally& unreadable = watch.Notes.Last()->Unreadable;
    if (unreadable.Total > 0) {
        const bool one = unreadable.Total == 1;
        view.AddLine(Control::Memo2,
                     "Watch list: " + WhichLines(unreadable) + " of " + QuotedPath(file) +
                         " cannot be read; " +
                         (one ? "it is kept as it is." : "they are kept as they are."));
    }
}

// The server as the notices name it: its own name, or its address when the name is blank.
std::string ServerLabel(const WatchedServer& server) {
    const bool blank = server.Name.find_first_not_of(" \t\r\n") == std::string::npos;
    return blank ? server.Address : server.Name;
}

void Tell(const WatchOutcome& outcome, const std::string& host, Controls& view) {
    bool urgent = false;
    for (Notice notice : outcome.Shown) {
        notice.Alert.Host = host;
        view.Notify(notice);
        urgent = urgent || notice.Urgent;
    }
    if (urgent) {
        view.RequestAttention();
    }
    for (const std::string& line : outcome.Logged) {
        view.AddLine(Control::Memo2, line);
    }
    if (outcome.Status) {
        view.ShowWatchStatus(*outcome.Status);
    }
}

}  // namespace

WatchNotes LoadWatchNotes(const fs::path& file) {
    const NotesText text = LoadNotes(file);
    return {WatchIndex(text), text.UnreadableLines()};
}

void WatchReply(WatchState& watch, const fs::path& notesFile, Controls& view,
                const WatchedServer& server, const std::vector<PlayerSlot>& roster,
                const PlayerAddresses* addresses) {
    Refresh(watch, notesFile, view);
    const std::string label = ServerLabel(server);
    const std::vector<WatchHit> hits = watch.Watch.Reply(label, roster, addresses, Index(watch));
    // Also without hits: a summary held back for a minute goes out when it is due.
    Tell(watch.Limit.Take(hits, label, watch.Clock()), server.Address, view);
    MarkWatchedRows(watch, view);
}

void ForgetWatched(WatchState& watch) {
    watch.Watch.Forget();
}

// Both sources are marked stale, whichever is in use, since Refresh looks at just one of them.
void NotesChanged(WatchState& watch, const fs::path& notesFile, Controls& view) {
    watch.Notes.Stale();
    watch.SourceStale = true;
    Refresh(watch, notesFile, view);
    MarkWatchedRows(watch, view);
}

void MarkWatchedRows(WatchState& watch, Controls& view) {
    const WatchIndex& notes = Index(watch);
    const bool anyWatched = !notes.Empty();
    // Marks left from an earlier list must still be cleared: with an empty index each name below
    // is taken as empty, so every marked row is unmarked.
    const bool anyMarked =
        std::find(watch.Marked.begin(), watch.Marked.end(), true) != watch.Marked.end();
    if (!anyWatched && !anyMarked) {
        return;  // the usual poll: nobody watched, nothing to unmark
    }
    // Runs on through both tables to match the layout of Marked: row 1 of t is 0, row 1 of t2 is
    // kPlayerRows.
    std::size_t index = 0;
    for (const Control grid : {Control::t, Control::t2}) {
        for (int row = 1; row <= kPlayerRows; ++row, ++index) {
            const std::string name = anyWatched ? view.Cell(grid, 1, row) : std::string();
            const bool watched =
                !name.empty() && IsWatched(notes, name, view.Cell(grid, kIpColumn, row));
            if (watched != watch.Marked[index]) {
                view.MarkRow(grid, row, watched);
                watch.Marked[index] = watched;
            }
        }
    }
}

}  // namespace tallyhawk
