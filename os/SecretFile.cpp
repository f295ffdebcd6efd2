/*
 * Reads a small secret file into memory, but only after the opened file has passed its checks.
 * ReadSecretFile opens it through OpenRegularFile, wraps the descriptor in a stream, has
 * ModeProblem judge owner and mode, and then lets ReadAll take the bytes up to a limit. Mode and
 * content come from the same open descriptor, so renaming another file into place between the
 * steps changes neither.
 */
#include "os/SecretFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "os/RegularFile.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyhawk {

namespace {

#ifndef _WIN32
std::string ModeText(unsigned bits) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", bits);
    return std::string("its mode is ") + octal;
}

// The user's file: any bit for the group or others refuses it, as ssh refuses a key.
std::string UsersModeProblem(const struct stat& st) {
    const unsigned bits = st.st_mode & 0777U;
    // 0600 and 0400 pass; 0640 leaves 0040 under the first mask and is refused.
    if ((bits & 0077U) == 0 && (bits & 0400U) != 0) {
        return {};
    }
    return ModeText(bits) + "; it must be readable by its owner only (chmod 600)";
}

// The service manager's: root's or the user's, and read-only, with no bit for others; the
// group's read bit is the mask of the ACL that names the user.
std::string CredentialProblem(const struct stat& st) {
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        return "it belongs to another user than root or this one";
    }
    const unsigned bits = st.st_mode & 0777U;
    // 0337 covers every write and execute bit and the others' read bit: 0440 leaves 0, while 0600
    // leaves 0200 and is refused.
    if ((bits & 0400U) != 0 && (bits & 0337U) == 0) {
        return {};
    }
    return ModeText(bits) +
           "; a service's credential must be read-only, for its owner and the "
           "service (0400 or 0440)";
}
#endif

std::string ModeProblem([[maybe_unused]] std::FILE* stream, [[maybe_unused]] SecretMaker maker) {
#ifdef _WIN32
    return {};
#else
    struct stat st {};
    if (::fstat(::fileno(stream), &st) != 0) {
        return std::error_code(errno, std::generic_category()).message();
    }
    return maker == SecretMaker::User ? UsersModeProblem(st) : CredentialProblem(st);
#endif
}

std::optional<std::string> ReadAll(std::FILE* stream, std::size_t most, std::string& problem) {
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        bytes.append(chunk, got);
        // Checked after each chunk, so an oversized file is given up at most 4096 bytes past the
        // limit; exactly most bytes still pass.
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
                                          std::string& problem, SecretMaker maker) {
    std::error_code ec;
    FileRule rule;
    // Off for a service manager's file, which may be root's; CredentialProblem checks the owner
    // there.
    rule.usersOwn = maker == SecretMaker::User;
    const OpenedFile opened = OpenRegularFile(file, rule, ec);
    if (ec) {
        problem = ec.message();
        return std::nullopt;
    }
    std::FILE* stream = StreamOf(opened.fd, FileAccess::Read, ec);
    // StreamOf has already closed the descriptor when it fails, so closing it here would be a
    // second close.
    if (stream == nullptr) {
        problem = ec.message();
        return std::nullopt;
    }
    problem = ModeProblem(stream, maker);
    if (!problem.empty()) {
        std::fclose(stream);
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadAll(stream, most, problem);
    std::fclose(stream);
    return bytes;
}

}  // namespace tallyhawk
