#include "os/NewFile.h"

#include <cerrno>

#include "os/FileFault.h"
#include "os/LastErrno.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tallyhawk {

#ifdef _WIN32

// _O_CREAT | _O_EXCL is CreateFile's CREATE_NEW, which fails on any existing name, a link too.
std::FILE* CreateNewFile(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::Create, ec)) {
        return nullptr;
    }
    int fd = -1;
    const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
    const errno_t error = _wsopen_s(&fd, file.c_str(), flags, _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (error != 0) {
        ec = std::error_code(error, std::generic_category());
        return nullptr;
    }
    errno = 0;
    std::FILE* stream = _fdopen(fd, "wb");
    if (stream == nullptr) {
        ec = LastErrno();
        _close(fd);
    }
    return stream;
}

#else

std::FILE* CreateNewFile(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::Create, ec)) {
        return nullptr;
    }
    errno = 0;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        ec = LastErrno();
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        ec = LastErrno();
        ::close(fd);
    }
    return stream;
}

#endif

}  // namespace tallyhawk
