#include "playerlog/LogFile.h"

#include <system_error>

#include "files/UserFile.h"
#include "os/AppendLock.h"
#include "playerlog/PlayerLog.h"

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

// The program's own file: a link, FIFO, socket, folder or device at its name, or another user's
// file, is refused by the lock already, before anything is written.
void AppendLogLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::error_code ec;
    const AppendLock lock(file, ec);
    if (!lock.Held()) {
        FailToOpen(file, "for appending", "written", ec);
    }
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += kLineEnd;
    }
    AppendToUserFile(file, FilePolicy::OwnFile, bytes, std::string(kPlayerLogHeader) + kLineEnd);
}

}  // namespace tallyhawk
