#pragma once
// A moment as both clocks saw it: the wall clock's for what is written and shown, the steady
// clock's for measuring how long something lasted.
#include <chrono>

namespace tallyhawk {

struct Moment {
    std::chrono::system_clock::time_point Wall;    // written
    std::chrono::steady_clock::time_point Steady;  // measures time online
    static Moment Now();
};

}  // namespace tallyhawk
