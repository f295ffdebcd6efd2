#pragma once
// players.notes as the notes' source: one note per subject, no authors, written under the lock
// between copies.
#include <filesystem>

#include "model/Sleeper.h"
#include "notes/NotesSource.h"

namespace tallyhawk {

class NotesFileSource : public NotesSource {
  public:
    // waiter waits for the lock between copies; it must outlive the source.
    NotesFileSource(std::filesystem::path file, Sleeper& waiter);

    std::optional<Note> Find(NoteKind kind, const std::string& key) override;
    std::vector<NoteEntry> Thread(NoteKind kind, const std::string& key) override;
    bool SaveEdited(const std::optional<Note>& opened, const Note& mine,
                    const AskNoteChoice& ask) override;
    WatchNotes Watch() override;

    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
    Sleeper& waiter_;
};

}  // namespace tallyhawk
