/*
 * Builds two hash maps of watched notes, keyed by the same folded name or bare address that the
 * lookups compute from their argument. The notes are copied in, so the index does not depend on
 * the list it was made from. The pointers it hands out point into its maps and are good only as
 * long as the index is.
 */
#include "notes/WatchIndex.h"

#include "history/Fold.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

namespace {

const Note* Lookup(const std::unordered_map<std::string, Note>& map, const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    const auto found = map.find(key);
    return found == map.end() || !found->second.Watched ? nullptr : &found->second;
}

}  // namespace

WatchIndex::WatchIndex(const NotesText& notes) : WatchIndex(notes.Notes()) {}

WatchIndex::WatchIndex(const std::vector<Note>& notes) {
    for (const Note& note : notes) {
        const bool name = note.Kind == NoteKind::Name;
        const std::string key = name ? FoldForSearch(note.Key) : ListingIpv4(note.Key);
        // emplace does nothing when the key is there already. With "Rusty" unwatched and a later
        // "RUSTY" watched, the first stays and is erased below, so the name is not reported, in
        // line with NotesText::Find.
        if (!key.empty()) {
            (name ? names_ : addresses_).emplace(key, note);  // the first one stays
        }
    }
    // Notes not watched were kept only to shadow later ones on the same key.
    std::erase_if(names_, [](const auto& entry) { return !entry.second.Watched; });
    std::erase_if(addresses_, [](const auto& entry) { return !entry.second.Watched; });
}

const Note* WatchIndex::Name(std::string_view utf8) const {
    return Lookup(names_, FoldForSearch(utf8));
}

const Note* WatchIndex::Address(std::string_view address) const {
    return Lookup(addresses_, ListingIpv4(address));
}

}  // namespace tallyhawk
