#pragma once
// config.cfg as a text file: every line is written followed by CR LF; when reading, a line ends
// at LF or CR LF, a CR not followed by LF is dropped and a byte 26 (Ctrl-Z) ends the file. Each
// call goes through the user's file layer (files/UserFile.h) as FilePolicy::UserFile: the
// user's own links are followed, and anything but a regular file is refused without blocking.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/UserFile.h"

namespace tallyhawk {

void DeleteTextFile(const std::filesystem::path& file);  // throws FileError

std::string ReadBytes(const std::filesystem::path& file);               // throws FileError
std::vector<std::string> ReadLines(const std::filesystem::path& file);  // throws FileError

// Writes lines as the whole file (the default server list): made exclusively, never through a
// link, when nothing has the name; an existing file is cut to nothing first.
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// AppendToUserFile and ReplaceUserFile for config.cfg.
void AppendBytes(const std::filesystem::path& file, std::string_view bytes);
void ReplaceBytes(const std::filesystem::path& file, std::string_view bytes);
void ReplaceLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace tallyhawk
