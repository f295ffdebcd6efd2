/*
 * Turns times into short display text: a wall-clock moment as local hours, minutes and seconds,
 * and a steady-clock span as an age that shows hours only from the first full one.
 */
#include "health/ClockText.h"

#include <algorithm>
#include <cstdio>

#include "os/LocalTime.h"

namespace tallyhawk {

std::string ClockText(std::chrono::system_clock::time_point moment) {
    const LocalTime t = ToLocalTime(moment);
    char text[16];
    // The remainders keep each field short enough for the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour % 100, t.Minute % 100,
                  t.Second % 100);
    return text;
}

std::string AgeText(std::chrono::steady_clock::duration span) {
    // A negative span shows as "0:00"; 65 seconds give "1:05" and 3725 give "1:02:05".
    const long long total =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
    const long long hours = total / 3600;
    const int minutes = static_cast<int>(total / 60 % 60);
    const int seconds = static_cast<int>(total % 60);
    char text[40];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, seconds);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    }
    return text;
}

}  // namespace tallyhawk
