#pragma once
// The recorder (`tallyhawk --record`) tells the other copies in its folder that it is the
// recorder, and since when: it holds players.log.recorder.lock alone for its whole run, and
// writes its start to players.log.recorder before it records any server. Only a held lock
// counts: the start left by a recorder that died is never read, since the copies read it only
// while the recorder's own lock of a server is held (WatchLock.h).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "os/FileLock.h"

namespace tallyhawk {

std::filesystem::path RecorderLockFile(const std::filesystem::path& logFile);
std::filesystem::path RecorderStartFile(const std::filesystem::path& logFile);

class RecorderMark {
  public:
    // True when no other recorder runs in the folder: from now on this one is the recorder, and
    // its start is written. A copy's glance at the lock (RecorderRuns) holds it for a moment,
    // so the lock is tried a few times over a fifth of a second. False, and nothing written, when
    // another is, or the lock cannot be had: then this program records as any other copy does.
    bool Take(const std::filesystem::path& logFile, std::chrono::system_clock::time_point start);

  private:
    FileLock lock_;
};

// What a copy knows of the recorder that records a server.
struct RecorderSeen {
    std::optional<std::chrono::system_clock::time_point> Since;  // its start, when readable

    friend bool operator==(const RecorderSeen&, const RecorderSeen&) = default;
};

// A recorder other than this program runs in the log's folder: every server of the folder's
// list is its to record, so a window leaves them all to it (playerlog/PollLog.cpp).
std::optional<RecorderSeen> RecorderRuns(const std::filesystem::path& logFile);

// The running recorder records target (host:port as written in the log); nothing when none
// does, or nobody can tell.
std::optional<RecorderSeen> RecorderRecords(const std::filesystem::path& logFile,
                                            std::string_view target);

}  // namespace tallyhawk
