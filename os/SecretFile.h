#pragma once
// A small file of secrets (console passwords): a regular file of the user's own, which on POSIX
// nobody but its owner may read or change. On Windows a file's rights are not mode bits, so only
// the file's kind is checked there.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tallyhawk {

// Who put the file there. A service manager hands a service its secrets in a private, read-only
// folder of its own: systemd makes each file root's with mode 0400 and an ACL that lets the
// service's user read it (the ACL's mask shows as the group's read bit, 0440), or the user's
// own with mode 0400 where the folder takes no ACL.
enum class SecretMaker { User, ServiceManager };

// The file's bytes, or nothing with problem saying what is wrong with it (no file name).
std::optional<std::string> ReadSecretFile(const std::filesystem::path& file, std::size_t most,
                                          std::string& problem,
                                          SecretMaker maker = SecretMaker::User);

}  // namespace tallyhawk
