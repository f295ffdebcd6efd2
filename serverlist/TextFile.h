#pragma once
// Line-based text files: every line is written followed by CR LF; when reading, a line ends at
// LF or CR LF, a CR not followed by LF is dropped and a byte 26 (Ctrl-Z) ends the file.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallyhawk {

class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool FileExists(const std::filesystem::path& file);
void DeleteTextFile(const std::filesystem::path& file);  // throws FileError

std::vector<std::string> ReadLines(const std::filesystem::path& file);  // throws FileError

// Creates or truncates file and writes lines (the default server list).
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Appends lines; when the file's last line has no line break, the first new line starts on a
// line of its own.
void AppendLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Replaces the file's content as a whole: writes a temporary file beside it, flushes it to disk
// and renames it over the old one, so a failure part-way leaves the old file intact.
void ReplaceLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace tallyhawk
