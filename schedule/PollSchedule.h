#pragma once
// When to ask each server that is not the selected one for its status: every period, the sends
// spread evenly over it and kept apart from each other and from the selected server's own polls,
// a bounded number of queries in flight, and a server that stopped answering asked ever less
// often until it answers again. Pure timing: the caller sends and tells what came back.
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallyhawk {

struct ScheduleRules {
    using ms = std::chrono::milliseconds;
    ms Period{15000};  // between two queries of an answering server (5 s to 5 min)
    ms MinGap{50};     // between any two sends, the selected server's included
    std::size_t MaxInFlight = 20;
    ms ReplyWait{2000};  // a query unanswered so long is a miss
    // After a miss a server is asked again after the first of these, then the next, the last
    // one for as long as it stays silent; never sooner than its period.
    std::vector<ms> Backoff{ms(30000), ms(60000), ms(300000)};
};

// The period a setting in seconds stands for, kept within 5 s and 5 min.
std::chrono::milliseconds ClampedPeriod(int seconds);

class PollSchedule {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PollSchedule(ScheduleRules rules = {});

    // The servers polled in the background, by key ("host:port"). Servers kept keep their
    // timing; new ones are spread over the next period.
    void SetServers(const std::vector<std::string>& keys, Clock::time_point now);
    // The selected server's poll went out at `at` and recurs every `period`: no background send
    // comes within MinGap of it.
    void NoteSelectedPoll(Clock::time_point at, std::chrono::milliseconds period);

    // The server to ask now, if any; the caller sends its query and calls Sent.
    std::optional<std::string> Due(Clock::time_point now);
    void Sent(const std::string& key, Clock::time_point now);
    // A status reply from the server's own address and port came.
    void Answered(const std::string& key, Clock::time_point now);
    // Queries unanswered past ReplyWait count as misses; call before Due.
    void ExpireQueries(Clock::time_point now);

    // When Due may next have something, for the caller's wait.
    Clock::time_point NextWake(Clock::time_point now) const;
    std::size_t InFlight() const;
    bool Silent(const std::string& key) const;

  private:
    struct Server {
        Clock::time_point Next;
        std::optional<Clock::time_point> AskedAt;  // a query in flight since
        std::size_t Misses = 0;                    // in a row
    };

    std::chrono::milliseconds PhaseOfSelected(Clock::time_point t) const;
    bool ClearOfSelected(Clock::time_point t) const;
    Clock::time_point PastSelected(Clock::time_point t) const;
    std::chrono::milliseconds AfterMiss(std::size_t misses) const;

    ScheduleRules rules_;
    std::map<std::string, Server> servers_;
    std::optional<Clock::time_point> lastSend_;
    std::optional<Clock::time_point> selectedAt_;
    std::chrono::milliseconds selectedPeriod_{0};
};

}  // namespace tallyhawk
