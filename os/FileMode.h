#pragma once
// A file that replaces another takes over what the system keeps about the old one's access.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tallyhawk {

// Gives the regular file open in stream the permission bits of from and, where the process
// may, its owner and group. Other kinds of file (devices) are left alone. On Windows the
// access rights come from the folder and nothing is copied. Sets ec when the bits cannot be
// given.
void CopyMode(const std::filesystem::path& from, std::FILE* stream, std::error_code& ec);

}  // namespace tallyhawk
