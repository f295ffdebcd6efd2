#pragma once
// What tells that a file changed without reading it: whether it is there, its size and its time
// of last change.
#include <cstdint>
#include <filesystem>

namespace tallyhawk {

struct FileStamp {
    bool Exists = false;
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Time{};
    bool operator==(const FileStamp&) const = default;
};

// The stamp through links; a name that cannot be looked at counts as missing.
FileStamp StampOf(const std::filesystem::path& file);

}  // namespace tallyhawk
