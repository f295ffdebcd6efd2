#pragma once
// Copies of the program that share a players log tell each other which server each one polls:
// a copy holds a shared lock, beside the log, on one file per server it polls, and lets go when
// it stops polling it or ends (the system lets go for a copy that dies). A copy that wants to
// write that nobody watches a server first checks that no other copy holds that server's lock.
#include <filesystem>
#include <string>
#include <string_view>

#include "os/FileLock.h"

namespace tallyhawk {

// "players.log.<16 hex digits>.lock": the digits are a hash of host:port as the log writes it,
// so any host text gives a plain file name.
std::filesystem::path WatchLockFile(const std::filesystem::path& logFile, std::string_view target);

// True while another running copy polls target (host:port as written in the log). False when
// none does, and when the lock file cannot be had at all: then nobody can tell, and the copy
// writes its gap as if alone.
bool OthersWatch(const std::filesystem::path& logFile, std::string_view target);

class WatchLock {
  public:
    // This copy polls target from now on; the lock of any other server is let go. A lock that
    // cannot be had is tried again at the next call.
    void Watch(const std::filesystem::path& logFile, const std::string& target);
    void Release();
    bool Held() const { return lock_.Held(); }

  private:
    FileLock lock_;
    std::filesystem::path file_;
};

}  // namespace tallyhawk
