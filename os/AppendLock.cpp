#include "os/AppendLock.h"

#include "os/LastErrno.h"
#include "os/WindowsApi.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tallyhawk {

#ifdef _WIN32

namespace {

// A byte far beyond any end of file: locking it keeps other copies out without blocking the
// holder's own writes through another handle, which a lock on the content would refuse.
constexpr DWORD kLockOffsetHigh = 0x40000000;

std::error_code LastWindowsError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

}  // namespace

AppendLock::AppendLock(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ec = LastWindowsError();
        return;
    }
    handle_ = handle;
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        ec = LastWindowsError();
        return;
    }
    held_ = true;
}

AppendLock::~AppendLock() {
    if (handle_ == nullptr) {
        return;
    }
    if (held_) {
        OVERLAPPED at{};
        at.OffsetHigh = kLockOffsetHigh;
        UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
    }
    CloseHandle(static_cast<HANDLE>(handle_));
}

#else

AppendLock::AppendLock(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    errno = 0;
    // It may hold what others must not read (players' addresses).
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd_ < 0) {
        ec = LastErrno();
        return;
    }
    // flock, not fcntl: an fcntl lock would end when the appender closes its own descriptor.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ec = LastErrno();
        return;
    }
    held_ = true;
}

AppendLock::~AppendLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // ends the lock too
    }
}

#endif

}  // namespace tallyhawk
