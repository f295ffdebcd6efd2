#pragma once
// An exclusive hold on a file that several copies of the program append to, so that no copy
// writes between another's append and its cut-back after a failure. Taken without waiting:
// when another copy holds it, the caller tries again later.
#include <filesystem>
#include <system_error>

#include "os/FileLock.h"

namespace tallyhawk {

class AppendLock {
  public:
    // Creates file when missing (on POSIX readable and writable by its owner only) and locks it;
    // a link, FIFO, socket, folder or device at its name, or another user's file, is refused
    // (os/FileRefusal.h) without blocking. On failure Held() is false and ec says why; another
    // holder gives errc::resource_unavailable_try_again.
    AppendLock(const std::filesystem::path& file, std::error_code& ec);

    bool Held() const { return lock_.Held(); }

  private:
    FileLock lock_;
};

}  // namespace tallyhawk
