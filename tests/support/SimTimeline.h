#pragma once
// The datagrams the simulator's log says it received, each with the moment it came.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tallyhawk {

struct TimedDatagram {
    std::chrono::system_clock::time_point at;
    std::string text;  // as the log prints it
};

std::vector<TimedDatagram> TimedReceivedBySim(const std::filesystem::path& simLog);

// The moments of those whose text is `text`, from `from` up to `to`.
std::vector<std::chrono::system_clock::time_point> MomentsOf(
    const std::vector<TimedDatagram>& received, const std::string& text,
    std::chrono::system_clock::time_point from, std::chrono::system_clock::time_point to);

}  // namespace tallyhawk
