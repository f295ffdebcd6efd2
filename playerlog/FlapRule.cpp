/*
 * Limits the lines admitted per number within a sliding time window and counts those left out.
 * Admit decides line by line, Settled reports the counts of numbers that have gone quiet, and
 * TakeAll hands over the counts still open.
 */
#include "playerlog/FlapRule.h"

#include <iterator>

namespace tallyhawk {

bool FlapRule::Admit(int number, Time now) {
    Number& n = numbers_[number];
    while (!n.written.empty() && now - n.written.front() >= kFlapWindow) {
        n.written.pop_front();
    }
    // Once one line is left out, the number stays shut even when the window has room again, until
    // Settled or TakeAll resets its count.
    if (n.leftOut > 0 || n.written.size() >= kFlapLines) {
        ++n.leftOut;
        n.lastLeftOut = now;
        return false;
    }
    n.written.push_back(now);
    return true;
}

std::vector<FlapRule::LeftOut> FlapRule::Settled(Time now) {
    std::vector<LeftOut> settled;
    for (auto it = numbers_.begin(); it != numbers_.end();) {
        Number& n = it->second;
        if (n.leftOut > 0 && now - n.lastLeftOut >= kSettleTime) {
            settled.emplace_back(it->first, n.leftOut);
            n.leftOut = 0;
        }
        // Forgotten once nothing of it counts any more.
        const bool stale = n.written.empty() || now - n.written.back() >= kFlapWindow;
        it = n.leftOut == 0 && stale ? numbers_.erase(it) : std::next(it);
    }
    return settled;
}

std::vector<FlapRule::LeftOut> FlapRule::TakeAll() {
    std::vector<LeftOut> all;
    for (auto& [number, n] : numbers_) {
        if (n.leftOut > 0) {
            all.emplace_back(number, n.leftOut);
            // Zeroed so that no count is reported twice; the written times stay and still limit
            // Admit.
            n.leftOut = 0;
        }
    }
    return all;
}

}  // namespace tallyhawk
