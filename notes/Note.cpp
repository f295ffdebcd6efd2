/*
 * Compares note keys after bringing both sides to one form, folded text for names and the result
 * of ListingIpv4 for addresses.
 */
#include "notes/Note.h"

#include "history/Fold.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

bool SameName(std::string_view a, std::string_view b) {
    return !a.empty() && FoldForSearch(a) == FoldForSearch(b);
}

bool SameAddress(std::string_view a, std::string_view b) {
    const std::string ip = ListingIpv4(a);
    // Without the empty check, two texts that both yield no address would count as the same one.
    return !ip.empty() && ip == ListingIpv4(b);
}

bool Matches(const Note& note, NoteKind kind, std::string_view key) {
    if (note.Kind != kind) {
        return false;
    }
    return kind == NoteKind::Name ? SameName(note.Key, key) : SameAddress(note.Key, key);
}

}  // namespace tallyhawk
