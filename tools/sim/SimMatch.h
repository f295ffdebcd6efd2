#pragma once
// The round in progress: the map, the clock counting down and the rounds each team has won.
#include <chrono>
#include <cstdint>
#include <string>

#include "SimRandom.h"

namespace tallyhawk::sim {

class SimMatch {
  public:
    using Clock = std::chrono::steady_clock;

    SimMatch(std::uint32_t seed, Clock::time_point start);

    const std::string& MapName() const { return mapName_; }
    int TimeLimitMinutes() const { return kTimeLimitMinutes; }
    long long UptimeSeconds(Clock::time_point now) const;
    // "MM:SS" left of the current round; the clock starts again at the limit.
    std::string TimeLeft(Clock::time_point now) const;
    int Score(int team) const { return team == 0 ? scoreIgi_ : scoreConsp_; }
    // Now and then a team wins a round.
    void Advance();

  private:
    static constexpr int kTimeLimitMinutes = 20;

    SimRandom random_;
    Clock::time_point start_;
    std::string mapName_;
    int scoreIgi_ = 0;
    int scoreConsp_ = 0;
};

}  // namespace tallyhawk::sim
