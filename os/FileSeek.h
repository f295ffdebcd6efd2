#pragma once
// Moves a stream to a byte offset that may lie beyond 2 GB (a long is 32 bits on Windows).
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace tallyhawk {

// False with ec set on failure.
bool SeekFile(std::FILE* stream, std::uintmax_t offset, std::error_code& ec);

}  // namespace tallyhawk
