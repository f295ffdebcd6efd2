/*
 * Hashes texts and 64-bit keys and finds them in open-addressed tables, where a taken slot sends
 * the search on to the next one, wrapping at the end. TextTable numbers distinct texts by
 * HashBytes; KeySet and KeyValues place integer keys by Mix. A search for something absent stops
 * at an empty slot, so an insertion that leaves a table more than half full doubles it. The slot
 * count must be a power of two for the mask to work, which doubling preserves.
 */
#include "history/HashTables.h"

#include <bit>
#include <cstring>

namespace tallyhawk {

namespace {

// The tables use the low bits of the result, so the shifts bring the high bits down to them; a
// multiplication alone carries changes only upwards.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 29);
}

std::uint64_t Load(const char* at, std::size_t bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, bytes);
    return word;
}

// The last left bytes (fewer than eight) as a zero-filled word, as a copy of them would make it;
// fixed-size loads, as a copy of a varying length is a call.
std::uint64_t Tail(const char* at, std::size_t left, std::size_t size) {
    // On another byte order the shifts below would arrange the bytes differently from a plain
    // copy.
    if constexpr (std::endian::native != std::endian::little) {
        return Load(at, left);
    }
    if (left == 0) {
        return 0;
    }
    // With size 11 and left 3, this loads bytes 3 to 10 and shifts by 40 bits, leaving bytes 8 to
    // 10 lowest. The text must have eight bytes, or the load would start before it.
    if (size >= 8) {  // the eight bytes ending with the text's, the earlier ones shifted out
        return Load(at + left - 8, 8) >> (8 * (8 - left));
    }
    // With left 6, the words hold bytes 0 to 3 and 2 to 5; the second moves up 16 bits, so bytes 2
    // and 3 coincide and the OR leaves them unchanged.
    if (left >= 4) {  // two words of four that overlap on the same bytes
        return Load(at, 4) | Load(at + left - 4, 4) << (8 * (left - 4));
    }
    std::uint64_t word = 0;
    // Runs from the last byte back, so the first one ends up lowest, as in a little-endian load.
    for (std::size_t i = left; i-- > 0;) {
        word = word << 8 | static_cast<unsigned char>(at[i]);
    }
    return word;
}

}  // namespace

// Eight bytes at a time, each word mixed in by a multiplication.
std::uint64_t HashBytes(std::string_view bytes) {
    // The size is part of the seed because the tail is zero-filled: "a" and "a" followed by a zero
    // byte would otherwise give the same word.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ bytes.size();
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        h = Mix((h ^ word) * 0xBF58476D1CE4E5B9ULL);
    }
    return Mix((h ^ Tail(at, left, bytes.size())) * 0xBF58476D1CE4E5B9ULL);
}

// Returns the slot holding the text or the empty slot where it belongs; the caller tells them
// apart by Index. Comparing the stored hash first spares most text comparisons, and the loop needs
// at least one empty slot to end.
std::size_t TextTable::Probe(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.Index == kNoIndex || (slot.Hash == hash && (*this)[slot.Index] == text)) {
            return i;
        }
    }
}

std::pair<std::uint32_t, bool> TextTable::Intern(std::string_view text) {
    const auto hash = static_cast<std::uint32_t>(HashBytes(text));
    std::size_t at = Probe(text, hash);
    if (slots_[at].Index != kNoIndex) {
        return {slots_[at].Index, false};
    }
    // Read before the text is added, so numbers follow the order of first appearance, and growing
    // leaves them as they are.
    const auto index = static_cast<std::uint32_t>(Size());
    bytes_.append(text);
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    slots_[at] = {hash, index};
    // With 8 slots the fifth text makes 10 > 8 and doubles them to 16. The slot found above is
    // filled first, as growing moves the entries.
    if (Size() * 2 > slots_.size()) {
        Grow();
    }
    return {index, true};
}

std::uint32_t TextTable::Find(std::string_view text) const {
    // An absent text ends at an empty slot, whose Index is kNoIndex, so that is the answer.
    return slots_[Probe(text, static_cast<std::uint32_t>(HashBytes(text)))].Index;
}

void TextTable::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.Index != kNoIndex) {
            // The stored hash gives the new place without reading the text again, and as the
            // entries are distinct, the first empty slot will do.
            std::size_t i = slot.Hash & mask;
            while (slots_[i].Index != kNoIndex) {
                i = (i + 1) & mask;
            }
            slots_[i] = slot;
        }
    }
}

std::size_t TextTable::Bytes() const {
    return bytes_.capacity() + starts_.capacity() * sizeof(std::uint32_t) +
           slots_.size() * sizeof(Slot);
}

// UINT64_MAX marks an empty slot, so it must not be used as a key. Returns false for a key already
// present, leaving the set unchanged.
bool KeySet::Insert(std::uint64_t key) {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = Mix(key) & mask;
    for (; slots_[i] != UINT64_MAX; i = (i + 1) & mask) {
        if (slots_[i] == key) {
            return false;
        }
    }
    slots_[i] = key;
    if (++size_ * 2 > slots_.size()) {
        std::vector<std::uint64_t> old(slots_.size() * 2, UINT64_MAX);
        old.swap(slots_);
        mask = slots_.size() - 1;
        for (const std::uint64_t k : old) {
            if (k != UINT64_MAX) {
                std::size_t j = Mix(k) & mask;
                while (slots_[j] != UINT64_MAX) {
                    j = (j + 1) & mask;
                }
                slots_[j] = k;
            }
        }
    }
    return true;
}

bool KeySet::Contains(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Mix(key) & mask; slots_[i] != UINT64_MAX; i = (i + 1) & mask) {
        if (slots_[i] == key) {
            return true;
        }
    }
    return false;
}

void KeyValues::Set(std::uint64_t key, std::uint64_t value) {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = Mix(key) & mask;
    for (; slots_[i].Key != UINT64_MAX; i = (i + 1) & mask) {
        if (slots_[i].Key == key) {
            // A known key gets its new value in place; the size stays the same and nothing moves.
            slots_[i].Value = value;
            return;
        }
    }
    slots_[i] = {key, value};
    if (++size_ * 2 > slots_.size()) {
        // The new slots must start out with the empty key, or the loops below would not find a
        // place.
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.Key != UINT64_MAX) {
                std::size_t j = Mix(slot.Key) & mask;
                while (slots_[j].Key != UINT64_MAX) {
                    j = (j + 1) & mask;
                }
                slots_[j] = slot;
            }
        }
    }
}

const std::uint64_t* KeyValues::Find(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Mix(key) & mask; slots_[i].Key != UINT64_MAX; i = (i + 1) & mask) {
        if (slots_[i].Key == key) {
            // Points into the table itself, so a later Set that grows the table leaves the pointer
            // dangling.
            return &slots_[i].Value;
        }
    }
    return nullptr;
}

}  // namespace tallyhawk
