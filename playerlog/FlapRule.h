#pragma once
// Player numbers whose lines come too often: a server that gives a number a new name on every
// poll would otherwise write two lines a poll for it, all day. Past kFlapLines lines within
// kFlapWindow a number's lines are left out and counted; once none was left out for kSettleTime
// the count is handed back for one summary line. The lines written stay within kFlapLines per
// window and number however the server behaves.
#include <chrono>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "playerlog/LogLimits.h"

namespace tallyhawk {

class FlapRule {
  public:
    using Time = std::chrono::steady_clock::time_point;
    // A number and how many of its lines were left out.
    using LeftOut = std::pair<int, long long>;

    // Whether a line of this number may be written now; a line that may not is counted.
    bool Admit(int number, Time now);
    // The numbers that settled by now; they count afresh from here.
    std::vector<LeftOut> Settled(Time now);
    // Every number with lines left out, settled or not; they count afresh from here.
    std::vector<LeftOut> TakeAll();
    // Another server: nothing of this one's numbers counts for it.
    void Reset() { numbers_.clear(); }

  private:
    struct Number {
        std::deque<Time> written;  // within the last kFlapWindow
        long long leftOut = 0;
        Time lastLeftOut;
    };
    std::map<int, Number> numbers_;
};

}  // namespace tallyhawk
