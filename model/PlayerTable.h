#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tallyhawk {

struct PlayerSlot {
    std::string Id;
    std::string Name;
    std::string Kills;
    std::string Dies;
    std::string Ping;
    std::string Team;  // "IGI" or "Consp"
};

inline constexpr int kPlayerSlots = 65;
using PlayerTable = std::array<PlayerSlot, kPlayerSlots>;

// A reply's own players: its first count slots, never the stale ones beyond.
inline std::vector<PlayerSlot> ReplyPlayers(const PlayerTable& players, int count) {
    const auto own = static_cast<std::size_t>(std::clamp(count, 0, kPlayerSlots));
    return std::vector<PlayerSlot>(players.begin(),
                                   players.begin() + static_cast<std::ptrdiff_t>(own));
}

}  // namespace tallyhawk
