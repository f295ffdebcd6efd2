#pragma once
// The user's files, config.cfg and every file the program keeps beside it: the only way the
// program opens, reads, writes, appends to or replaces them. Nothing is ever opened through a
// link that another user could have planted, nothing but a regular file is read or written, and
// no open ever blocks (a FIFO at the name is refused at once). What stands at a name in place
// of a usable file is refused with a FileError that names the file and what it is:
//   'players.log' is a link; not written
//   'players.log' is a FIFO; not written          (likewise a socket, a folder, a device)
//   'players.log' belongs to another user; not written
//   'config.cfg' is a link made by another user; not read
// Every other failure says "Cannot <do> '<file>'...: <the system's cause>".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/FileError.h"
#include "files/FilePolicy.h"
#include "files/FileStream.h"
#include "os/RegularFile.h"

namespace tallyhawk {

// The name to open: the file itself, or for UserFile what its links lead to. Throws FileError
// for a link another user made.
std::filesystem::path ResolveUserFile(const std::filesystem::path& file, FilePolicy policy,
                                      const std::string& done);

// Opens the file for access, refused as above; purpose ("for reading") words the failure.
// path is the name opened (after links), created whether open made it.
struct UserStream {
    Stream stream;
    std::filesystem::path path;
    bool created = false;
};
UserStream OpenUserFile(const std::filesystem::path& file, FilePolicy policy, FileAccess access,
                        FileOpen open, const std::string& purpose);

// True when nothing at all has the name (after the user's own links for UserFile): the place
// for a new file. A dangling link planted by another user, or anything else, is not missing.
bool UserFileMissing(const std::filesystem::path& file, FilePolicy policy);

// True when a file (not a folder) is there, through links; it says nothing of its kind.
bool FileExists(const std::filesystem::path& file);

std::string ReadUserFile(const std::filesystem::path& file, FilePolicy policy);

// As ReadUserFile, for a file of at most `most` bytes: a larger one (or one that grows past it
// while read) is refused with FileError(tooLarge) after reading no more than most + 1 bytes.
std::string ReadUserFileUpTo(const std::filesystem::path& file, FilePolicy policy,
                             std::uintmax_t most, const std::string& tooLarge);

// Writes bytes as the file's whole content, made exclusively when missing; an existing file is
// cut to nothing first. For a first content (the default server list); ReplaceUserFile for a
// change.
void WriteUserFile(const std::filesystem::path& file, FilePolicy policy, std::string_view bytes);

// Appends bytes, flushed to disk, as a whole or not at all: on any failure the file is cut back
// to its old size (or removed again if the call made it) before the FileError leaves. A file
// that is new or empty gets header before the bytes.
void AppendToUserFile(const std::filesystem::path& file, FilePolicy policy, std::string_view bytes,
                      std::string_view header = {});

// Replaces the file's content as a whole: writes a temporary file beside it under a fresh name
// (made exclusively, never through a link), gives it the old file's owner, mode, extended
// attributes and access list, flushes it to disk and renames it over the old one, so a failure
// part-way leaves the old file intact. A followed link stays: the file it names is replaced. A
// file its user may not write is refused before anything is written. Where the folder allows
// no new file, or the new file cannot carry what the old one carries, the file is rewritten in
// place and its old bytes are written back on any failure.
void ReplaceUserFile(const std::filesystem::path& file, FilePolicy policy, std::string_view bytes);

// Deletes the name itself (a link, not what it names); a folder is refused.
void DeleteUserFile(const std::filesystem::path& file);

}  // namespace tallyhawk
