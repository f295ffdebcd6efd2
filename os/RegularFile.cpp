#include "os/RegularFile.h"

#include <cerrno>
#include <cstdint>

#include "os/FileRefusal.h"
#include "os/LastErrno.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include "os/WindowsApi.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyhawk {

namespace {

// Opens of a file that another copy makes and removes at the same moment; a few rounds are
// plenty, and the last answer stands.
constexpr int kCreateRaces = 8;

const char* StreamMode(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return "rb";
        case FileAccess::ReadWrite:
            return "rb+";
        case FileAccess::Write:
            return "wb";
        case FileAccess::Append:
            return "ab";
    }
    return "rb";
}

}  // namespace

#ifdef _WIN32

namespace {

// The C library's own numbers, so messages read the same as on other systems.
std::error_code FromWindows(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return std::make_error_code(std::errc::file_exists);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::make_error_code(std::errc::no_space_on_device);
        case ERROR_WRITE_PROTECT:
            return std::make_error_code(std::errc::read_only_file_system);
        default:
            return {static_cast<int>(error), std::system_category()};
    }
}

DWORD DesiredAccess(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return GENERIC_READ;
        case FileAccess::ReadWrite:
            return GENERIC_READ | GENERIC_WRITE;
        case FileAccess::Write:
        case FileAccess::Append:
            return GENERIC_WRITE;
    }
    return GENERIC_READ;
}

int CrtFlags(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return _O_RDONLY;
        case FileAccess::ReadWrite:
            return _O_RDWR;
        case FileAccess::Write:
            return _O_WRONLY;
        case FileAccess::Append:
            return _O_WRONLY | _O_APPEND;
    }
    return _O_RDONLY;
}

HANDLE Create(const std::filesystem::path& file, const FileRule& rule, DWORD disposition) {
    // Backup semantics only so that a folder opens and can be named as one.
    return CreateFileW(
        file.c_str(), DesiredAccess(rule.access),
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Some opens fail before anything can be asked of a handle (a folder opened for writing): what
// stands at the name is named from its attributes instead. A taken name stays "exists".
std::error_code WhyNotOpened(const std::filesystem::path& file, DWORD error) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
        attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            return FileRefusal::Link;
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return FileRefusal::Folder;
        }
    }
    return FromWindows(error);
}

std::error_code WhatItIs(HANDLE handle) {
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_PIPE) {
        return FileRefusal::Fifo;
    }
    if (type != FILE_TYPE_DISK) {
        return FileRefusal::Device;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        return FromWindows(GetLastError());
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return FileRefusal::Link;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileRefusal::Folder;
    }
    return {};
}

}  // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& file, const FileRule& rule,
                           std::error_code& ec) {
    ec.clear();
    OpenedFile opened;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // Another copy may make the file between the two opens; then it is there to be opened.
    for (int attempt = 0; attempt < kCreateRaces && handle == INVALID_HANDLE_VALUE; ++attempt) {
        if (rule.open != FileOpen::CreateNew) {
            handle = Create(file, rule, OPEN_EXISTING);
        }
        const bool missing =
            handle == INVALID_HANDLE_VALUE &&
            (rule.open == FileOpen::CreateNew || GetLastError() == ERROR_FILE_NOT_FOUND);
        if (!missing || rule.open == FileOpen::Existing) {
            break;
        }
        handle = Create(file, rule, CREATE_NEW);
        opened.created = handle != INVALID_HANDLE_VALUE;
        if (rule.open == FileOpen::CreateNew || GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        ec = WhyNotOpened(file, GetLastError());
        return opened;
    }
    ec = WhatItIs(handle);
    if (!ec) {
        opened.fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), CrtFlags(rule.access));
        if (opened.fd < 0) {
            ec = LastErrno();
        }
    }
    if (opened.fd < 0) {
        CloseHandle(handle);
    }
    return opened;
}

