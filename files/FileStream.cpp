/*
 * Wraps C stdio so that failures become a FileError starting with the caller's text what;
 * OpenStream instead reports through ec, leaving the wording to its caller. The functions that
 * rely on errno clear it first, so a stale value from earlier work is not reported as the cause.
 */
#include "files/FileStream.h"

#include <cerrno>

#include "os/FileReplace.h"
#include "os/FileSize.h"
#include "os/LastErrno.h"

namespace tallyhawk {

namespace fs = std::filesystem;

Stream OpenStream(const fs::path& resolved, FilePolicy policy, FileAccess access, FileOpen open,
                  std::error_code& ec, bool* created) {
    // OwnFile turns on the stricter ownership rule, and 0600 gives a new file read and write for
    // its owner alone.
    const FileRule rule{access, open, policy == FilePolicy::OwnFile, 0600};
    const OpenedFile opened = OpenRegularFile(resolved, rule, ec);
    if (created != nullptr) {
        *created = opened.created;
    }
    return Stream(opened.fd < 0 ? nullptr : StreamOf(opened.fd, access, ec));
}

void Unbuffer(Stream& stream) {
    // C allows setvbuf only before other operations on the stream, so call this straight after
    // opening.
    std::setvbuf(stream.get(), nullptr, _IONBF, 0);
}

void Close(Stream& stream, const std::string& what) {
    errno = 0;
    // release comes first because fclose ends the stream even when it fails; the deleter would
    // otherwise close it twice. The stream must not be null.
    if (std::fclose(stream.release()) != 0) {
        Fail(what, LastErrno());
    }
}

void WriteBytes(std::FILE* stream, std::string_view bytes, const std::string& what) {
    errno = 0;
    // On a buffered stream a full count means accepted, not stored; a failure may show only in
    // Flush or Close.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        Fail(what, LastErrno());
    }
}

std::string ReadAll(std::FILE* stream, const std::string& what) {
    std::string bytes;
    char buffer[4096];
    errno = 0;
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        bytes.append(buffer, got);
    }
    // fread gives 0 both at the end and on an error, and ferror tells them apart.
    if (std::ferror(stream)) {
        Fail(what, LastErrno());
    }
    return bytes;
}

void Flush(std::FILE* stream, const std::string& what) {
    std::error_code ec;
    FlushToDisk(stream, ec);
    if (ec) {
        Fail(what, ec);
    }
}

std::uintmax_t SizeOf(std::FILE* stream, const std::string& what) {
    std::error_code ec;
    const std::uintmax_t size = FileSizeOf(stream, ec);
    if (ec) {
        Fail(what, ec);
    }
    return size;
}

void Resize(std::FILE* stream, std::uintmax_t size, const std::string& what) {
    std::error_code ec;
    ResizeFile(stream, size, ec);
    if (ec) {
        Fail(what, ec);
    }
}

void Rewind(std::FILE* stream, const std::string& what) {
    errno = 0;
    // fseek is used because the C function rewind returns no result.
    if (std::fseek(stream, 0, SEEK_SET) != 0) {
        Fail(what, LastErrno());
    }
}

}  // namespace tallyhawk
