#include "serverlist/ServerListLock.h"

#include <system_error>

#include "serverlist/FileStream.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// One attempt on the lock file, or on the file itself where the lock file cannot be opened.
// False only while another copy holds the lock.
bool TryOnce(FileLock& lock, const fs::path& file) {
    std::error_code ec;
    if (lock.TryLock(LockFileFor(file), LockFileKind::OwnFile, ec)) {
        return true;
    }
    if (!ec) {
        return false;
    }
    if (!FileExists(file)) {
        return true;  // unlocked: nothing to lock, and no file can be made here either
    }
    return lock.TryLock(file, LockFileKind::DataFile, ec) || ec;
}

}  // namespace

fs::path LockFileFor(const fs::path& file) {
    fs::path lockFile = file;
    lockFile += ".lock";
    return lockFile;
}

std::string ServerListBusyMessage(const fs::path& file) {
    return "Another program is changing the server list " + QuotedPath(file) +
           " and did not finish within " + std::to_string(kLockWaitMs / 1000) +
           " seconds. Nothing was written; try again in a moment.";
}

ServerListLock::ServerListLock(const fs::path& file, View& view) {
    for (int waited = 0; !TryOnce(lock_, file); waited += kLockRetryMs) {
        if (waited >= kLockWaitMs) {
            throw ServerListBusy(ServerListBusyMessage(file));
        }
        view.Sleep(kLockRetryMs);
    }
}

}  // namespace tallyhawk
