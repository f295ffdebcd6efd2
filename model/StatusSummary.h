#pragma once
#include <cstdint>
#include <string>

namespace tallyhawk {

// The values of one decoded status reply; lives for one poll.
struct StatusSummary {
    std::string HostName;
    std::string HostPort;
    std::string MapName;
    std::string GameType;
    std::int32_t NumPlayers = 0;
    std::int32_t MaxPlayers = 0;
    std::string TimeLeft;
    std::string AutoBalance;  // "No " or "Yes"
    std::string Dedicated;    // "No " or "Yes"
    std::string Password;     // "No " or "Yes"
    std::string IgiRounds;
    std::string ConspRounds;
};

}  // namespace tallyhawk
