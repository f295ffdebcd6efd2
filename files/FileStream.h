#pragma once
// C streams on the user's files that close themselves, with failures that name the file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "files/FileError.h"
#include "files/FilePolicy.h"
#include "os/RegularFile.h"

namespace tallyhawk {

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
// Closes the stream when an error leaves early; the normal path calls Close to see its result.
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// The layer's own open of a name already resolved (ResolveUserFile): refused as the policy
// says; nullptr with ec set on failure.
Stream OpenStream(const std::filesystem::path& resolved, FilePolicy policy, FileAccess access,
                  FileOpen open, std::error_code& ec, bool* created = nullptr);

// Unbuffered, so a failed write leaves no bytes behind in the stream and its count is exact.
void Unbuffer(Stream& stream);
void Close(Stream& stream, const std::string& what);
void WriteBytes(std::FILE* stream, std::string_view bytes, const std::string& what);
std::string ReadAll(std::FILE* stream, const std::string& what);
void Flush(std::FILE* stream, const std::string& what);  // to disk
std::uintmax_t SizeOf(std::FILE* stream, const std::string& what);
void Resize(std::FILE* stream, std::uintmax_t size, const std::string& what);
void Rewind(std::FILE* stream, const std::string& what);

}  // namespace tallyhawk
