#pragma once
// The answer to "\status\": backslash-separated keys and values in the order IGI-2 servers
// use, the player records keyed by player number, then "\final\\queryid\id.1".
#include <cstdint>
#include <string>
#include <vector>

#include "SimPlayer.h"

namespace tallyhawk::sim {

struct StatusFacts {
    std::string HostName;
    std::uint16_t HostPort = 0;
    std::string MapName;
    int MaxPlayers = 32;
    long long UptimeSeconds = 0;
    std::string TimeLeft;
    int TimeLimitMinutes = 20;
    int ScoreIgi = 0;
    int ScoreConsp = 0;
};

std::string BuildStatusReply(const StatusFacts& facts, const std::vector<SimPlayer>& players);

// The reply grown to size bytes by a padding pair before the final pair; a reply of size
// bytes or more comes back unchanged.
std::string PadStatusReply(const std::string& reply, std::size_t size);

}  // namespace tallyhawk::sim
