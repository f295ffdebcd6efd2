#pragma once
// The clan's store as the program's notes, when store.cfg lies beside config.cfg: its notes and
// watch flags, and a listener on a thread of its own that marks them changed for the window's
// thread to read again. Linux only until libpq is cross-built (TALLYHAWK_STORE).
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "notes/NotesSource.h"

namespace tallyhawk {

class SharedNotes {
  public:
    // Nothing without a usable store.cfg (problem says why one that is there is refused); a
    // store that cannot be reached yet is the notes' all the same, and says so when read.
    static std::unique_ptr<SharedNotes> Beside(const std::filesystem::path& configFile,
                                               std::string& problem);
    explicit SharedNotes(const std::string& conninfo);
    ~SharedNotes();
    SharedNotes(const SharedNotes&) = delete;
    SharedNotes& operator=(const SharedNotes&) = delete;

    const std::shared_ptr<NotesSource>& Source() const { return source_; }
    // Whether a change was told since the last call.
    bool TakeChanged() { return changed_.exchange(false); }

  private:
    std::shared_ptr<NotesSource> source_;
    std::atomic<bool> changed_{false};
    struct Listening;
    std::unique_ptr<Listening> listening_;  // last: it ends before the flag goes
};

}  // namespace tallyhawk
