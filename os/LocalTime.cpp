#include "os/LocalTime.h"

#include <ctime>

namespace tallyhawk {

namespace {

LocalTime FromTm(const std::tm& tm, long offsetSeconds) {
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<int>(offsetSeconds / 60)};
}

}  // namespace

LocalTime ToLocalTime(std::chrono::system_clock::time_point moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm tm{};
#ifdef _WIN32
    if (localtime_s(&tm, &t) != 0) {
        return {};
    }
    // The local fields read back as if they were UTC give the offset, summer time included.
    std::tm copy = tm;
    const long offset = static_cast<long>(_mkgmtime(&copy) - t);
#else
    if (localtime_r(&t, &tm) == nullptr) {
        return {};
    }
    const long offset = tm.tm_gmtoff;
#endif
    return FromTm(tm, offset);
}

}  // namespace tallyhawk
