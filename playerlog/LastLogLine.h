#pragma once
// The players log's last lines, read from its end only: the file can be large.
#include <filesystem>
#include <string>
#include <vector>

namespace tallyhawk {

struct LogLineStart {
    std::string Time;    // as written: 2026-12-15T17:23:27+01:00
    std::string Server;  // escaped and cut as written
    std::string Target;
};

// The last line of each server (by host:port) within the log's last megabyte, in the order of
// those lines in the file: where each server's stretch stopped, when several were polled.
std::vector<LogLineStart> ReadLastLogLines(const std::filesystem::path& logFile);
// The same from a tail of the file; whole says it is the whole file (no line cut at its start).
std::vector<LogLineStart> LastLogLinesOf(const std::string& tail, bool whole);

}  // namespace tallyhawk
