#pragma once
// A moment as the system's time zone shows it, with that zone's offset from UTC at the moment.
#include <chrono>

namespace tallyhawk {

struct LocalTime {
    int Year = 1970;
    int Month = 1;  // 1 to 12
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int OffsetMinutes = 0;  // east of UTC is positive
};

LocalTime ToLocalTime(std::chrono::system_clock::time_point moment);

}  // namespace tallyhawk
