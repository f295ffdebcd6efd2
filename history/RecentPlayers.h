#pragma once
// The first of two readings of a log too large to keep whole: which players were seen most
// recently, at most so many, with the addresses they used. The second reading
// (PlayerHistory with the HistoryKeep made here) then keeps those players and all of their
// history, so what is shown of each is whole even when not everyone could be kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "history/HistoryKeep.h"
#include "history/WholeLines.h"

namespace tallyhawk {

struct HistoryBounds {
    std::size_t MostPlayers = 100000;
    std::size_t MostAddresses = 1000000;  // kept players' addresses, as they are counted here
    std::size_t MostBytes = 160u << 20;   // the history's own estimate (PlayerHistory)
};

class RecentPlayers {
  public:
    explicit RecentPlayers(HistoryBounds bounds) : bounds_(bounds) {}

    void Feed(std::string_view bytes);  // as PlayerHistory::Feed, in the same slices or others

    bool LetSomeGo() const { return letGo_; }
    // What to keep on the second reading of the same bytes: everyone when no one had to go.
    HistoryKeep Keep() const;

  private:
    struct Entry {
        std::uint64_t Key = 0;
        std::uint64_t LastLine = 0;
        std::uint32_t Newer = kNoIndex;  // towards the most recent
        std::uint32_t Older = kNoIndex;
        std::vector<std::uint64_t> Addresses;
    };
    void Line(const LogColumns& columns);
    std::uint32_t Touch(std::uint64_t key);
    void Unlink(std::uint32_t slot);
    void LetOldestGo();

    HistoryBounds bounds_;
    WholeLines cut_;
    std::size_t lines_ = 0;
    std::string lastStamp_;  // of the latest line with a time
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<std::uint64_t, std::uint32_t> slots_;
    std::uint32_t newest_ = kNoIndex;
    std::uint32_t oldest_ = kNoIndex;
    std::size_t addresses_ = 0;
    bool letGo_ = false;
};

}  // namespace tallyhawk
