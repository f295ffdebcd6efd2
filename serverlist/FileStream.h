#pragma once
// The file layer's own helpers: C streams that close themselves and failures that name the
// file and the system's cause.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "serverlist/TextFile.h"

namespace tallyhawk {

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
// Closes the stream when an error leaves early; the normal path calls Close to see its result.
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// The path as given, quoted, in UTF-8 on every system.
std::string QuotedPath(const std::filesystem::path& file);

// Throws FileError "<what>: <cause>".
[[noreturn]] void Fail(const std::string& what, const std::error_code& ec);
// errno as an error; some C library calls fail without setting it, which counts as EIO.
std::error_code LastErrno();

Stream Open(const std::filesystem::path& file, const char* mode, const std::string& what);
// Unbuffered, so a failed write leaves no bytes behind in the stream and its count is exact.
Stream OpenUnbuffered(const std::filesystem::path& file, const char* mode, const std::string& what);
void Close(Stream& stream, const std::string& what);
void WriteBytes(std::FILE* stream, std::string_view bytes, const std::string& what);
std::string ReadAll(std::FILE* stream, const std::string& what);
void Flush(std::FILE* stream, const std::string& what);  // to disk
std::uintmax_t SizeOf(std::FILE* stream, const std::string& what);
void Resize(std::FILE* stream, std::uintmax_t size, const std::string& what);

}  // namespace tallyhawk
