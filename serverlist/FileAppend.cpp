// Appending as a whole or not at all.
#include <system_error>

#include "serverlist/FileStream.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// Removes a file that the failed append created; through a link, the file the link names.
void RemoveCreated(const fs::path& file) {
    std::error_code ec;
    const fs::path made =
        fs::is_symlink(fs::symlink_status(file, ec)) ? fs::canonical(file, ec) : file;
    if (!ec) {
        fs::remove(made, ec);
    }
    if (ec) {
        Fail("removing the file it created failed", ec);
    }
}

void CutBackTo(const fs::path& file, std::uintmax_t size) {
    const std::string what = "cutting it back to its old " + std::to_string(size) + " bytes failed";
    Stream stream = OpenUnbuffered(file, "rb+", what);
    // Devices never grow; only what was added is cut.
    if (SizeOf(stream.get(), what) > size) {
        Resize(stream.get(), size, what);
        Flush(stream.get(), what);
    }
    Close(stream, what);
}

// Undoes a failed append; gives what went wrong while undoing it, or nothing.
std::string Undo(const fs::path& file, std::uintmax_t size, bool created) {
    try {
        if (created) {
            RemoveCreated(file);
        } else {
            CutBackTo(file, size);
        }
    } catch (const FileError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

void AppendBytes(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    const bool created = !fs::exists(file, ec) && !ec;
    const std::string what = "Cannot append to " + QuotedPath(file);
    Stream stream =
        OpenUnbuffered(file, "ab", "Cannot open " + QuotedPath(file) + " for appending");
    const std::uintmax_t size = SizeOf(stream.get(), what);
    try {
        WriteBytes(stream.get(), bytes, what);
        Flush(stream.get(), what);
        Close(stream, what);
    } catch (const FileError& e) {
        stream.reset();  // unbuffered: closing writes nothing more
        const std::string undoFailed = Undo(file, size, created);
        if (undoFailed.empty()) {
            throw;
        }
        throw FileError(std::string(e.what()) + "; " + undoFailed);
    }
}

}  // namespace tallyhawk
