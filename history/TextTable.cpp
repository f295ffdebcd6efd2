/*
 * Gives each distinct text a small, stable index, so that records can hold a number instead of a
 * string. The map owns the strings and texts_ points at its keys, which stay in place while the
 * table grows.
 */
#include "history/HistoryState.h"

namespace tallyhawk {

std::pair<std::uint32_t, bool> TextTable::Intern(std::string_view text) {
    const auto found = index_.find(text);
    if (found != index_.end()) {
        return {found->second, false};
    }
    const auto index = static_cast<std::uint32_t>(texts_.size());
    const auto [at, added] = index_.emplace(std::string(text), index);
    texts_.push_back(&at->first);
    return {index, added};
}

std::uint32_t TextTable::Find(std::string_view text) const {
    const auto found = index_.find(text);
    return found == index_.end() ? kNoIndex : found->second;
}

// An estimate: texts of up to 15 characters are taken to fit inside the string object and add no
// buffer.
std::size_t TextTable::Bytes() const {
    std::size_t bytes = texts_.capacity() * sizeof(void*);
    for (const std::string* text : texts_) {
        // A node of the map: the string, its index, the hash and the bucket's pointer.
        bytes += sizeof(std::string) + 32 + (text->size() > 15 ? text->capacity() + 1 : 0);
    }
    return bytes;
}

}  // namespace tallyhawk
