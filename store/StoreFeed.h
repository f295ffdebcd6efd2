#pragma once
// players.log sent on to the store as it grows, on a thread of its own so that no poll waits for
// the store. The log stays the record: what it holds past the offset kept beside it
// (players.log.store-offset) is sent in order, at most a round behind; while the store cannot be
// reached the lines wait in the log and go once it is back, each once (the lines' identity,
// store/EventRows.h, turns a line sent twice into one event).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "store/EventRows.h"
#include "store/Pg.h"

namespace tallyhawk {

// The offset's file beside the log.
std::filesystem::path StoreOffsetFile(const std::filesystem::path& log);

class StoreFeed {
  public:
    StoreFeed(std::filesystem::path storeFile, std::filesystem::path log,
              std::chrono::milliseconds round = std::chrono::seconds(1));
    // Stops, if not yet.
    ~StoreFeed();
    StoreFeed(const StoreFeed&) = delete;
    StoreFeed& operator=(const StoreFeed&) = delete;

    // One last round for what the log holds by now, then the thread ends.
    void Stop();
    // Stop in two halves, for an end with a time budget: the ask returns at once; the wait
    // says whether the thread ended by then. A feed whose thread did not end is let go with
    // Abandon and never destroyed: the process's end takes it, its log keeping the lines.
    void AskStop();
    bool WaitEnded(std::chrono::steady_clock::time_point deadline);
    void Abandon();

    // The lines to show since the last call: the store gone ("store unreachable since
    // HH:MM:SS") and back ("store reachable again: N events sent"), or why it cannot be used.
    std::vector<std::string> TakeMessages();

  private:
    void Loop();
    // last: the round at the end, which sends only over a connection that is up: a store
    // that is away would hold the end for its connect time-out, and the log keeps the lines.
    void Round(bool last);
    bool Connected();
    void Read();
    void Lost(const std::string& problem);
    void Say(std::string line);

    const std::filesystem::path storeFile_;
    const std::filesystem::path log_;
    const std::chrono::milliseconds round_;
    std::optional<PgConnection> conn_;
    EventRows rows_;
    std::uint64_t sent_ = 0;  // the log's bytes in the store
    std::uint64_t read_ = 0;  // the log's bytes in rows_
    bool down_ = false;
    bool ended_ = false;  // the thread's loop returned (under mutex_)
    std::string lastProblem_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<std::string> messages_;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace tallyhawk
