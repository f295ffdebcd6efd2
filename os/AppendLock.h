#pragma once
// An exclusive hold on a file that several copies of the program append to, so that no copy
// writes between another's append and its cut-back after a failure. Taken without waiting:
// when another copy holds it, the caller tries again later.
#include <filesystem>
#include <system_error>

namespace tallyhawk {

class AppendLock {
  public:
    // Opens file for appending, creating it when missing (on POSIX readable and writable by its
    // owner only), and locks it. On failure Held() is false and ec says why; another holder
    // gives errc::resource_unavailable_try_again on POSIX and ERROR_LOCK_VIOLATION on Windows.
    AppendLock(const std::filesystem::path& file, std::error_code& ec);
    ~AppendLock();
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

    bool Held() const { return held_; }

  private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    bool held_ = false;
};

}  // namespace tallyhawk
