/*
 * Reads the end of a file by seeking to maxBytes before its end and reading from there; a shorter
 * file is read from its start.
 */
#include "files/FileTail.h"

#include "files/UserFile.h"
#include "os/FileSize.h"

namespace tallyhawk {

std::string ReadUserFileTail(const std::filesystem::path& file, FilePolicy policy,
                             std::size_t maxBytes) {
    UserStream in = OpenUserFile(file, policy, FileAccess::Read, FileOpen::Existing, "for reading");
    const std::string what = "Cannot read " + QuotedPath(in.path);
    const std::uintmax_t size = SizeOf(in.stream.get(), what);
    std::error_code ec;
    if (size > maxBytes) {
        // With 10000 bytes and maxBytes 4096 reading starts at 5904. The test above keeps the
        // subtraction from wrapping below zero.
        SeekFile(in.stream.get(), size - maxBytes, ec);
        if (ec) {
            Fail(what, ec);
        }
    }
    std::string tail = ReadAll(in.stream.get(), what);
    if (tail.size() > maxBytes) {
        tail.erase(0, tail.size() - maxBytes);  // it grew while we read
    }
    return tail;
}

}  // namespace tallyhawk
