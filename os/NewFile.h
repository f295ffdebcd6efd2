#pragma once
// Creating a file that did not exist: never an existing file, never through a link, so nobody
// else sharing the folder can plant a name for the program to write through.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tallyhawk {

// Creates file for writing, readable and writable by its owner only, and opens it as a binary
// stream. Fails with std::errc::file_exists when anything, a link included, has that name. On
// failure returns nullptr and sets ec.
std::FILE* CreateNewFile(const std::filesystem::path& file, std::error_code& ec);

}  // namespace tallyhawk
