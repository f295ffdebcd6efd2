#pragma once
// Times as the status line and the notifications write them.
#include <chrono>
#include <string>

namespace tallyhawk {

// The local time of day: 17:23:27.
std::string ClockText(std::chrono::system_clock::time_point moment);
// A span: 0:07, 12:45, and past an hour 1:02:03.
std::string AgeText(std::chrono::steady_clock::duration span);

}  // namespace tallyhawk
