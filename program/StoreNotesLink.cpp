/*
 * Runs the notes calls over one connection that is opened on demand. Each override hands Through a
 * lambda; Through connects if notes_ is empty, then runs the lambda on it. Constructing the link
 * only keeps conninfo, so an unreachable store shows up at the first call.
 */
#include "program/StoreNotesLink.h"

// The store is Linux only until libpq is cross-built for Windows.
#ifdef TALLYHAWK_STORE

#include <utility>

#include "store/StoreNotes.h"

namespace tallyhawk {

StoreNotesLink::StoreNotesLink(std::string conninfo) : conninfo_(std::move(conninfo)) {}

// Defaulted here because the header only declares StoreNotes, and unique_ptr needs the complete
// type to delete it.
StoreNotesLink::~StoreNotesLink() = default;

// A failed call may have lost the connection; the next one connects afresh.
template <class Call>
auto StoreNotesLink::Through(Call call) {
    if (!notes_) {
        PgConnection conn(conninfo_);
        if (!conn.Ok()) {
            throw NotesError("Store unreachable: " + conn.Error() + ".");
        }
        notes_ = std::make_unique<StoreNotes>(std::move(conn));
    }
    try {
        return call(*notes_);
    } catch (const NotesError&) {
        // Any NotesError drops the connection, a refusal by the store included. The failed call is
        // not repeated: the caller gets the error.
        notes_.reset();
        throw;
    }
}

std::optional<Note> StoreNotesLink::Find(NoteKind kind, const std::string& key) {
    return Through([&](StoreNotes& notes) { return notes.Find(kind, key); });
}

std::vector<NoteEntry> StoreNotesLink::Thread(NoteKind kind, const std::string& key) {
    return Through([&](StoreNotes& notes) { return notes.Thread(kind, key); });
}

bool StoreNotesLink::SaveEdited(const std::optional<Note>& opened, const Note& mine,
                                const AskNoteChoice& ask) {
    return Through([&](StoreNotes& notes) { return notes.SaveEdited(opened, mine, ask); });
}

WatchNotes StoreNotesLink::Watch() {
    return Through([](StoreNotes& notes) { return notes.Watch(); });
}

}  // namespace tallyhawk

#endif
