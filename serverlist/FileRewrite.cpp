// Replacing a file's content as a whole: a temporary file beside it, renamed over it.
#include <system_error>

#include "os/FileMode.h"
#include "os/FileReplace.h"
#include "os/OpenStream.h"
#include "serverlist/FileStream.h"
#include "serverlist/InPlaceRewrite.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

fs::path TemporaryPathFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

// Renaming over a link would replace the link by a plain file; the file it names is replaced
// instead, beside itself.
fs::path FollowLinks(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) {
        return file;
    }
    fs::path target = fs::canonical(file, ec);
    if (ec) {
        Fail("Cannot follow the link " + QuotedPath(file), ec);
    }
    return target;
}

// The folder allows no new file (not to this user, or not at all), though the file itself may
// still be writable.
bool NoNewFileAllowed(const std::error_code& ec) {
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
           ec == std::errc::read_only_file_system;
}

void KeepMode(const fs::path& file, std::FILE* stream, const std::string& shownTemporary,
              const std::string& shownFile) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return;
    }
    CopyMode(file, stream, ec);
    if (ec) {
        Fail("Cannot give temporary file " + shownTemporary + " the permissions of " + shownFile,
             ec);
    }
}

// Writes, flushes and closes the temporary file; the caller removes it when this throws.
void WriteTemporary(Stream& stream, std::string_view bytes, const fs::path& file,
                    const std::string& shownTemporary, const std::string& shownFile) {
    const std::string what =
        "Cannot write temporary file " + shownTemporary + " to replace " + shownFile;
    WriteBytes(stream.get(), bytes, what);
    KeepMode(file, stream.get(), shownTemporary, shownFile);
    Flush(stream.get(),
          "Cannot flush temporary file " + shownTemporary + " to disk to replace " + shownFile);
    Close(stream, what);
}

}  // namespace

void ReplaceBytes(const fs::path& file, std::string_view bytes) {
    const fs::path target = FollowLinks(file);
    const fs::path temporary = TemporaryPathFor(target);
    const std::string shownFile = QuotedPath(target);
    const std::string shownTemporary = QuotedPath(temporary);
    const std::string cannotCreate =
        "Cannot create temporary file " + shownTemporary + " to replace " + shownFile;
    std::error_code ec;
    Stream stream(OpenStream(temporary, "wb", ec));
    if (!stream && NoNewFileAllowed(ec) && FileExists(target)) {
        RewriteInPlace(target, bytes, cannotCreate + " (" + ec.message() + ")");
        return;
    }
    if (!stream) {
        Fail(cannotCreate, ec);
    }
    try {
        WriteTemporary(stream, bytes, target, shownTemporary, shownFile);
        RenameOver(temporary, target, ec);
        if (ec) {
            Fail("Cannot rename temporary file " + shownTemporary + " over " + shownFile, ec);
        }
    } catch (...) {
        stream.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void ReplaceLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    ReplaceBytes(file, bytes);
}

}  // namespace tallyhawk
