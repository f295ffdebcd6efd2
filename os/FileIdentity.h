#pragma once
// Which file a name or an open stream is, so that a reader that follows a file notices it
// renamed or replaced under it: the device and inode on POSIX, the volume serial number and
// file index on Windows.
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace tallyhawk {

struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Index = 0;
    bool Known = false;  // false: nothing there, or it could not be asked
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity IdentityOf(std::FILE* stream);
// What stands at the name, a link itself rather than what it names.
FileIdentity IdentityAt(const std::filesystem::path& file);

}  // namespace tallyhawk
