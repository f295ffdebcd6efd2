#pragma once
// The store's notes over a connection made again after one failed, so that a store that went
// away and came back is read again without the program's restart.
#include <memory>
#include <string>

#include "notes/NotesSource.h"

namespace tallyhawk {

class StoreNotes;

class StoreNotesLink : public NotesSource {
  public:
    explicit StoreNotesLink(std::string conninfo);
    ~StoreNotesLink() override;

    // Each throws NotesError: "store unreachable" when no connection can be made, else the
    // store's refusal.
    std::optional<Note> Find(NoteKind kind, const std::string& key) override;
    std::vector<NoteEntry> Thread(NoteKind kind, const std::string& key) override;
    bool SaveEdited(const std::optional<Note>& opened, const Note& mine,
                    const AskNoteChoice& ask) override;
    WatchNotes Watch() override;

  private:
    template <class Call>
    auto Through(Call call);

    std::string conninfo_;
    std::unique_ptr<StoreNotes> notes_;  // nothing until connected, and after a failure
};

}  // namespace tallyhawk
