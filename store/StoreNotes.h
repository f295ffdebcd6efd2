#pragma once
// The clan's store as the notes' source: each subject a thread of notes that only grows (every
// note kept with its author and time, so no admin's note replaces another's), and its watch
// flag the latest of its changes.
#include <optional>
#include <string>
#include <vector>

#include "notes/NotesSource.h"
#include "store/Pg.h"

namespace tallyhawk {

class StoreNotes : public NotesSource {
  public:
    explicit StoreNotes(PgConnection conn);

    // Text: the newest note's; Watched: the latest flag (not watched when never set).
    std::optional<Note> Find(NoteKind kind, const std::string& key) override;
    std::vector<NoteEntry> Thread(NoteKind kind, const std::string& key) override;
    // Adds mine's text as a new note when it is not the one the box opened on, and sets the
    // flag when it changes; nothing is overwritten, so ask is never asked.
    bool SaveEdited(const std::optional<Note>& opened, const Note& mine,
                    const AskNoteChoice& ask) override;
    WatchNotes Watch() override;

    // Each throws NotesError in plain words when the store refuses or cannot be reached.
    void AddNote(NoteKind kind, const std::string& key, const std::string& text);
    void SetWatched(NoteKind kind, const std::string& key, bool watched);

  private:
    PgResult Run(const std::string& what, const char* sql, const std::vector<PgParam>& params);

    PgConnection conn_;
};

// The subject as the store compares it: a name without case or accents, an address bare.
std::string FoldedSubject(NoteKind kind, const std::string& key);

}  // namespace tallyhawk
