/*
 * Opens a C stream by path and turns a failed open into an error code.
 */
#include "os/OpenStream.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace tallyhawk {

std::FILE* OpenStream(const std::filesystem::path& file, const char* mode, std::error_code& ec) {
    ec.clear();
    errno = 0;
#ifdef _WIN32
    // Widening char by char is enough for ASCII modes such as "rb".
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    std::FILE* stream = _wfopen(file.c_str(), wideMode.c_str());
#else
    std::FILE* stream = std::fopen(file.c_str(), mode);
#endif
    if (stream == nullptr) {
        // EIO fills in when errno was not set, so a null stream comes with an error.
        ec = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
    }
    return stream;
}

}  // namespace tallyhawk
