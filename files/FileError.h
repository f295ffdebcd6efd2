#pragma once
// Failures of the user's files, each naming the file and the cause.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tallyhawk {

class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The path as given, quoted, in UTF-8 on every system.
std::string QuotedPath(const std::filesystem::path& file);

// Throws FileError "<what>: <cause>".
[[noreturn]] void Fail(const std::string& what, const std::error_code& ec);

// Throws FileError for an open that failed: "'<file>' is a FIFO; not <done>" when something
// other than a regular file stands at the name (os/FileRefusal.h), else
// "Cannot open '<file>' <purpose>: <cause>". done is "read" or "written", purpose e.g.
// "for reading".
[[noreturn]] void FailToOpen(const std::filesystem::path& file, const std::string& purpose,
                             const std::string& done, const std::error_code& ec);

}  // namespace tallyhawk
