#pragma once
// The end of a user's file without reading the rest: a log can be large.
#include <cstddef>
#include <filesystem>
#include <string>

#include "files/FilePolicy.h"

namespace tallyhawk {

// The last maxBytes bytes of the file (all of it when shorter), opened as every user's file is
// (files/UserFile.h); throws FileError.
std::string ReadUserFileTail(const std::filesystem::path& file, FilePolicy policy,
                             std::size_t maxBytes);

}  // namespace tallyhawk
