#include "os/SecretFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "os/RegularFile.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tallyhawk {

namespace {

// POSIX: any bit for the group or others refuses it, as ssh refuses a key.
std::string ModeProblem([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    return {};
#else
    struct stat st {};
    if (::fstat(::fileno(stream), &st) != 0) {
        return std::error_code(errno, std::generic_category()).message();
    }
    const unsigned bits = st.st_mode & 0777U;
    if ((bits & 0077U) == 0 && (bits & 0400U) != 0) {
        return {};
    }
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", bits);
    return std::string("its mode is ") + octal +
           "; it must be readable by its owner only (chmod 600)";
#endif
}

std::optional<std::string> ReadAll(std::FILE* stream, std::size_t most, std::string& problem) {
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        bytes.append(chunk, got);
        if (bytes.size() > most) {
            problem = "it is larger than " + std::to_string(most) + " bytes";
            return std::nullopt;
        }
    }
    if (std::ferror(stream) != 0) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::string> ReadSecretFile(const std::filesystem::path& file, std::size_t most,
                                          std::string& problem) {
    std::error_code ec;
    FileRule rule;
    rule.usersOwn = true;
    const OpenedFile opened = OpenRegularFile(file, rule, ec);
    if (ec) {
        problem = ec.message();
        return std::nullopt;
    }
    std::FILE* stream = StreamOf(opened.fd, FileAccess::Read, ec);
    if (stream == nullptr) {
        problem = ec.message();
        return std::nullopt;
    }
    problem = ModeProblem(stream);
    if (!problem.empty()) {
        std::fclose(stream);
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadAll(stream, most, problem);
    std::fclose(stream);
    return bytes;
}

}  // namespace tallyhawk
