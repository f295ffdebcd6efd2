#pragma once
// Opening a C stream by path. The path reaches the system in its native form, so names outside
// the ANSI code page work on Windows as well.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tallyhawk {

// mode as for fopen. On failure returns nullptr and sets ec to the system's error.
std::FILE* OpenStream(const std::filesystem::path& file, const char* mode, std::error_code& ec);

}  // namespace tallyhawk
