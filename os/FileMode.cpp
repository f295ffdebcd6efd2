#include "os/FileMode.h"

#include "os/LastErrno.h"

#include <cerrno>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyhawk {

#ifdef _WIN32

void CopyMode(const std::filesystem::path&, std::FILE*, std::error_code& ec) {
    ec.clear();
}

#else

void CopyMode(const std::filesystem::path& from, std::FILE* stream, std::error_code& ec) {
    ec.clear();
    errno = 0;
    const int fd = fileno(stream);
    struct stat old {};
    struct stat now {};
    if (::stat(from.c_str(), &old) != 0 || ::fstat(fd, &now) != 0) {
        ec = LastErrno();
        return;
    }
    if (!S_ISREG(now.st_mode)) {
        return;
    }
    // Only root may give a file away: anyone else is refused (EPERM, or EINVAL for an owner
    // unknown to a user namespace) and keeps the file as their own. Any other failure is one.
    // The mode comes after the owner, since a change of owner clears the set-user-ID bits.
    if (old.st_uid != now.st_uid || old.st_gid != now.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM && errno != EINVAL) {
            ec = LastErrno();
            return;
        }
    }
    const mode_t wanted = old.st_mode & 07777;
    if (::fchmod(fd, wanted) != 0) {
        ec = LastErrno();
        // File systems without permission bits (FAT) give every file the same mode and may
        // refuse the change; nothing is lost then.
        if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) == wanted) {
            ec.clear();
        }
    }
}

#endif

}  // namespace tallyhawk
