#pragma once
// Copies of the program that share a file take turns: every read-modify-write of it holds this
// lock from the read to the last write.
#include <filesystem>
#include <string>

#include "files/FileError.h"
#include "files/FilePolicy.h"
#include "model/Sleeper.h"
#include "os/FileLock.h"

namespace tallyhawk {

// How long a change waits for another copy to finish, in steps that keep the window alive.
inline constexpr int kLockWaitMs = 5000;
inline constexpr int kLockRetryMs = 100;

// The lock could not be had within kLockWaitMs; nothing was written.
class FileBusy : public FileError {
  public:
    using FileError::FileError;
};

// "<file>.lock" beside the file, kept for the lock alone; its bytes mean nothing.
std::filesystem::path LockFileFor(const std::filesystem::path& file);

// Holds the lock while it lives. Waits for it through waiter.Sleep and throws FileBusy with the
// text busy when another copy keeps it too long. Where no lock file can be made (a folder that
// takes no new file) the file itself is locked; where neither can be opened, the change goes on
// unlocked and meets the same refusal in its own read or write.
class CopyLock {
  public:
    CopyLock(const std::filesystem::path& file, FilePolicy policy, Sleeper& waiter,
             const std::string& busy);
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

  private:
    FileLock lock_;
};

}  // namespace tallyhawk
