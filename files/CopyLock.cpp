#include "files/CopyLock.h"

#include <system_error>

#include "files/UserFile.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// One attempt on the lock file, or on the file itself where the lock file cannot be opened.
// False only while another copy holds the lock.
bool TryOnce(FileLock& lock, const fs::path& file, FilePolicy policy) {
    std::error_code ec;
    if (lock.TryLock(LockFileFor(file), LockFileKind::OwnFile, ec)) {
        return true;
    }
    if (!ec) {
        return false;
    }
    fs::path data;
    try {
        data = ResolveUserFile(file, policy, "locked");
    } catch (const FileError&) {
        return true;  // unlocked: the change itself meets the refusal
    }
    if (!FileExists(data)) {
        return true;  // unlocked: nothing to lock, and no file can be made here either
    }
    return lock.TryLock(data, LockFileKind::DataFile, ec) || ec;
}

}  // namespace

fs::path LockFileFor(const fs::path& file) {
    fs::path lockFile = file;
    lockFile += ".lock";
    return lockFile;
}

CopyLock::CopyLock(const fs::path& file, FilePolicy policy, Sleeper& waiter,
                   const std::string& busy) {
    for (int waited = 0; !TryOnce(lock_, file, policy); waited += kLockRetryMs) {
        if (waited >= kLockWaitMs) {
            throw FileBusy(busy);
        }
        waiter.Sleep(kLockRetryMs);
    }
}

}  // namespace tallyhawk
