#include "os/AppendLock.h"

#include "os/LastErrno.h"

#ifdef _WIN32
#include "os/WindowsApi.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tallyhawk {

namespace {

// Opens the file for appending, as the appender will, creating it when missing; an existing
// file keeps its mode.
void OpenForAppending(const std::filesystem::path& file, std::error_code& ec) {
#ifdef _WIN32
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
        return;
    }
    CloseHandle(handle);
#else
    errno = 0;
    // It may hold what others must not read (players' addresses).
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        ec = LastErrno();
        return;
    }
    ::close(fd);
#endif
}

}  // namespace

AppendLock::AppendLock(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    OpenForAppending(file, ec);
    if (!ec && !lock_.TryLock(file, LockFileKind::DataFile, ec) && !ec) {
        ec = std::make_error_code(std::errc::resource_unavailable_try_again);
    }
}

}  // namespace tallyhawk
