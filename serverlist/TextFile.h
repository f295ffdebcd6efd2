#pragma once
// Line-based text files: every line is written followed by CR LF; when reading, a line ends at
// LF or CR LF, a CR not followed by LF is dropped and a byte 26 (Ctrl-Z) ends the file.
// Appending and replacing either change the file as a whole or leave it byte for byte as it
// was.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool FileExists(const std::filesystem::path& file);
void DeleteTextFile(const std::filesystem::path& file);  // throws FileError

std::string ReadBytes(const std::filesystem::path& file);               // throws FileError
std::vector<std::string> ReadLines(const std::filesystem::path& file);  // throws FileError

// Creates or truncates file and writes lines (the default server list).
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Appends bytes, flushed to disk, as a whole or not at all: on any failure the file is cut back
// to its old size (or removed again if the call created it) before the FileError leaves.
void AppendBytes(const std::filesystem::path& file, std::string_view bytes);

// Replaces the file's content as a whole: writes a temporary file beside it under a fresh name
// (created exclusively, never through a link), gives it the old file's owner, mode, extended
// attributes and access list, flushes it to disk and renames it over the old one, so a failure
// part-way leaves the old file intact. A link is followed: the file it names is replaced and the
// link stays. A file its user may not write is refused (FileError) before anything is written.
// Where the folder allows no new file, or the new file cannot carry what the old one carries,
// the file is rewritten in place and its old bytes are written back on any failure.
void ReplaceBytes(const std::filesystem::path& file, std::string_view bytes);
void ReplaceLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace tallyhawk
