#pragma once
// The quiet probe: while polling is paused, one status query every period from a socket of its
// own (never the program's `u`), on a thread of its own, so the window never waits for it. It
// only notes when the server answered with a reply that decodes as a status reply; the reply
// itself is neither kept nor shown.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "model/Moment.h"

namespace tallyhawk {

inline constexpr std::chrono::milliseconds kProbePeriod{15000};

class StatusProbe {
  public:
    explicit StatusProbe(std::chrono::milliseconds period = kProbePeriod) : period_(period) {}
    ~StatusProbe();
    StatusProbe(const StatusProbe&) = delete;
    StatusProbe& operator=(const StatusProbe&) = delete;

    // Probes host:port, the first query one period from now; the same target again changes
    // nothing, another one starts afresh.
    void Start(const std::string& host, std::uint16_t port);
    void Stop();
    bool Running() const { return thread_.joinable(); }

    // When the server last answered since Start (a status reply from host:port).
    std::optional<Moment> LastAnswer() const;

  private:
    void Run(std::string host, std::uint16_t port);
    // Sleeps until `until` or Stop; false once stopped.
    bool Idle(std::chrono::steady_clock::time_point until);
    void Query(const std::string& host, std::uint16_t port);

    std::chrono::milliseconds period_;
    std::string host_;
    std::uint16_t port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::optional<Moment> answer_;
};

}  // namespace tallyhawk
