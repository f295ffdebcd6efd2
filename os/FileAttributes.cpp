/*
 * Copies extended attributes from a file's path to an open stream's descriptor: lists the names,
 * then reads and sets each value. A file system without such attributes, or an attribute that
 * vanishes between the two steps, counts as nothing to copy. The first other failure ends the work
 * with ec set, and attributes given before it stay on the new file.
 */
#include "os/FileAttributes.h"

#include <cerrno>
#include <string>
#include <vector>

#include "os/FileFault.h"
#include "os/LastErrno.h"

#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace tallyhawk {

#ifdef __linux__

namespace {

// A list or value read in one go, sized by asking first; false when the system has none.
template <typename Read>
bool ReadSized(Read read, std::string& out, std::error_code& ec) {
    // The size can change between asking and reading, so a value that outgrew the buffer is asked
    // for again, four rounds at most; after that ERANGE is reported through ec.
    for (int attempt = 0; attempt < 4; ++attempt) {
        errno = 0;
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            break;
        }
        out.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = read(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) {  // ERANGE: it grew meanwhile
            break;
        }
    }
    if (errno != ENOTSUP && errno != ENODATA) {
        ec = LastErrno();
    }
    return false;
}

std::vector<std::string> NamesOf(const std::filesystem::path& file, std::error_code& ec) {
    std::string list;
    if (!ReadSized(
            [&](char* into, std::size_t size) { return ::listxattr(file.c_str(), into, size); },
            list, ec)) {
        return {};
    }
    std::vector<std::string> names;
    // Names follow one another, each closed by a zero byte: with user.a first, end is 6 and the
    // next name starts at 7.
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        names.push_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

// The new file may already hold the value (a security label given by the folder).
bool Holds(int fd, const std::string& name, const std::string& value) {
    std::string now;
    std::error_code ignored;
    return ReadSized([&](char* into,
                         std::size_t size) { return ::fgetxattr(fd, name.c_str(), into, size); },
                     now, ignored) &&
           now == value;
}

}  // namespace

void CopyExtendedAttributes(const std::filesystem::path& from, std::FILE* stream,
                            std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::KeepAttributes, ec)) {
        return;
    }
    const int fd = fileno(stream);
    // A failed listing gives no names but sets ec, so the loop is skipped and the error stands.
    for (const std::string& name : NamesOf(from, ec)) {
        std::string value;
        if (!ReadSized(
                [&](char* into, std::size_t size) {
                    return ::getxattr(from.c_str(), name.c_str(), into, size);
                },
                value, ec)) {
            if (ec) {
                return;
            }
            continue;  // gone meanwhile
        }
        errno = 0;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            // Kept before Holds, whose own calls overwrite errno.
            const std::error_code refused = LastErrno();
            if (!Holds(fd, name, value)) {
                ec = refused;
                return;
            }
        }
    }
}

#else

// Copies nothing here, but still takes a failure that a test has set, so callers see it in ec.
void CopyExtendedAttributes(const std::filesystem::path&, std::FILE*, std::error_code& ec) {
    ec.clear();
    TakeFileFault(FileStep::KeepAttributes, ec);
}

#endif

}  // namespace tallyhawk
