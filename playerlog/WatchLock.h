#pragma once
// Copies of the program that share a players log tell each other which server each one polls:
// a copy holds a shared lock, beside the log, on one file per server it polls, and lets go when
// it stops polling it or ends (the system lets go for a copy that dies). A copy that wants to
// write that nobody watches a server first checks that no other copy holds that server's lock.
// The recorder also holds a lock of its own per server it records, alone, so that the others
// can tell it from another window.
#include <filesystem>
#include <string>
#include <string_view>

#include "os/FileLock.h"

namespace tallyhawk {

// "players.log.<16 hex digits>.lock": the digits are a hash of host:port as the log writes it,
// so any host text gives a plain file name.
std::filesystem::path WatchLockFile(const std::filesystem::path& logFile, std::string_view target);
// "players.log.<16 hex digits>.recorder.lock", the same digits: held by the recorder alone.
std::filesystem::path RecorderWatchFile(const std::filesystem::path& logFile,
                                        std::string_view target);

// True while another running copy polls target (host:port as written in the log). False when
// none does, and when the lock file cannot be had at all: then nobody can tell, and the copy
// writes its gap as if alone.
bool OthersWatch(const std::filesystem::path& logFile, std::string_view target);
// True while the recorder records target; false as above when nobody can tell.
bool RecorderWatches(const std::filesystem::path& logFile, std::string_view target);

class WatchLock {
  public:
    // This copy polls target from now on; the locks of any other server are let go. A lock that
    // cannot be had is tried again at the next call. The recorder takes its own lock first, so
    // that nobody sees its watch without knowing whose it is.
    void Watch(const std::filesystem::path& logFile, const std::string& target,
               bool recorder = false);
    // The watch lock only: the recorder's own goes once its stretch's last lines are written,
    // so that no copy takes the server over before them.
    void Release();
    void ReleaseRecorder();
    bool Held() const { return lock_.Held(); }
    bool RecorderHeld() const { return recorder_.Held(); }

  private:
    FileLock lock_;
    FileLock recorder_;
    std::filesystem::path file_;
};

}  // namespace tallyhawk
