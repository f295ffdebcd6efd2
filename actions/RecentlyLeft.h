#pragma once
// Players who left the polled server lately, so that the admin can still act on a player who
// left before the admin got to him.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionTemplate.h"
#include "model/PlayerAddresses.h"
#include "model/PlayerTable.h"

namespace tallyhawk {

using SteadyTime = std::chrono::steady_clock::time_point;

inline constexpr std::chrono::minutes kRecentlyLeftFor{30};
// A server whose players change on every poll must not grow this without end.
inline constexpr std::size_t kMostRecentlyLeft = 200;

struct LeftPlayer {
    ActionTarget Player;  // number, name and the last address listed for him
    SteadyTime Left;
};

class RecentlyLeft {
  public:
    // One successful status reply's own players, with the addresses listed so far.
    void Reply(const std::vector<PlayerSlot>& players, const PlayerAddresses& addresses,
               SteadyTime now);
    // Another server: nobody of this one is recent any more.
    void Clear();

    // Those who left within kRecentlyLeftFor before now, newest first.
    std::vector<LeftPlayer> Within(SteadyTime now) const;
    // When the player of this number and name left, if he left within kRecentlyLeftFor.
    const LeftPlayer* Find(const ActionTarget& player, SteadyTime now) const;

  private:
    using Key = std::pair<std::string, std::string>;  // number and name
    std::map<Key, std::string> present_;              // and the last address listed
    std::vector<LeftPlayer> left_;                    // oldest first
};

}  // namespace tallyhawk
