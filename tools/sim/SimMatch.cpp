/*
 * Keeps the map, clock and score of a made-up match. Map and starting scores come from the seed,
 * time is worked out from the caller's now, and only Advance changes the scores.
 */
#include "SimMatch.h"

#include <array>
#include <cstdio>

namespace tallyhawk::sim {

namespace {

constexpr std::array<const char*, 5> kMaps = {"Sandstorm", "Timberland", "Redstone",
                                              "Chinese Temple", "Mountain Fortress"};

}  // namespace

SimMatch::SimMatch(std::uint32_t seed, Clock::time_point start)
    : random_(seed ^ 0x5EEDu), start_(start) {
    mapName_ = kMaps[static_cast<std::size_t>(random_.Below(static_cast<int>(kMaps.size())))];
    scoreIgi_ = random_.Below(4);
    scoreConsp_ = random_.Below(4);
}

long long SimMatch::UptimeSeconds(Clock::time_point now) const {
    return std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
}

std::string SimMatch::TimeLeft(Clock::time_point now) const {
    const long long limit = kTimeLimitMinutes * 60LL;
    // The result runs from 1200 down to 1, never 0: uptime 1199 gives "00:01" and 1200 gives
    // "20:00" again.
    const long long left = limit - UptimeSeconds(now) % limit;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", left / 60, left % 60);
    return text;
}

void SimMatch::Advance() {
    if (!random_.OneIn(3)) {
        return;
    }
    if (random_.Below(2) == 0) {
        ++scoreIgi_;
    } else {
        ++scoreConsp_;
    }
}

}  // namespace tallyhawk::sim
