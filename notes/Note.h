#pragma once
// The admin's note on a player's name or on an address, and whether joins of it are watched.
#include <string>
#include <string_view>

namespace tallyhawk {

enum class NoteKind { Name, Address };

struct Note {
    NoteKind Kind = NoteKind::Name;
    std::string Key;  // the name (UTF-8) or the bare IPv4 address
    bool Watched = false;
    std::string Text;  // UTF-8, may hold line breaks
};

// Names are the same when they are equal without case and accents; addresses when they are
// the same IPv4 address (a listing line "#03 192.0.2.14:26001" counts as its address).
bool SameName(std::string_view a, std::string_view b);
bool SameAddress(std::string_view a, std::string_view b);
bool Matches(const Note& note, NoteKind kind, std::string_view key);

}  // namespace tallyhawk
