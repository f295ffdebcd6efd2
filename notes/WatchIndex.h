#pragma once
// The watched notes of players.notes, found by name or address without going through the whole
// file: a hundred thousand notes are looked up for every row at every poll.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "notes/NotesText.h"

namespace tallyhawk {

class WatchIndex {
  public:
    WatchIndex() = default;
    // The first note on each name or address counts, as NotesText::Find finds it; only the
    // watched ones are kept.
    explicit WatchIndex(const NotesText& notes);
    explicit WatchIndex(const std::vector<Note>& notes);

    // The watched note on the name (UTF-8) or on the address (a bare one or a listing line).
    const Note* Name(std::string_view utf8) const;
    const Note* Address(std::string_view address) const;
    bool Empty() const { return names_.empty() && addresses_.empty(); }

  private:
    std::unordered_map<std::string, Note> names_;      // by folded name
    std::unordered_map<std::string, Note> addresses_;  // by bare IPv4 address
};

}  // namespace tallyhawk
