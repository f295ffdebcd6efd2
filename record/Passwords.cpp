#include "record/Passwords.h"

#include <algorithm>
#include <cstddef>

#include "files/FileError.h"
#include "os/SecretFile.h"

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
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = WithoutCr(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
            problem = "line " + std::to_string(number) + " is not host:port, a tab and a password";
            return std::nullopt;
        }
        passwords[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return passwords;
}

std::optional<Passwords> ReadPasswords(const std::filesystem::path& file, std::string& problem) {
    std::string why;
    std::optional<Passwords> passwords;
    if (const std::optional<std::string> text = ReadSecretFile(file, kMostBytes, why)) {
        passwords = ParsePasswords(*text, why);
    }
    if (!passwords) {
        problem = "the passwords file " + QuotedPath(file) + " is refused: " + why;
    }
    return passwords;
}

}  // namespace tallyhawk
