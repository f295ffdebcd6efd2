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

bool OthersWatch(const fs::path& logFile, std::string_view target) {
    FileLock probe;
    std::error_code ec;
    return !probe.TryLock(WatchLockFile(logFile, target), LockFileKind::OwnFile, ec) && !ec;
}

void WatchLock::Watch(const fs::path& logFile, const std::string& target) {
    const fs::path file = WatchLockFile(logFile, target);
    if (lock_.Held() && file == file_) {
        return;
    }
    std::error_code ec;
    lock_.TryLock(file, LockFileKind::OwnFile, ec, LockMode::Shared);
    file_ = file;
}

void WatchLock::Release() {
    lock_.Unlock();
}

}  // namespace tallyhawk
