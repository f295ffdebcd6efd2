#include "os/FileReplace.h"

#include "os/LastErrno.h"

#include <cerrno>

#include "os/FileFault.h"

#ifdef _WIN32
#include <io.h>
#include "os/WindowsApi.h"
#else
#include <fcntl.h>
#include <stdio.h>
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
    // ReplaceFileW keeps the replaced file's access list, attributes and streams; anything
    // else is moved write-through, so the call returns once the move has reached the disk (a
    // folder in the way makes it fail).
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool isFile =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const bool replaced =
        isFile ? ReplaceFileW(target.c_str(), written.c_str(), nullptr, 0, nullptr, nullptr)
               : MoveFileExW(written.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
    }
}

void RenameToFreeName(const std::filesystem::path& file, const std::filesystem::path& name,
                      std::error_code& ec) {
    ec.clear();
    // Without MOVEFILE_REPLACE_EXISTING an existing name is refused.
    if (MoveFileExW(file.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return;
    }
    const DWORD why = GetLastError();
    ec = why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS
             ? std::make_error_code(std::errc::file_exists)
             : std::error_code(static_cast<int>(why), std::system_category());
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

void RenameToFreeName(const std::filesystem::path& file, const std::filesystem::path& name,
                      std::error_code& ec) {
    ec.clear();
    errno = 0;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolderOf(name);
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        ec = LastErrno();
        return;
    }
#endif
    // No such rename here: a hard link is refused on a taken name too. File systems without
    // hard links are left to a look first; copies of this program hold the lock meanwhile.
    if (::link(file.c_str(), name.c_str()) == 0) {
        errno = 0;
        if (::unlink(file.c_str()) != 0) {
            ec = LastErrno();
            (void)::unlink(name.c_str());
        }
    } else if (errno == EEXIST || ::access(name.c_str(), F_OK) == 0) {
        ec = std::make_error_code(std::errc::file_exists);
    } else if (std::rename(file.c_str(), name.c_str()) != 0) {
        ec = LastErrno();
    }
    if (!ec) {
        SyncFolderOf(name);
    }
}

#endif

}  // namespace tallyhawk
