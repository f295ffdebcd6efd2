#include "alerts/TokenBucket.h"

#include <algorithm>

namespace tallyhawk {

// Adds tokens for the time passed, fractions included, up to the burst: at 30 a minute, 2 s bring
// one token. A time at or before the last refill changes nothing, so tokens are never taken back.
void TokenBucket::Refill(Clock::time_point now) {
    if (now <= at_) {
        return;
    }
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - at_).count();
    tokens_ = std::min<double>(burst_, tokens_ + minutes * perMinute_);
    at_ = now;
}

bool TokenBucket::Take(Clock::time_point now) {
    Refill(now);
    if (tokens_ < 1.0) {
        return false;
    }
    tokens_ -= 1.0;
    return true;
}

TokenBucket::Clock::time_point TokenBucket::NextToken(Clock::time_point now) {
    Refill(now);
    if (tokens_ >= 1.0) {
        return now;
    }
    // Rounded up so the caller is not sent back too early: with 0.25 tokens at 30 a minute, the
    // missing 0.75 takes 1.5 s.
    const std::chrono::duration<double, std::ratio<60>> wait((1.0 - tokens_) / perMinute_);
    return now + std::chrono::ceil<Clock::duration>(wait);
}

}  // namespace tallyhawk
