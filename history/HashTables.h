#pragma once
// The history's lookups, one or two memory reads each: a million lines look up a few thousand
// names, and a node-based map's scattered nodes cost more than the rest of the parsing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

inline constexpr std::uint32_t kNoIndex = UINT32_MAX;

std::uint64_t HashBytes(std::string_view bytes);

// A text's key in a KeySet or KeyValues: its hash, never the empty slots' UINT64_MAX.
inline std::uint64_t TextKey(std::string_view text) {
    const std::uint64_t hash = HashBytes(text);
    return hash == UINT64_MAX ? hash - 1 : hash;
}

// Each distinct text once, by index in order of first appearance, the texts end to end.
class TextTable {
  public:
    // The index of text, and whether it is new.
    std::pair<std::uint32_t, bool> Intern(std::string_view text);
    std::uint32_t Find(std::string_view text) const;  // kNoIndex when absent
    std::string_view operator[](std::uint32_t index) const {
        return std::string_view(bytes_).substr(starts_[index], starts_[index + 1] - starts_[index]);
    }
    std::size_t Size() const { return starts_.size() - 1; }
    std::size_t Bytes() const;

  private:
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t Index = kNoIndex;
    };
    std::size_t Probe(std::string_view text, std::uint32_t hash) const;
    void Grow();

    std::string bytes_;
    std::vector<std::uint32_t> starts_{0};
    std::vector<Slot> slots_ = std::vector<Slot>(64);
};

// A set of 64-bit keys other than UINT64_MAX.
class KeySet {
  public:
    bool Insert(std::uint64_t key);  // true when it was not there
    bool Contains(std::uint64_t key) const;
    std::size_t Size() const { return size_; }
    std::size_t Bytes() const { return slots_.size() * sizeof(std::uint64_t); }

  private:
    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(64, UINT64_MAX);
    std::size_t size_ = 0;
};

// 64-bit keys other than UINT64_MAX, each with a 64-bit value.
class KeyValues {
  public:
    void Set(std::uint64_t key, std::uint64_t value);
    const std::uint64_t* Find(std::uint64_t key) const;  // nullptr when absent
    std::size_t Size() const { return size_; }
    std::size_t Bytes() const { return slots_.size() * sizeof(Slot); }

  private:
    struct Slot {
        std::uint64_t Key = UINT64_MAX;
        std::uint64_t Value = 0;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(64);
    std::size_t size_ = 0;
};

}  // namespace tallyhawk
