#pragma once
// The console passwords of the servers the recorder logs in to: a file of lines
// "host:port<TAB>password", kept by its owner alone. A password is never printed or logged.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "os/SecretFile.h"

namespace tallyhawk {

// host:port -> password. Blank lines and lines starting with '#' are skipped.
using Passwords = std::map<std::string, std::string>;

// The lines of the file's text; a line with no tab, an empty host:port or an empty password is
// refused with its line number in problem.
std::optional<Passwords> ParsePasswords(const std::string& text, std::string& problem);

// The file read and parsed; problem names the file and what is wrong with it.
std::optional<Passwords> ReadPasswords(const std::filesystem::path& file, std::string& problem,
                                       SecretMaker maker = SecretMaker::User);

// The passwords a service manager handed over (systemd's LoadCredential=passwords:FILE):
// "passwords" in the folder $CREDENTIALS_DIRECTORY names. Nothing when the variable is not set
// or the folder holds no such file.
std::optional<std::filesystem::path> CredentialPasswords();

}  // namespace tallyhawk
