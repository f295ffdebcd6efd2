#include "playerlog/RecorderMark.h"

#include <charconv>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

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
    bool taken = false;
    for (int attempt = 0; attempt < 10 && !taken; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        taken = lock_.TryLock(RecorderLockFile(logFile), LockFileKind::OwnFile, ec);
        if (ec) {
            return false;
        }
    }
    if (!taken) {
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

namespace {

// Read only while its recorder's lock is held by it, so a start left by one that died is never
// believed.
RecorderSeen SeenNow(const fs::path& logFile) {
    RecorderSeen seen;
    try {
        seen.Since = ParseStart(ReadUserFileUpTo(RecorderStartFile(logFile), FilePolicy::OwnFile,
                                                 kMostStartBytes, "too large"));
    } catch (const std::exception&) {
        // missing, another user's, or unreadable: the recorder is known, its start is not
    }
    return seen;
}

}  // namespace

std::optional<RecorderSeen> RecorderRuns(const fs::path& logFile) {
    FileLock probe;
    std::error_code ec;
    if (probe.TryLock(RecorderLockFile(logFile), LockFileKind::OwnFile, ec) || ec) {
        return std::nullopt;  // nobody holds it (this probe did for a moment), or no such lock
    }
    return SeenNow(logFile);
}

std::optional<RecorderSeen> RecorderRecords(const fs::path& logFile, std::string_view target) {
    if (!RecorderWatches(logFile, target)) {
        return std::nullopt;
    }
    return SeenNow(logFile);
}

}  // namespace tallyhawk
