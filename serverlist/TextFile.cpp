/*
 * Forwards reads, writes, appends, replacements and deletions to the user file layer, giving the
 * same policy wherever one is taken. Line-based calls convert between lists and bytes here;
 * byte-based ones pass their bytes on unchanged.
 */
#include "serverlist/TextFile.h"

#include "serverlist/EntryBytes.h"

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

constexpr FilePolicy kPolicy = FilePolicy::UserFile;

// The last line is terminated too, so bytes appended afterwards start a line of their own. {"a",
// ""} becomes a CR LF CR LF, and an empty list becomes no bytes at all.
std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

}  // namespace

void DeleteTextFile(const fs::path& file) {
    DeleteUserFile(file);
}

std::string ReadBytes(const fs::path& file) {
    return ReadUserFile(file, kPolicy);
}

std::vector<std::string> ReadLines(const fs::path& file) {
    return SplitLines(ReadBytes(file));
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    WriteUserFile(file, kPolicy, JoinedLines(lines));
}

void AppendBytes(const fs::path& file, std::string_view bytes) {
    AppendToUserFile(file, kPolicy, bytes);
}

void ReplaceBytes(const fs::path& file, std::string_view bytes) {
    ReplaceUserFile(file, kPolicy, bytes);
}

void ReplaceLines(const fs::path& file, const std::vector<std::string>& lines) {
    ReplaceBytes(file, JoinedLines(lines));
}

}  // namespace tallyhawk
