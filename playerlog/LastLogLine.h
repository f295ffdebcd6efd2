#pragma once
// The players log's last line, read from its end only: the file can be large.
#include <filesystem>
#include <optional>
#include <string>

namespace tallyhawk {

struct LogLineStart {
    std::string Time;    // as written: 2026-12-15T17:23:27+01:00
    std::string Server;  // escaped and cut as written
    std::string Target;
};

// The last whole line after the header, or nothing: no file, only the header, a file that
// cannot be read, or a last line that is not one of the log's.
std::optional<LogLineStart> ReadLastLogLine(const std::filesystem::path& logFile);

// The same from the file's last bytes (tail), which may start inside a line.
std::optional<LogLineStart> LastLogLineOf(const std::string& tail);

}  // namespace tallyhawk
