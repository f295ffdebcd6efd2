#include "playerlog/LogFile.h"

#include <system_error>

#include "os/AppendLock.h"
#include "playerlog/PlayerLog.h"
#include "serverlist/FileStream.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {

namespace {

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

}  // namespace

std::filesystem::path PlayerLogFile(const std::filesystem::path& configFile) {
    return configFile.parent_path() / "players.log";
}

void AppendLogLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::error_code ec;
    const AppendLock lock(file, ec);
    if (!lock.Held()) {
        Fail("Cannot open " + QuotedPath(file) + " for appending", ec);
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        Fail("Cannot read the size of " + QuotedPath(file), ec);
    }
    std::string bytes;
    if (size == 0) {
        bytes = std::string(kPlayerLogHeader) + kLineEnd;
    }
    for (const std::string& line : lines) {
        bytes += line;
        bytes += kLineEnd;
    }
    AppendBytes(file, bytes);
}

}  // namespace tallyhawk
