#pragma once
// Reads players.log as it grows, a slice at a time, for a reader that keeps up with it (the
// Players window): only the bytes added since the last read, never the file again. It notices
// the file renamed, replaced, cut or rewritten in place under it (the file's identity,
// os/FileIdentity.h, its size and the last bytes read): a file rotated away is read to its end
// and the new one from its start; anything else asks for everything to be read again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/FileStream.h"
#include "os/FileIdentity.h"

namespace tallyhawk {

struct LogSlice {
    std::string Bytes;
    // What was read no longer stands (the file was cut, rewritten in place, or replaced by
    // another that is no rotated file of it): read it all again, the rotated files too. The
    // follower starts over on what stands at the name; Bytes is empty.
    bool Reload = false;
    bool Rotated = false;     // the old file was renamed to a rotated name: Bytes begin the new one
    std::uintmax_t Read = 0;  // bytes read so far of the file, this slice's included
    std::uintmax_t Size = 0;  // the file's size now
};

class LogFollower {
  public:
    explicit LogFollower(std::filesystem::path file) : file_(std::move(file)) {}

    // Up to most bytes added since the last slice; none while there is no file. Throws
    // FileError when what stands at the name cannot be read.
    LogSlice Next(std::size_t most);

  private:
    void Open();
    bool StillTheSame();  // the bytes last read are still where they were

    std::filesystem::path file_;
    Stream stream_;
    FileIdentity identity_;
    std::uintmax_t read_ = 0;
    std::string last_;  // the last bytes read
};

// The rotated files beside a log that are there, oldest first: players.log.3, .2, .1.
std::vector<std::filesystem::path> RotatedLogs(const std::filesystem::path& file);

}  // namespace tallyhawk
