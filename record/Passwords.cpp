/*
 * Turns a passwords file into a map from host:port to password, and finds the file a service
 * manager hands over. ReadPasswords gets the text from ReadSecretFile and gives it to
 * ParsePasswords; either one's reason ends up in the same message. One malformed line refuses the
 * whole file.
 */
#include "record/Passwords.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <system_error>

#include "files/FileError.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kMostBytes = 1 << 20;

std::string WithoutCr(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

}  // namespace

std::optional<Passwords> ParsePasswords(const std::string& text, std::string& problem) {
    Passwords passwords;
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        // A last line without a newline ends at text.size(); start then passes the size and the
        // loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = WithoutCr(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        // Only the first tab divides the line, so a password may itself hold tabs.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
            problem = "line " + std::to_string(number) + " is not host:port, a tab and a password";
            return std::nullopt;
        }
        // When a host:port is repeated, the later line wins.
        passwords[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return passwords;
}

std::optional<Passwords> ReadPasswords(const std::filesystem::path& file, std::string& problem,
                                       SecretMaker maker) {
    std::string why;
    std::optional<Passwords> passwords;
    if (const std::optional<std::string> text = ReadSecretFile(file, kMostBytes, why, maker)) {
        passwords = ParsePasswords(*text, why);
    }
    if (!passwords) {
        problem = "the passwords file " + QuotedPath(file) + " is refused: " + why;
    }
    return passwords;
}

std::optional<std::filesystem::path> CredentialPasswords() {
    const char* folder = std::getenv("CREDENTIALS_DIRECTORY");
    if (folder == nullptr || *folder == '\0') {
        return std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / "passwords";
    std::error_code ec;
    // The link itself is looked at, not its target: a dangling link is still returned, and does
    // not pass for no file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        return std::nullopt;
    }
    return file;
}

}  // namespace tallyhawk
