#pragma once
// A file that replaces another takes over what the system keeps about the old one's access.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tallyhawk {

// Gives the regular file open in stream the owner, group and permission bits of from. Other
// kinds of file (devices) are left alone. On Windows the access rights stay with the replaced
// file (RenameOver) and nothing is copied. Sets ec when the owner, group or bits cannot be
// given.
void CopyMode(const std::filesystem::path& from, std::FILE* stream, std::error_code& ec);

}  // namespace tallyhawk
