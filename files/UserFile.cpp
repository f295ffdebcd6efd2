// Opening, reading, writing and deleting the user's files.
#include "files/UserFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "os/FileRefusal.h"
#include "os/LastErrno.h"

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

constexpr int kMostLinks = 40;  // as the systems' own limit on links in a row

const char* Done(FileAccess access) {
    return access == FileAccess::Read ? "read" : "written";
}

}  // namespace

// Follows links one step at a time so that the owner of each is checked, not just the last file. A
// name where nothing stands is no link and is returned as it is, for the caller to create or
// report.
fs::path ResolveUserFile(const fs::path& file, FilePolicy policy, const std::string& done) {
    if (policy == FilePolicy::OwnFile) {
        return file;  // a link there is refused when it is opened
    }
    fs::path at = file;
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) {
            return at;
        }
        // False without an error means another user's link; with ec set the owner could not be
        // learned, and the read below is skipped so that this error is the one reported.
        const bool theUsers = LinkIsTheUsers(at, ec);
        if (!theUsers && !ec) {
            FailToOpen(at, "", done, FileRefusal::OthersLink);
        }
        const fs::path target = ec ? fs::path() : fs::read_symlink(at, ec);
        if (ec) {
            Fail("Cannot follow the link " + QuotedPath(at), ec);
        }
        // A relative target counts from the link's own folder: /a/b/link to ../c becomes /a/c. An
        // absolute target replaces the folder.
        at = (at.parent_path() / target).lexically_normal();
    }
    // Links that form a circle, such as a to b to a, end here once the loop runs out.
    Fail("Cannot follow the link " + QuotedPath(file),
         std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// The resolved path is returned with the stream, so that later messages name the file really
// opened.
UserStream OpenUserFile(const fs::path& file, FilePolicy policy, FileAccess access, FileOpen open,
                        const std::string& purpose) {
    UserStream opened;
    opened.path = ResolveUserFile(file, policy, Done(access));
    std::error_code ec;
    opened.stream = OpenStream(opened.path, policy, access, open, ec, &opened.created);
    if (!opened.stream) {
        FailToOpen(opened.path, purpose, Done(access), ec);
    }
    return opened;
}

bool UserFileMissing(const fs::path& file, FilePolicy policy) {
    fs::path at = file;
    try {
        at = ResolveUserFile(file, policy, "read");
    } catch (const FileError&) {
        return false;  // a link of another user's is there
    }
    std::error_code ec;
    // Looks at the name itself. A dangling link therefore counts as present under OwnFile, while
    // under UserFile it was already followed and its absent target counts as missing.
    return fs::symlink_status(at, ec).type() == fs::file_type::not_found;
}

bool FileExists(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // The status is taken through links: a dangling link gives false, and so does a folder, but a
    // FIFO gives true.
    return fs::exists(status) && !fs::is_directory(status);
}

std::string ReadUserFile(const fs::path& file, FilePolicy policy) {
    UserStream in = OpenUserFile(file, policy, FileAccess::Read, FileOpen::Existing, "for reading");
    return ReadAll(in.stream.get(), "Cannot read " + QuotedPath(in.path));
}

std::string ReadUserFileUpTo(const fs::path& file, FilePolicy policy, std::uintmax_t most,
                             const std::string& tooLarge) {
    UserStream in = OpenUserFile(file, policy, FileAccess::Read, FileOpen::Existing, "for reading");
    const std::string what = "Cannot read " + QuotedPath(in.path);
    // Refuses a large file before reading it; a size of exactly most is accepted.
    if (SizeOf(in.stream.get(), what) > most) {
        throw FileError(tooLarge);
    }
    std::string bytes;
    char buffer[4096];
    // Cleared so that the cause reported after the loop comes from these reads, not from an
    // earlier call.
    errno = 0;
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.stream.get())) > 0) {
        bytes.append(buffer, got);
        // Checked again while reading, because the file may grow after its size was taken; at most
        // one buffer beyond the limit is held.
        if (bytes.size() > most) {
            throw FileError(tooLarge);
        }
    }
    if (std::ferror(in.stream.get())) {
        Fail(what, LastErrno());
    }
    return bytes;
}

void WriteUserFile(const fs::path& file, FilePolicy policy, std::string_view bytes) {
    UserStream out =
        OpenUserFile(file, policy, FileAccess::Write, FileOpen::CreateIfMissing, "for writing");
    const std::string what = "Cannot write " + QuotedPath(out.path);
    // The cut keeps old bytes from surviving past a shorter content: 3 bytes written over 10 would
    // leave 7. A file just created has none.
    if (!out.created) {
        Resize(out.stream.get(), 0, what);
    }
    WriteBytes(out.stream.get(), bytes, what);
    Close(out.stream, what);
}

void DeleteUserFile(const fs::path& file) {
    std::error_code ec;
    // Folders are refused first because fs::remove would delete an empty one.
    if (fs::is_directory(file, ec)) {
        ec = std::make_error_code(std::errc::is_a_directory);
    } else if (!fs::remove(file, ec) && !ec) {
        // fs::remove reports a missing file by returning false with no error, so one is set here
        // to make it a failure like the others.
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (ec) {
        Fail("Cannot delete " + QuotedPath(file), ec);
    }
}

}  // namespace tallyhawk
