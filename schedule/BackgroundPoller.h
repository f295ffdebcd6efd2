#pragma once
// Polls the servers that are not selected, by PollSchedule, from a socket and a thread of its
// own (never the program's `u`), so the window never waits for them. A reply counts only from
// the polled address and port and only when it decodes as a status reply; what came back waits
// in an outbox that the window thread takes at its own pace.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/Moment.h"
#include "model/PlayerTable.h"
#include "model/StatusSummary.h"
#include "schedule/PollSchedule.h"

namespace tallyhawk {

struct PollTarget {
    std::string Host;
    std::uint16_t Port = 0;
    std::string Key() const { return Host + ":" + std::to_string(Port); }
};

// What one background query brought: a decoded reply, or nothing within the reply's wait.
struct BackgroundResult {
    std::string Key;
    Moment At;
    std::optional<StatusSummary> Summary;    // nothing: no usable reply (a miss)
    std::vector<PlayerSlot> Players;         // the reply's own players
    std::chrono::milliseconds RoundTrip{0};  // of an answered query
};

class BackgroundPoller {
  public:
    explicit BackgroundPoller(ScheduleRules rules = {});
    ~BackgroundPoller();
    BackgroundPoller(const BackgroundPoller&) = delete;
    BackgroundPoller& operator=(const BackgroundPoller&) = delete;

    // The servers to poll; an empty list stops the thread.
    void SetTargets(const std::vector<PollTarget>& targets);
    // The selected server's poll went out now and recurs every period.
    void NoteSelectedPoll(std::chrono::milliseconds period);
    // Everything that came back since the last call, oldest first.
    std::vector<BackgroundResult> TakeResults();
    bool Running() const { return thread_.joinable(); }

  private:
    void Run();
    void Stop();

    ScheduleRules rules_;
    std::thread thread_;
    mutable std::mutex mutex_;
    bool stop_ = false;
    bool changed_ = false;
    std::vector<PollTarget> targets_;
    std::optional<std::pair<PollSchedule::Clock::time_point, std::chrono::milliseconds>> selected_;
    std::vector<BackgroundResult> outbox_;
};

}  // namespace tallyhawk
