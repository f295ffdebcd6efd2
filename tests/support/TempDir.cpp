/*
 * Creates randomly named folders under the system's temporary folder and reads and writes whole
 * files in binary mode. A TempDir owns its folder from constructor to destructor, while the free
 * functions take plain paths and need no TempDir. A file that cannot be opened gives a
 * runtime_error with its path.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace tallyhawk {

TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = base / ("tallyhawk-test-" + std::to_string(random()));
        // False means the name already exists: that folder is not adopted, and another name is
        // drawn. Other failures throw from here at once.
        if (std::filesystem::create_directory(path_)) {
            return;
        }
    }
    throw std::runtime_error("Cannot create a temporary folder in " + base.string());
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteRawBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

std::string ReadRawBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tallyhawk
