#pragma once
// Scratch space for tests that use real files: a fresh empty folder per test, removed with all
// its content at the end, and raw byte access to files without any line handling.
#include <filesystem>
#include <string>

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

void WriteRawBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadRawBytes(const std::filesystem::path& file);

}  // namespace tallyhawk
