// Replacing a file's content as a whole: a temporary file beside it, renamed over it.
#include <random>
#include <system_error>

#include "files/InPlaceRewrite.h"
#include "files/UserFile.h"
#include "os/FileAttributes.h"
#include "os/FileMode.h"
#include "os/FileReplace.h"
#include "os/NewFile.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// A fresh name nobody sharing the folder can guess and plant beforehand.
fs::path TemporaryPathFor(const fs::path& file) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string suffix = ".";
    for (std::uint64_t bits = random(), i = 0; i < 16; ++i, bits >>= 4) {
        suffix += digits[bits & 15];
    }
    fs::path temporary = file;
    temporary += suffix + ".tmp";
    return temporary;
}

struct Temporary {
    fs::path path;
    Stream stream;
};

// Names already taken (by anything, links too) are passed over.
Temporary CreateTemporaryBeside(const fs::path& file, std::error_code& ec) {
    Temporary temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.path = TemporaryPathFor(file);
        temporary.stream.reset(CreateNewFile(temporary.path, ec));
        if (temporary.stream || ec != std::errc::file_exists) {
            break;
        }
    }
    return temporary;
}

// The rename needs only the folder's permission: a file its user may not write is refused here,
// as an append to it is, and so is anything but a regular file.
void RequireWritable(const fs::path& file, FilePolicy policy) {
    OpenUserFile(file, policy, FileAccess::ReadWrite, FileOpen::Existing, "for writing");
}

// The folder allows no new file (not to this user, or not at all), though the file itself may
// still be writable.
bool NoNewFileAllowed(const std::error_code& ec) {
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
           ec == std::errc::read_only_file_system;
}

// Owner, mode, extended attributes and access list of the old file; sets ec when the new one
// cannot carry them all.
void CarryOver(const fs::path& file, std::FILE* stream, std::error_code& ec) {
    ec.clear();
    if (FileExists(file)) {
        CopyMode(file, stream, ec);
        if (!ec) {
            CopyExtendedAttributes(file, stream, ec);
        }
    }
}

// Writes, flushes and closes the temporary file, or gives why it cannot carry what the file
// carries; the caller removes it when this throws.
std::string WriteTemporary(Stream& stream, std::string_view bytes, const fs::path& file,
                           const std::string& shownFile) {
    WriteBytes(stream.get(), bytes, "Cannot write a temporary file to replace " + shownFile);
    std::error_code ec;
    CarryOver(file, stream.get(), ec);
    if (ec) {
        return "Cannot give a temporary file the owner, permissions and attributes of " +
               shownFile + " (" + ec.message() + ")";
    }
    Flush(stream.get(), "Cannot flush a temporary file to disk to replace " + shownFile);
    Close(stream, "Cannot write a temporary file to replace " + shownFile);
    return {};
}

void RemoveTemporary(Temporary& temporary) {
    temporary.stream.reset();
    std::error_code ignored;
    fs::remove(temporary.path, ignored);
}

}  // namespace

// Renaming over a link would replace the link by a plain file; the file it names is replaced
// instead, beside itself.
void ReplaceUserFile(const fs::path& file, FilePolicy policy, std::string_view bytes) {
    const fs::path target = ResolveUserFile(file, policy, "written");
    const std::string shownFile = QuotedPath(target);
    if (FileExists(target)) {
        RequireWritable(target, policy);
    }
    std::error_code ec;
    Temporary temporary = CreateTemporaryBeside(target, ec);
    const std::string cannotCreate = "Cannot create a temporary file to replace " + shownFile;
    if (!temporary.stream && NoNewFileAllowed(ec) && FileExists(target)) {
        RewriteInPlace(target, policy, bytes, cannotCreate + " (" + ec.message() + ")");
        return;
    }
    if (!temporary.stream) {
        Fail(cannotCreate, ec);
    }
    std::string notCarried;
    try {
        notCarried = WriteTemporary(temporary.stream, bytes, target, shownFile);
        if (notCarried.empty()) {
            RenameOver(temporary.path, target, ec);
        }
        if (ec) {
            Fail("Cannot rename a temporary file over " + shownFile, ec);
        }
    } catch (...) {
        RemoveTemporary(temporary);
        throw;
    }
    if (!notCarried.empty()) {
        RemoveTemporary(temporary);
        RewriteInPlace(target, policy, bytes, notCarried);
    }
}

}  // namespace tallyhawk
