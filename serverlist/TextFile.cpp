#include "serverlist/TextFile.h"

#include <system_error>

#include "serverlist/EntryBytes.h"
#include "serverlist/FileStream.h"

namespace tallyhawk {

namespace fs = std::filesystem;

bool FileExists(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

void DeleteTextFile(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        ec = std::make_error_code(std::errc::is_a_directory);
    } else if (!fs::remove(file, ec) && !ec) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (ec) {
        Fail("Cannot delete " + QuotedPath(file), ec);
    }
}

std::string ReadBytes(const fs::path& file) {
    Stream stream = Open(file, "rb", "Cannot open " + QuotedPath(file) + " for reading");
    return ReadAll(stream.get(), "Cannot read " + QuotedPath(file));
}

std::vector<std::string> ReadLines(const fs::path& file) {
    return SplitLines(ReadBytes(file));
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    Stream stream = Open(file, "wb", "Cannot open " + QuotedPath(file) + " for writing");
    const std::string what = "Cannot write " + QuotedPath(file);
    for (const std::string& line : lines) {
        WriteBytes(stream.get(), line + "\r\n", what);
    }
    Close(stream, what);
}

}  // namespace tallyhawk
