#pragma once
// Where the admin's notes and watch flags live: players.notes beside config.cfg, or the clan's
// shared store. The Players window and the watch on joins read and write through this.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "notes/Note.h"
#include "notes/NotesFile.h"
#include "notes/WatchState.h"

namespace tallyhawk {

// A source that could not be read or written, in plain words for the admin.
class NotesError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One note of a subject's thread; a file keeps neither author nor time, so both are empty.
struct NoteEntry {
    std::string Author;
    std::string At;  // ISO 8601, UTC
    std::string Text;
};

class NotesSource {
  public:
    virtual ~NotesSource() = default;
    // The note on the name or address as it stands: watched or not, and its newest text;
    // nothing when there is none. Throws FileError or NotesError.
    virtual std::optional<Note> Find(NoteKind kind, const std::string& key) = 0;
    // Every note on the subject, newest last.
    virtual std::vector<NoteEntry> Thread(NoteKind kind, const std::string& key) = 0;
    // The admin's edit of opened (nothing for a new note): true when the source holds what he
    // wanted, false when he chose nothing (ask is asked when another changed the note meanwhile).
    virtual bool SaveEdited(const std::optional<Note>& opened, const Note& mine,
                            const AskNoteChoice& ask) = 0;
    // What the watch on joins takes: the watched notes, and what could not be read.
    virtual WatchNotes Watch() = 0;
};

}  // namespace tallyhawk
