#pragma once
// The two changes the user makes to config.cfg, each touching only the lines it adds or takes
// out.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

// Adds an entry (name, host, port; no CR, LF or Ctrl-Z in them) so that the next start lists
// it: appended, or inserted before a Ctrl-Z, which would hide anything after it. All or
// nothing; throws FileError.
void AddEntry(const std::filesystem::path& file, const std::vector<std::string>& entry);

// Takes a server list that holds no entry out of the way so that the next start writes the
// default one: a file of nothing but line breaks and Ctrl-Z is deleted, any other is renamed to
// the first free name of "<file>.bak", "<file>.bak.1", "<file>.bak.2", ... so no byte is lost.
// bytes is what the file holds. Gives the backup's name, or nothing when the file was deleted.
// Throws FileError.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view bytes);

// Removes entry k if the file's entry k still is `expected` (name, host, port); false, with the
// file untouched, when it is not. Entries with an empty name that would then lead the file go
// with it, since the next start would set the whole file aside for them. Throws std::out_of_range
// as RemoveServerLines does (no line of entry k), and FileError when the file cannot be read or
// replaced.
bool RemoveEntry(const std::filesystem::path& file, int k,
                 const std::vector<std::string>& expected);

}  // namespace tallyhawk
