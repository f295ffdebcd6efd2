#pragma once
// Player addresses as "sv finger" lists them, "a.b.c.d:port".
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "SimRandom.h"

namespace tallyhawk::sim {

// The made-up players' addresses: inside 192.0.2.0/24, 198.51.100.0/24 or 203.0.113.0/24,
// hosts 1 to 254, ports 1024 to 65535; display text only, never contacted. No two made-up
// players ever get the same one, however many come and go.
class MadeUpAddresses {
  public:
    static constexpr std::uint32_t kCount = 3u * 254u * 64512u;

    // A random address not given before; throws std::length_error once all kCount are given.
    std::string Next(SimRandom& random);

  private:
    std::unordered_set<std::uint32_t> given_;
};

// Whether text is four numbers 0..255 joined by dots, a colon and a port 1..65535.
bool IsPlayerAddress(std::string_view text);

}  // namespace tallyhawk::sim
