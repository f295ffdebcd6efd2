#pragma once
// The one way this program opens a file of the user's: never through a link at its name, never
// blocking, and only a regular file. Anything else at the name is refused with a FileRefusal
// (os/FileRefusal.h) that says what it is.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tallyhawk {

enum class FileAccess { Read, ReadWrite, Write, Append };

enum class FileOpen {
    Existing,         // the file must be there
    CreateIfMissing,  // made when nothing has the name
    CreateNew,        // made, or refused when anything (a link too) has the name
};

struct FileRule {
    FileAccess access = FileAccess::Read;
    FileOpen open = FileOpen::Existing;
    bool usersOwn = false;  // refuse a file another user owns (POSIX only)
    unsigned mode = 0600;   // of a file it makes (POSIX only)
};

struct OpenedFile {
    int fd = -1;  // a C library descriptor, closed by the caller
    bool created = false;
};

// POSIX: open with O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC (and O_CREAT | O_EXCL to make it), then
// fstat on the descriptor. Windows: CreateFileW with FILE_FLAG_OPEN_REPARSE_POINT, refusing
// reparse points, folders and whatever is not a disk file. On failure fd is -1 and ec is set.
OpenedFile OpenRegularFile(const std::filesystem::path& file, const FileRule& rule,
                           std::error_code& ec);

// A C stream on the descriptor, binary, in the mode its access calls for; closes fd on failure.
std::FILE* StreamOf(int fd, FileAccess access, std::error_code& ec);

// Whether the link at link was made by this user (or by root, who needs no link to write
// anywhere). Windows lets only privileged users make links: always true there.
bool LinkIsTheUsers(const std::filesystem::path& link, std::error_code& ec);

}  // namespace tallyhawk
