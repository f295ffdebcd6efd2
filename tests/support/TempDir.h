#pragma once
// Scratch space for tests that use real files: a fresh empty folder per test, removed with all
// its content at the end, and raw byte access to files without any line handling.
#include <filesystem>
#include <string>
#include <vector>

namespace tallyhawk {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// What the file layer's messages say of a path and of an errno value.
std::string Quoted(const std::filesystem::path& file);
std::string ErrorText(int error);
// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

void WriteRawBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadRawBytes(const std::filesystem::path& file);

}  // namespace tallyhawk
