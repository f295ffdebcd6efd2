#include "os/FileLock.h"

#include <cerrno>

#include "os/LastErrno.h"
#include "os/RegularFile.h"

#ifdef _WIN32
#include <io.h>
#include "os/WindowsApi.h"
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tallyhawk {

namespace {

FileRule LockRule(LockFileKind kind) {
    switch (kind) {
        case LockFileKind::OwnFile:
            // Other users sharing the folder open it to take the lock too.
            return {FileAccess::Read, FileOpen::CreateIfMissing, false, 0644};
        case LockFileKind::DataFile:
            return {FileAccess::Read, FileOpen::Existing, false, 0600};
        case LockFileKind::UsersFile:
            return {FileAccess::Read, FileOpen::CreateIfMissing, true, 0600};
    }
    return {};
}

}  // namespace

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

bool FileLock::TryLock(const std::filesystem::path& file, LockFileKind kind, std::error_code& ec,
                       LockMode mode) {
    ec.clear();
    Unlock();
    const int fd = OpenRegularFile(file, LockRule(kind), ec).fd;
    if (fd < 0) {
        return false;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED at = LockedByte();
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY |
                        (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : DWORD{0});
    if (!LockFileEx(handle, flags, 0, 1, 0, &at)) {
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
bool FileLock::TryLock(const std::filesystem::path& file, LockFileKind kind, std::error_code& ec,
                       LockMode mode) {
    ec.clear();
    Unlock();
    const int fd = OpenRegularFile(file, LockRule(kind), ec).fd;
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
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
