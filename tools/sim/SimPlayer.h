#pragma once
#include <string>

namespace tallyhawk::sim {

inline constexpr int kMaxPlayerNumber = 99;

struct SimPlayer {
    int Number = 0;  // 0..99, reused after the player leaves
    std::string Name;
    int Frags = 0;
    int Deaths = 0;
    int Ping = 50;
    int Team = 0;         // 0 = IGI, 1 = Conspiracy
    std::string Address;  // made-up "a.b.c.d:port" from the documentation ranges
};

}  // namespace tallyhawk::sim
