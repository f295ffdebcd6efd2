// Appending as a whole or not at all.
#include <system_error>

#include "files/UserFile.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

void RemoveCreated(const fs::path& file) {
    // A file that is already gone sets no error, so it counts as removed.
    std::error_code ec;
    fs::remove(file, ec);
    if (ec) {
        Fail("removing the file it created failed", ec);
    }
}

// Opens the file anew by name, since the appending stream is closed by the time this runs.
void CutBackTo(const fs::path& file, FilePolicy policy, std::uintmax_t size) {
    const std::string what = "cutting it back to its old " + std::to_string(size) + " bytes failed";
    std::error_code ec;
    Stream stream = OpenStream(file, policy, FileAccess::ReadWrite, FileOpen::Existing, ec);
    if (!stream) {
        Fail(what, ec);
    }
    Unbuffer(stream);
    // Cuts but does not extend: if the append failed before a byte arrived, the size is unchanged
    // and the file is left alone.
    if (SizeOf(stream.get(), what) > size) {
        Resize(stream.get(), size, what);
        Flush(stream.get(), what);
    }
    Close(stream, what);
}

// Undoes a failed append; gives what went wrong while undoing it, or nothing.
std::string Undo(const UserStream& appended, FilePolicy policy, std::uintmax_t size) {
    try {
        if (appended.created) {
            RemoveCreated(appended.path);
        } else {
            CutBackTo(appended.path, policy, size);
        }
    } catch (const FileError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

void AppendToUserFile(const fs::path& file, FilePolicy policy, std::string_view bytes,
                      std::string_view header) {
    UserStream out =
        OpenUserFile(file, policy, FileAccess::Append, FileOpen::CreateIfMissing, "for appending");
    // Must come before the first write; otherwise bytes held back by the stream could reach the
    // file when it is closed, after the failure was noticed.
    Unbuffer(out.stream);
    const std::string what = "Cannot append to " + QuotedPath(out.path);
    // Taken before writing, as this is the length Undo returns to: if 10 of 30 bytes reach a file
    // of 120, it is cut from 130 back to 120.
    const std::uintmax_t size = SizeOf(out.stream.get(), what);
    std::string all = size == 0 ? std::string(header) : std::string();
    all.append(bytes);
    try {
        WriteBytes(out.stream.get(), all, what);
        Flush(out.stream.get(), what);
        // Closing is inside the try because it too can report a failed write, which then has to be
        // undone.
        Close(out.stream, what);
    } catch (const FileError& e) {
        out.stream.reset();  // unbuffered: closing writes nothing more
        const std::string undoFailed = Undo(out, policy, size);
        if (undoFailed.empty()) {
            // The undo worked, so the first error leaves unchanged; otherwise the message carries
            // both causes.
            throw;
        }
        throw FileError(std::string(e.what()) + "; " + undoFailed);
    }
}

}  // namespace tallyhawk
