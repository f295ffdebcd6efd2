/*
 * Overwrites a file through one read-write stream, holding its old content in memory for the case
 * of failure. RewriteInPlace reads the old bytes, writes and flushes the new ones, then adjusts
 * the length. Progress records how far that got, and PutBack uses it to restore the old bytes
 * through a newly opened stream.
 */
#include "files/InPlaceRewrite.h"

#include <algorithm>
#include <cerrno>

#include "files/CtrlZ.h"
#include "files/FileStream.h"
#include "os/LastErrno.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// How far the rewrite got, so that putting back touches no more than it changed.
struct Progress {
    // Counts bytes from the start of the file, including an added Ctrl-Z.
    std::size_t written = 0;
    bool resized = false;
};

void WriteCounted(std::FILE* stream, std::string_view bytes, Progress& progress,
                  const std::string& what) {
    Rewind(stream, what);
    errno = 0;
    // Stored before the check, so a short write still tells PutBack how many bytes were
    // overwritten.
    progress.written = std::fwrite(bytes.data(), 1, bytes.size(), stream);
    if (progress.written != bytes.size()) {
        Fail(what, LastErrno());
    }
}

Stream OpenReadWrite(const fs::path& file, FilePolicy policy, const std::string& what) {
    std::error_code ec;
    Stream stream = OpenStream(file, policy, FileAccess::ReadWrite, FileOpen::Existing, ec);
    if (!stream) {
        Fail(what, ec);
    }
    Unbuffer(stream);
    return stream;
}

std::string WithEndMark(std::string_view bytes, std::size_t oldSize) {
    std::string content(bytes);
    // With 100 old bytes and 60 new ones, 61 are written and the later resize to 60 removes the
    // mark. Content that already has a Ctrl-Z gets no second one.
    if (content.size() < oldSize && content.find(kCtrlZ) == std::string::npos) {
        content += kCtrlZ;
    }
    return content;
}

// Gives what became of the old content, for the end of the message.
std::string PutBack(const fs::path& file, FilePolicy policy, const std::string& old,
                    const Progress& progress) {
    try {
        const std::string what = "writing its old content back failed too";
        Stream stream = OpenReadWrite(file, policy, what);
        // If writing stopped after 40 of 100 bytes, the other 60 are still the old ones and 40
        // suffice. Once a cut was tried the tail may be lost, so the whole content is written.
        const std::size_t length =
            progress.resized ? old.size() : std::min(progress.written, old.size());
        Rewind(stream.get(), what);
        WriteBytes(stream.get(), std::string_view(old).substr(0, length), what);
        // A longer new content may have made the file grow; this cuts it back.
        if (SizeOf(stream.get(), what) != old.size()) {
            Resize(stream.get(), old.size(), what);
        }
        Flush(stream.get(), what);
        Close(stream, what);
    } catch (const FileError& e) {
        return std::string(e.what()) + "; the file may be damaged";
    }
    return "its old content was written back";
}

}  // namespace

void RewriteInPlace(const fs::path& file, FilePolicy policy, std::string_view bytes,
                    const std::string& why) {
    const std::string shown = QuotedPath(file);
    Stream stream = OpenReadWrite(file, policy, why + ", nor open " + shown + " to rewrite it");
    const std::string what = why + ", and rewriting " + shown + " in place failed";
    // Read before the try: if this fails, nothing has been changed and nothing needs putting back.
    const std::string old = ReadAll(stream.get(), what);
    Progress progress;
    try {
        WriteCounted(stream.get(), WithEndMark(bytes, old.size()), progress, what);
        // The new content goes to disk before the cut, so the old tail is not given up first.
        Flush(stream.get(), what);
        if (old.size() != bytes.size()) {
            // Set before the call, because a resize that fails may still have changed the file.
            progress.resized = true;
            Resize(stream.get(), bytes.size(), what);
            Flush(stream.get(), what);
        }
        Close(stream, what);
    } catch (const FileError& e) {
        stream.reset();  // unbuffered: closing writes nothing more
        throw FileError(std::string(e.what()) + "; " + PutBack(file, policy, old, progress));
    }
}

}  // namespace tallyhawk
