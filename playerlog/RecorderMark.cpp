#include "playerlog/RecorderMark.h"

#include <charconv>
#include <exception>
#include <string>
#include <system_error>

#include "files/UserFile.h"
#include "os/LocalTime.h"
#include "playerlog/LogText.h"
#include "playerlog/WatchLock.h"

namespace tallyhawk {

namespace fs = std::filesystem;
using std::chrono::system_clock;

namespace {

// Seconds since 1970 for the program, then the local time for a reader.
constexpr std::string_view kStartWord = "started ";
constexpr std::uintmax_t kMostStartBytes = 256;

std::string StartText(system_clock::time_point start) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(start.time_since_epoch());
    return std::string(kStartWord) + std::to_string(seconds.count()) + " " +
           LogTime(ToLocalTime(start)) + "\n";
}

std::optional<system_clock::time_point> ParseStart(std::string_view text) {
    if (!text.starts_with(kStartWord)) {
        return std::nullopt;
    }
    text.remove_prefix(kStartWord.size());
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc{} || end == text.data() || seconds < 0) {
        return std::nullopt;
    }
    return system_clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

fs::path RecorderLockFile(const fs::path& logFile) {
    fs::path file = logFile;
    return file += ".recorder.lock";
}

fs::path RecorderStartFile(const fs::path& logFile) {
    fs::path file = logFile;
    return file += ".recorder";
}

bool RecorderMark::Take(const fs::path& logFile, system_clock::time_point start) {
    std::error_code ec;
    if (!lock_.TryLock(RecorderLockFile(logFile), LockFileKind::OwnFile, ec)) {
        return false;
    }
    const fs::path file = RecorderStartFile(logFile);
    try {
        if (UserFileMissing(file, FilePolicy::OwnFile)) {
            WriteUserFile(file, FilePolicy::OwnFile, StartText(start));
        } else {
            ReplaceUserFile(file, FilePolicy::OwnFile, StartText(start));
        }
    } catch (const std::exception&) {
        // the others see the recorder without its start; a stale start would mislead them
        try {
            DeleteUserFile(file);
        } catch (const std::exception&) {
            lock_.Unlock();
            return false;
        }
    }
    return true;
}

std::optional<RecorderSeen> RecorderRecords(const fs::path& logFile, std::string_view target) {
    if (!RecorderWatches(logFile, target)) {
        return std::nullopt;
    }
    RecorderSeen seen;
    try {
        seen.Since = ParseStart(ReadUserFileUpTo(RecorderStartFile(logFile), FilePolicy::OwnFile,
                                                 kMostStartBytes, "too large"));
    } catch (const std::exception&) {
        // missing, another user's, or unreadable: the recorder is known, its start is not
    }
    return seen;
}

}  // namespace tallyhawk
