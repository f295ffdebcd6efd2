#pragma once
// Copies of the program that share config.cfg take turns: every read-modify-write of it holds
// this lock from the read to the last write.
#include <filesystem>
#include <string>

#include "common/View.h"
#include "os/FileLock.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {

// How long a change waits for another copy to finish, in steps that keep the window alive.
inline constexpr int kLockWaitMs = 5000;
inline constexpr int kLockRetryMs = 100;

// The lock could not be had within kLockWaitMs; nothing was written.
class ServerListBusy : public FileError {
  public:
    using FileError::FileError;
};

// "<file>.lock" beside the file, kept for the lock alone; its bytes mean nothing.
std::filesystem::path LockFileFor(const std::filesystem::path& file);

// What a change says when another program keeps the lock.
std::string ServerListBusyMessage(const std::filesystem::path& file);

// Holds the lock while it lives. Waits for it through view.Sleep and throws ServerListBusy when
// another copy keeps it too long. Where no lock file can be made (a folder that takes no new
// file) the file itself is locked; where neither can be opened, the change goes on unlocked and
// meets the same refusal in its own read or write.
class ServerListLock {
  public:
    ServerListLock(const std::filesystem::path& file, View& view);
    ServerListLock(const ServerListLock&) = delete;
    ServerListLock& operator=(const ServerListLock&) = delete;

  private:
    FileLock lock_;
};

}  // namespace tallyhawk
