#include "serverlist/ServerListLock.h"

namespace tallyhawk {

std::string ServerListBusyMessage(const std::filesystem::path& file) {
    // Integer division: a wait of 2500 ms would read as 2 seconds.
    return "Another program is changing the server list " + QuotedPath(file) +
           " and did not finish within " + std::to_string(kLockWaitMs / 1000) +
           " seconds. Nothing was written; try again in a moment.";
}

ServerListLock::ServerListLock(const std::filesystem::path& file, Sleeper& waiter)
    : lock_(file, FilePolicy::UserFile, waiter, ServerListBusyMessage(file)) {}

}  // namespace tallyhawk
