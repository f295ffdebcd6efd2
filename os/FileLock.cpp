#include "os/FileLock.h"

#include <cerrno>

#include "os/LastErrno.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include "os/WindowsApi.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyhawk {

#ifdef _WIN32

namespace {

// Windows locks are mandatory for the bytes they cover, so the lock covers one byte far past
// any end the file will ever have, and readers of the data file are never refused.
constexpr DWORD kLockedByteHigh = 0x7fffffff;

OVERLAPPED LockedByte() {
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    return at;
}

}  // namespace

bool FileLock::TryLock(const std::filesystem::path& file, LockFileKind kind, std::error_code& ec) {
    ec.clear();
    Unlock();
    const int flags =
        _O_RDONLY | _O_BINARY | _O_NOINHERIT | (kind == LockFileKind::OwnFile ? _O_CREAT : 0);
    int fd = -1;
    const errno_t error = _wsopen_s(&fd, file.c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error != 0) {
        ec = std::error_code(error, std::generic_category());
        return false;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED at = LockedByte();
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD why = GetLastError();
        if (why != ERROR_LOCK_VIOLATION && why != ERROR_IO_PENDING) {
            ec = std::error_code(static_cast<int>(why), std::system_category());
        }
        _close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Unlock() {
    if (fd_ < 0) {
        return;
    }
    OVERLAPPED at = LockedByte();
    UnlockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)), 0, 1, 0, &at);
    _close(fd_);
    fd_ = -1;
}

#else

// flock, not fcntl locks: it holds between two opens in one process too, and closing any
// other descriptor of the file does not drop it.
bool FileLock::TryLock(const std::filesystem::path& file, LockFileKind kind, std::error_code& ec) {
    ec.clear();
    Unlock();
    // Non-blocking open: a FIFO planted under the lock file's name must not hang the window.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (kind == LockFileKind::OwnFile) {
        flags |= O_CREAT | O_NOFOLLOW;
    }
    errno = 0;
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) {
        ec = LastErrno();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ec = LastErrno();
    } else if (!S_ISREG(info.st_mode)) {
        ec = std::make_error_code(std::errc::invalid_argument);
    }
    if (ec) {
        ::close(fd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            ec = LastErrno();
        }
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Unlock() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

#endif

}  // namespace tallyhawk
