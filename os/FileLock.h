#pragma once
// An advisory lock that copies of the program take before they change a file. The system drops
// it when the holder closes it or ends, however it ends, so a dead holder blocks nobody.
#include <filesystem>
#include <system_error>

namespace tallyhawk {

// Whichever it is, the lock is taken through OpenRegularFile (os/RegularFile.h): never through a
// link at the name, never on anything but a regular file, never blocking.
enum class LockFileKind {
    OwnFile,    // a file kept only for the lock: created when missing, readable to all
    DataFile,   // the data file itself, which must exist; its bytes stay readable to all
    UsersFile,  // a data file of this user's, created when missing for its owner alone
};

// Exclusive: one holder at a time. Shared: any number of holders at once, and no exclusive one
// while any holds it.
enum class LockMode { Exclusive, Shared };

class FileLock {
  public:
    FileLock() = default;
    ~FileLock() { Unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // One attempt, never waiting: true when the lock is now held; false with ec clear when
    // another holds it; false with ec set when the file cannot be opened or locked.
    bool TryLock(const std::filesystem::path& file, LockFileKind kind, std::error_code& ec,
                 LockMode mode = LockMode::Exclusive);
    void Unlock();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace tallyhawk
