#pragma once
// One output's messages on their way: bursts folded, at most 100 waiting, sent one at a time at
// the rate its kind allows, a 429's wait honoured, a failure tried again a few times with a
// growing pause. Driven by the clock it is given, so nothing here waits.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "alerts/AlertMessage.h"
#include "alerts/AlertTransport.h"
#include "alerts/AlertsFile.h"
#include "alerts/TokenBucket.h"

namespace tallyhawk {

struct QueueRules {
    int PerMinute = 60;
    int Burst = 10;
    std::chrono::milliseconds FoldWithin{10000};  // same event and server since the first
    std::size_t MostWaiting = 100;
    std::size_t MostFolded = 10;  // events named in one message; the rest counted
    std::chrono::milliseconds Timeout{5000};
    int Retries = 3;  // after the first try, each after twice the pause before
    std::chrono::milliseconds FirstPause{2000};
    int Most429 = 10;                             // waits asked by the service for one message
    std::chrono::milliseconds Default429{60000};  // when it did not say how long
};

// json: 60 a minute, 10 at once; discord: 30 a minute, 5 at once, as its webhooks allow.
QueueRules RulesFor(OutputKind kind);

class OutputQueue {
  public:
    using Clock = std::chrono::steady_clock;

    OutputQueue(AlertOutput output, QueueRules rules, Clock::time_point now)
        : output_(std::move(output)), rules_(rules), bucket_(rules.PerMinute, rules.Burst, now) {}

    const AlertOutput& Output() const { return output_; }
    void Reconfigure(AlertOutput output) { output_ = std::move(output); }

    // An event for this output (the caller checked that it wants it).
    void Add(const AlertFacts& event, std::chrono::system_clock::time_point wall,
             Clock::time_point now);
    // The request to send now, if one is due; id numbers it.
    std::optional<AlertRequest> Next(std::uint64_t id, Clock::time_point now);
    // The answer to the request in flight; one of another id is late and ignored.
    void Answered(const AlertAnswer& answer, Clock::time_point now);
    // Counts the request in flight as failed once its time is up.
    void Expire(Clock::time_point now);

    std::size_t Waiting() const { return groups_.size(); }
    bool InFlight() const { return inFlight_.has_value(); }
    // What went wrong with messages given up since the last call, for the admin.
    std::vector<std::string> TakeProblems();

  private:
    struct Pending {
        AlertGroup Group;
        Clock::time_point First;  // when its first event came
        int Failures = 0;
        int Waits = 0;  // 429s
    };
    void Push(Pending pending);
    void Failed(const std::string& why, Clock::time_point now);
    void GiveUp(const std::string& why);

    AlertOutput output_;
    QueueRules rules_;
    TokenBucket bucket_;
    std::deque<Pending> groups_;
    std::optional<std::uint64_t> inFlight_;  // the front's request
    Clock::time_point deadline_{};
    Clock::time_point notBefore_{};
    std::size_t dropped_ = 0;
    std::chrono::system_clock::time_point lastWall_{};  // of the latest event, for the count
    std::vector<std::string> problems_;
};

}  // namespace tallyhawk
