#pragma once
// The size of an open file and cutting it back, so a write that failed part-way can be undone;
// a place in it, to read on from where the last reading stopped.
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace tallyhawk {

// The size the system holds for the file open in stream; bytes still buffered in the stream are
// not counted. Devices report 0. Sets ec on failure.
std::uintmax_t FileSizeOf(std::FILE* stream, std::error_code& ec);

// Sets the size of the file open in stream (open for writing, nothing buffered). Sets ec on
// failure.
void ResizeFile(std::FILE* stream, std::uintmax_t size, std::error_code& ec);

// Moves the stream to offset from the file's start, past 2 GB too (a long is 32 bits on
// Windows). Sets ec on failure.
void SeekFile(std::FILE* stream, std::uintmax_t offset, std::error_code& ec);

}  // namespace tallyhawk
