#pragma once
// What the greeting keeps between its ticks: who was present at the last snapshot.
#include <string>
#include <vector>

namespace tallyhawk {

struct GreetState {
    std::vector<std::string> Snapshot;  // player numbers present at the last snapshot
    bool Phase = false;                 // the next tick compares with the snapshot
};

}  // namespace tallyhawk