std::FILE* StreamOf(int fd, FileAccess access, std::error_code& ec) {
    errno = 0;
    std::FILE* stream = _fdopen(fd, StreamMode(access));
    if (stream == nullptr) {
        ec = LastErrno();
        _close(fd);
    }
    return stream;
}

bool LinkIsTheUsers(const std::filesystem::path&, std::error_code& ec) {
    ec.clear();
    return true;
}

#else

namespace {

int Flags(const FileRule& rule) {
    int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    switch (rule.access) {
        case FileAccess::Read:
            return flags | O_RDONLY;
        case FileAccess::ReadWrite:
            return flags | O_RDWR;
        case FileAccess::Write:
            return flags | O_WRONLY;
        case FileAccess::Append:
            return flags | O_WRONLY | O_APPEND;
    }
    return flags;
}

// What the name holds, when it is no regular file; nothing otherwise.
std::error_code KindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return {};
    }
    if (S_ISLNK(info.st_mode)) {
        return FileRefusal::Link;
    }
    if (S_ISFIFO(info.st_mode)) {
        return FileRefusal::Fifo;
    }
    if (S_ISSOCK(info.st_mode)) {
        return FileRefusal::Socket;
    }
    if (S_ISDIR(info.st_mode)) {
        return FileRefusal::Folder;
    }
    return FileRefusal::Device;
}

// A failed open says ELOOP for a link, ENXIO for a FIFO or socket and EISDIR for a folder:
// what is there is named instead. A name that is taken stays EEXIST, for the caller that makes
// a new file to pick another.
std::error_code WhyNotOpened(const std::filesystem::path& file) {
    const std::error_code why = LastErrno();
    struct stat info {};
    if (why != std::errc::file_exists && ::lstat(file.c_str(), &info) == 0) {
        const std::error_code kind = KindOf(info);
        if (kind) {
            return kind;
        }
    }
    return why;
}

int Open(const std::filesystem::path& file, const FileRule& rule, bool& created) {
    const int flags = Flags(rule);
    const auto make = [&] {
        const int fd =
            ::open(file.c_str(), flags | O_CREAT | O_EXCL, static_cast<mode_t>(rule.mode));
        created = fd >= 0;
        return fd;
    };
    if (rule.open == FileOpen::CreateNew) {
        return make();
    }
    // Another copy may make the file between the two opens; then it is there to be opened, and
    // its lock file must not look like a failure.
    int fd = -1;
    for (int attempt = 0; attempt < kCreateRaces; ++attempt) {
        fd = ::open(file.c_str(), flags);
        if (fd >= 0 || errno != ENOENT || rule.open == FileOpen::Existing) {
            return fd;
        }
        fd = make();
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return fd;
}

}  // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& file, const FileRule& rule,
                           std::error_code& ec) {
    ec.clear();
    OpenedFile opened;
    errno = 0;
    const int fd = Open(file, rule, opened.created);
    if (fd < 0) {
        ec = WhyNotOpened(file);
        return opened;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ec = LastErrno();
    } else {
        ec = KindOf(info);
    }
    if (!ec && rule.usersOwn && info.st_uid != ::geteuid()) {
        ec = FileRefusal::OthersFile;
    }
    if (ec) {
        ::close(fd);
        return opened;
    }
    opened.fd = fd;
    return opened;
}

std::FILE* StreamOf(int fd, FileAccess access, std::error_code& ec) {
    errno = 0;
    std::FILE* stream = ::fdopen(fd, StreamMode(access));
    if (stream == nullptr) {
        ec = LastErrno();
        ::close(fd);
    }
    return stream;
}

bool LinkIsTheUsers(const std::filesystem::path& link, std::error_code& ec) {
    ec.clear();
    struct stat info {};
    errno = 0;
    if (::lstat(link.c_str(), &info) != 0) {
        ec = LastErrno();
        return false;
    }
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

#endif

}  // namespace tallyhawk
