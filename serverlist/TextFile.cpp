#include "serverlist/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>

#include "os/FileReplace.h"
#include "os/OpenStream.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

constexpr char kCtrlZ = 26;
const std::string kLineBreak = "\r\n";

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
// Closes the stream when an error leaves early; the normal path calls Close to see its result.
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// The path as given, quoted, in UTF-8 on every system.
std::string Quoted(const fs::path& file) {
    const std::u8string text = file.u8string();
    std::string quoted = "'";
    quoted.append(text.begin(), text.end());
    quoted += '\'';
    return quoted;
}

[[noreturn]] void Fail(const std::string& what, const std::error_code& ec) {
    throw FileError(what + ": " + ec.message());
}

// Some C library calls may fail without setting errno; never report "success" for a failure.
std::error_code LastErrno() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

Stream Open(const fs::path& file, const char* mode, const std::string& what) {
    std::error_code ec;
    Stream stream(OpenStream(file, mode, ec));
    if (!stream) {
        Fail(what, ec);
    }
    return stream;
}

void Close(Stream& stream, const std::string& what) {
    errno = 0;
    if (std::fclose(stream.release()) != 0) {
        Fail(what, LastErrno());
    }
}

void WriteBytes(std::FILE* stream, const std::string& bytes, const std::string& what) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        Fail(what, LastErrno());
    }
}

void WriteEachLine(std::FILE* stream, const std::vector<std::string>& lines,
                   const std::string& what) {
    for (const std::string& line : lines) {
        WriteBytes(stream, line + kLineBreak, what);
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
    if (std::ferror(stream)) {
        Fail(what, LastErrno());
    }
    return bytes;
}

// Every CR is dropped: before LF it belongs to the line break, alone it is ignored. Only the
// bytes before a Ctrl-Z count, as in old DOS text files.
std::vector<std::string> SplitLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(kCtrlZ));
    std::vector<std::string> lines;
    std::string line;
    for (const char byte : bytes) {
        if (byte == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (byte != '\r') {
            line += byte;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// Leaves the stream at its end, ready for writing.
bool EndsWithoutLineBreak(std::FILE* stream, const std::string& what) {
    errno = 0;
    if (std::fseek(stream, 0, SEEK_END) != 0) {
        Fail(what, LastErrno());
    }
    const long size = std::ftell(stream);
    if (size < 0) {
        Fail(what, LastErrno());
    }
    if (size == 0) {
        return false;
    }
    std::fseek(stream, -1, SEEK_END);
    const int last = std::fgetc(stream);
    if (last == EOF) {
        Fail(what, LastErrno());
    }
    // Switching from reading to writing needs a seek in between.
    std::fseek(stream, 0, SEEK_END);
    return last != '\n';
}

fs::path TemporaryPathFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

// Writes, flushes and closes the temporary file; the caller removes it when this throws.
void WriteTemporary(Stream& stream, const std::vector<std::string>& lines,
                    const std::string& shownTemporary, const std::string& shownFile) {
    const std::string what =
        "Cannot write temporary file " + shownTemporary + " to replace " + shownFile;
    WriteEachLine(stream.get(), lines, what);
    std::error_code ec;
    FlushToDisk(stream.get(), ec);
    if (ec) {
        Fail("Cannot flush temporary file " + shownTemporary + " to disk to replace " + shownFile,
             ec);
    }
    Close(stream, what);
}

}  // namespace

bool FileExists(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

void DeleteTextFile(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        ec = std::make_error_code(std::errc::is_a_directory);
    } else if (!fs::remove(file, ec) && !ec) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (ec) {
        Fail("Cannot delete " + Quoted(file), ec);
    }
}

std::vector<std::string> ReadLines(const fs::path& file) {
    Stream stream = Open(file, "rb", "Cannot open " + Quoted(file) + " for reading");
    return SplitLines(ReadAll(stream.get(), "Cannot read " + Quoted(file)));
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    Stream stream = Open(file, "wb", "Cannot open " + Quoted(file) + " for writing");
    const std::string what = "Cannot write " + Quoted(file);
    WriteEachLine(stream.get(), lines, what);
    Close(stream, what);
}

void AppendLines(const fs::path& file, const std::vector<std::string>& lines) {
    Stream stream = Open(file, "ab+", "Cannot open " + Quoted(file) + " for appending");
    const std::string what = "Cannot append to " + Quoted(file);
    if (EndsWithoutLineBreak(stream.get(), what)) {
        WriteBytes(stream.get(), kLineBreak, what);
    }
    WriteEachLine(stream.get(), lines, what);
    Close(stream, what);
}

void ReplaceLines(const fs::path& file, const std::vector<std::string>& lines) {
    const fs::path temporary = TemporaryPathFor(file);
    const std::string shownFile = Quoted(file);
    const std::string shownTemporary = Quoted(temporary);
    Stream stream =
        Open(temporary, "wb",
             "Cannot create temporary file " + shownTemporary + " to replace " + shownFile);
    try {
        WriteTemporary(stream, lines, shownTemporary, shownFile);
        std::error_code ec;
        RenameOver(temporary, file, ec);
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

}  // namespace tallyhawk
