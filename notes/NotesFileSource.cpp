/*
 * Serves the notes from players.notes without keeping them in memory: Find loads the file anew on
 * each call, so a note saved by another copy shows up at the next one.
 */
#include "notes/NotesFileSource.h"

#include <utility>

namespace tallyhawk {

NotesFileSource::NotesFileSource(std::filesystem::path file, Sleeper& waiter)
    : file_(std::move(file)), waiter_(waiter) {}

std::optional<Note> NotesFileSource::Find(NoteKind kind, const std::string& key) {
    return LoadNotes(file_).Find(kind, key);
}

// The file holds one text per note, so the thread has at most one entry; a note that is watched
// but has no text gives none.
std::vector<NoteEntry> NotesFileSource::Thread(NoteKind kind, const std::string& key) {
    const std::optional<Note> note = Find(kind, key);
    if (!note || note->Text.empty()) {
        return {};
    }
    return {NoteEntry{{}, {}, note->Text}};
}

bool NotesFileSource::SaveEdited(const std::optional<Note>& opened, const Note& mine,
                                 const AskNoteChoice& ask) {
    return SaveEditedNote(file_, opened, mine, waiter_, ask);
}

WatchNotes NotesFileSource::Watch() {
    return LoadWatchNotes(file_);
}

}  // namespace tallyhawk
