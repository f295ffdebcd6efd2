#include "os/FileReplace.h"

#include "os/LastErrno.h"

#include <cerrno>

#include "os/FileFault.h"

#ifdef _WIN32
#include <io.h>
#include "os/WindowsApi.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tallyhawk {
#ifdef _WIN32

void FlushToDisk(std::FILE* stream, std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::Flush, ec)) {
        return;
    }
    errno = 0;
    // _commit hands the file to FlushFileBuffers.
    if (std::fflush(stream) != 0 || _commit(_fileno(stream)) != 0) {
        ec = LastErrno();
    }
}

void RenameOver(const std::filesystem::path& written, const std::filesystem::path& target,
                std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::Rename, ec)) {
        return;
    }
    // Write-through: the call returns only once the move has reached the disk.
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (!MoveFileExW(written.c_str(), target.c_str(), flags)) {
        ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
    }
}

#else

namespace {

// The new directory entry must reach the disk too, or a crash could bring back the old file.
// Best effort: the rename itself has already succeeded.
void SyncFolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void FlushToDisk(std::FILE* stream, std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::Flush, ec)) {
        return;
    }
    errno = 0;
    if (std::fflush(stream) != 0 || ::fsync(fileno(stream)) != 0) {
        ec = LastErrno();
    }
}

void RenameOver(const std::filesystem::path& written, const std::filesystem::path& target,
                std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::Rename, ec)) {
        return;
    }
    errno = 0;
    if (std::rename(written.c_str(), target.c_str()) != 0) {
        ec = LastErrno();
        return;
    }
    SyncFolderOf(target);
}

#endif

}  // namespace tallyhawk
