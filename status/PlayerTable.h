#pragma once
#include <array>
#include <string>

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

}  // namespace tallyhawk
