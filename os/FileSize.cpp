/*
 * Asks for and sets a file's size through the descriptor beneath a C stream, and seeks on the
 * stream itself, with one set of functions for Windows and one for POSIX. Each function clears ec
 * first, so an error from an earlier call does not look like a new one.
 */
#include "os/FileSize.h"

#include "os/LastErrno.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyhawk {
#ifdef _WIN32

std::uintmax_t FileSizeOf(std::FILE* stream, std::error_code& ec) {
    ec.clear();
    errno = 0;
    struct _stat64 info {};
    if (_fstat64(_fileno(stream), &info) != 0) {
        ec = LastErrno();
        return 0;
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

void ResizeFile(std::FILE* stream, std::uintmax_t size, std::error_code& ec) {
    ec.clear();
    // _chsize_s returns its error number, so errno is not consulted here.
    const errno_t error = _chsize_s(_fileno(stream), static_cast<__int64>(size));
    if (error != 0) {
        ec = std::error_code(error, std::generic_category());
    }
}

void SeekFile(std::FILE* stream, std::uintmax_t offset, std::error_code& ec) {
    ec.clear();
    errno = 0;
    if (_fseeki64(stream, static_cast<__int64>(offset), SEEK_SET) != 0) {
        ec = LastErrno();
    }
}

#else

std::uintmax_t FileSizeOf(std::FILE* stream, std::error_code& ec) {
    ec.clear();
    errno = 0;
    struct stat info {};
    if (::fstat(fileno(stream), &info) != 0) {
        ec = LastErrno();
        // An empty file gives 0 too; only ec tells the two apart.
        return 0;
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

void ResizeFile(std::FILE* stream, std::uintmax_t size, std::error_code& ec) {
    ec.clear();
    errno = 0;
    // The file position stays put: after a cut from 100 bytes to 60, a stream at 100 that does not
    // append would write there and leave a gap.
    if (::ftruncate(fileno(stream), static_cast<off_t>(size)) != 0) {
        ec = LastErrno();
    }
}

void SeekFile(std::FILE* stream, std::uintmax_t offset, std::error_code& ec) {
    ec.clear();
    errno = 0;
    if (::fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0) {
        ec = LastErrno();
    }
}

#endif

}  // namespace tallyhawk
