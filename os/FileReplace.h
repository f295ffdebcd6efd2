#pragma once
// Replacing a file in one step: the new content is written beside the target, flushed to disk,
// closed and then renamed over the target, so the target is either wholly old or wholly new.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tallyhawk {

// Pushes the stream's buffered bytes and the system's cached writes of the file to disk.
// Sets ec on failure.
void FlushToDisk(std::FILE* stream, std::error_code& ec);

// Renames written over target, replacing target in one step if it exists. written must be
// closed and in the same folder as target. On Windows an existing target's access list and
// streams stay with the new content (ReplaceFileW). Sets ec on failure.
void RenameOver(const std::filesystem::path& written, const std::filesystem::path& target,
                std::error_code& ec);

// Renames file to a name in the same folder that must be free, never replacing what has that
// name: ec is std::errc::file_exists then. Sets ec on any other failure.
void RenameToFreeName(const std::filesystem::path& file, const std::filesystem::path& name,
                      std::error_code& ec);

}  // namespace tallyhawk
