#pragma once
#include <array>
#include <string>

namespace tallyhawk {

inline constexpr int kAddressSlots = 100;
// Entry n: the console listing line of player number n without its last character.
using PlayerAddresses = std::array<std::string, kAddressSlots>;

}  // namespace tallyhawk
