/*
 * Asks the system which file a stream or a name stands for, with one pair of functions for Windows
 * and one for POSIX. A failure returns the default value with Known false; two such values compare
 * equal, so a caller must check Known before taking equality to mean the same file.
 */
#include "os/FileIdentity.h"

#ifdef _WIN32
#include <io.h>

#include "os/WindowsApi.h"
#else
#include <sys/stat.h>
#endif

namespace tallyhawk {
#ifdef _WIN32

namespace {

FileIdentity IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || GetFileInformationByHandle(handle, &info) == 0) {
        return {};
    }
    // The two 32-bit halves make one 64-bit index: high 1 and low 2 give 0x100000002.
    return {info.dwVolumeSerialNumber,
            std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow, true};
}

}  // namespace

FileIdentity IdentityOf(std::FILE* stream) {
    return IdentityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
}

// Backup semantics let a folder be opened too, and the reparse flag keeps a link from being
// followed. The handle is closed here, unlike the one in IdentityOf, which belongs to the stream.
FileIdentity IdentityAt(const std::filesystem::path& file) {
    // No access asked: only the file's information, whoever holds it open.
    const HANDLE handle = CreateFileW(
        file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    const FileIdentity identity = IdentityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

#else

FileIdentity IdentityOf(std::FILE* stream) {
    struct stat info {};
    if (fstat(fileno(stream), &info) != 0) {
        return {};
    }
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
}

FileIdentity IdentityAt(const std::filesystem::path& file) {
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0) {
        return {};
    }
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
}

#endif
}  // namespace tallyhawk
