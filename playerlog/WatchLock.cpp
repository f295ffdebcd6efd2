/*
 * Turns each polled server into lock files beside the log, named by a hash of its target. Watch
 * holds those locks for this copy, while the two query functions probe the same files with a
 * short-lived lock, so a refused probe is the only sign of another holder.
 */
#include "playerlog/WatchLock.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: a host text of any bytes becomes sixteen hex digits.
std::uint64_t TextHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

fs::path WatchLockFile(const fs::path& logFile, std::string_view target) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(TextHash(target)));
    fs::path file = logFile;
    file += std::string(".") + digits + ".lock";
    return file;
}

fs::path RecorderWatchFile(const fs::path& logFile, std::string_view target) {
    // Only the last extension is swapped: players.log.<digits>.lock becomes
    // players.log.<digits>.recorder.lock.
    return WatchLockFile(logFile, target).replace_extension(".recorder.lock");
}

namespace {

bool HeldByOthers(const fs::path& file) {
    FileLock probe;
    std::error_code ec;
    // A refusal without an error means held; with an error nobody can tell, which counts as not
    // held.
    return !probe.TryLock(file, LockFileKind::OwnFile, ec) && !ec;
}

}  // namespace

bool OthersWatch(const fs::path& logFile, std::string_view target) {
    return HeldByOthers(WatchLockFile(logFile, target));
}

bool RecorderWatches(const fs::path& logFile, std::string_view target) {
    return HeldByOthers(RecorderWatchFile(logFile, target));
}

void WatchLock::Watch(const fs::path& logFile, const std::string& target, bool recorder) {
    const fs::path file = WatchLockFile(logFile, target);
    // Both locks must go before the Held() checks below, or the old server's locks would keep the
    // new one's from being taken.
    if (file != file_) {
        ReleaseRecorder();
        Release();
    }
    file_ = file;
    std::error_code ec;
    if (recorder && !recorder_.Held()) {
        recorder_.TryLock(RecorderWatchFile(logFile, target), LockFileKind::OwnFile, ec);
    }
    if (!lock_.Held()) {
        lock_.TryLock(file, LockFileKind::OwnFile, ec, LockMode::Shared);
    }
}

void WatchLock::Release() {
    lock_.Unlock();
}

void WatchLock::ReleaseRecorder() {
    recorder_.Unlock();
}

}  // namespace tallyhawk
