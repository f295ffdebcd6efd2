#pragma once
// A small file of secrets (console passwords): a regular file of the user's own, which on POSIX
// nobody but its owner may read or change. On Windows a file's rights are not mode bits, so only
// the file's kind is checked there.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tallyhawk {

// The file's bytes, or nothing with problem saying what is wrong with it (no file name).
std::optional<std::string> ReadSecretFile(const std::filesystem::path& file, std::size_t most,
                                          std::string& problem);

}  // namespace tallyhawk
