#pragma once
// Reads players.log as it grows, a slice at a time, for a reader that keeps up with it (the
// Players window): only the bytes added since the last read, never the file again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "files/FileStream.h"

namespace tallyhawk {

struct LogSlice {
    std::string Bytes;
    bool Restart = false;     // the file is shorter than what was read: read it all again
    std::uintmax_t Read = 0;  // bytes read so far, this slice's included
    std::uintmax_t Size = 0;  // the file's size now
};

class LogFollower {
  public:
    explicit LogFollower(std::filesystem::path file) : file_(std::move(file)) {}

    // Up to most bytes added since the last slice; none while there is no file. Throws
    // FileError when what stands at the name cannot be read.
    LogSlice Next(std::size_t most);

  private:
    std::filesystem::path file_;
    Stream stream_;
    std::uintmax_t read_ = 0;
};

}  // namespace tallyhawk
