#pragma once
// How often one output may be asked: a bucket of tokens refilled at a steady rate, so a burst
// goes out at once and a flood at the rate the service allows.
#include <chrono>

namespace tallyhawk {

class TokenBucket {
  public:
    using Clock = std::chrono::steady_clock;

    TokenBucket(int perMinute, int burst, Clock::time_point now)
        : perMinute_(perMinute), burst_(burst), tokens_(burst), at_(now) {}

    // Takes a token when there is one.
    bool Take(Clock::time_point now);
    // When the next token is there (now when one is).
    Clock::time_point NextToken(Clock::time_point now);

  private:
    void Refill(Clock::time_point now);

    int perMinute_;
    int burst_;
    double tokens_;
    Clock::time_point at_;
};

}  // namespace tallyhawk
