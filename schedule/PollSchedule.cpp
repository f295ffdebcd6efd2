#include "schedule/PollSchedule.h"

#include <algorithm>

namespace tallyhawk {

using ms = std::chrono::milliseconds;

std::chrono::milliseconds ClampedPeriod(int seconds) {
    return ms(static_cast<long long>(std::clamp(seconds, 5, 300)) * 1000);
}

PollSchedule::PollSchedule(ScheduleRules rules) : rules_(std::move(rules)) {}

void PollSchedule::SetServers(const std::vector<std::string>& keys, Clock::time_point now) {
    std::map<std::string, Server> kept;
    std::vector<std::string> added;
    for (const std::string& key : keys) {
        const auto it = servers_.find(key);
        if (it != servers_.end()) {
            kept.insert(*it);
        } else if (!kept.count(key) && std::find(added.begin(), added.end(), key) == added.end()) {
            added.push_back(key);
        }
    }
    // New servers take evenly spaced places in the next period, the first at once.
    const ms step =
        added.empty() ? ms(0) : ms(rules_.Period.count() / static_cast<long>(added.size()));
    for (std::size_t i = 0; i < added.size(); ++i) {
        kept[added[i]].Next = now + step * static_cast<long>(i);
    }
    servers_ = std::move(kept);
}

void PollSchedule::NoteSelectedPoll(Clock::time_point at, std::chrono::milliseconds period) {
    selectedAt_ = at;
    selectedPeriod_ = period;
}

// Where t falls after the selected server's last poll before it, within its period (or after
// the one poll noted, when it has none).
ms PollSchedule::PhaseOfSelected(Clock::time_point t) const {
    const long long d = std::chrono::duration_cast<ms>(t - *selectedAt_).count();
    const long long p = selectedPeriod_.count();
    return ms(p > 0 ? ((d % p) + p) % p : d);
}

bool PollSchedule::ClearOfSelected(Clock::time_point t) const {
    return PastSelected(t) == t;
}

// The first moment from t on that is MinGap or more from every poll of the selected server.
PollSchedule::Clock::time_point PollSchedule::PastSelected(Clock::time_point t) const {
    if (!selectedAt_) {
        return t;
    }
    const ms phase = PhaseOfSelected(t);
    const ms gap = rules_.MinGap;
    if (phase > -gap && phase < gap) {
        return t + (gap - phase);  // just before or after a poll
    }
    if (selectedPeriod_ > ms(0) && phase > selectedPeriod_ - gap) {
        return t + (selectedPeriod_ - phase) + gap;  // just before the next one
    }
    return t;
}

std::optional<std::string> PollSchedule::Due(Clock::time_point now) {
    if (InFlight() >= rules_.MaxInFlight) {
        return std::nullopt;
    }
    if ((lastSend_ && now - *lastSend_ < rules_.MinGap) || !ClearOfSelected(now)) {
        return std::nullopt;
    }
    const std::string* due = nullptr;
    Clock::time_point earliest = Clock::time_point::max();
    for (const auto& [key, server] : servers_) {
        if (!server.AskedAt && server.Next <= now && server.Next < earliest) {
            earliest = server.Next;
            due = &key;
        }
    }
    return due ? std::optional<std::string>(*due) : std::nullopt;
}

void PollSchedule::Sent(const std::string& key, Clock::time_point now) {
    const auto it = servers_.find(key);
    if (it == servers_.end()) {
        return;
    }
    Server& server = it->second;
    server.AskedAt = now;
    lastSend_ = now;
    // The next place keeps the server's phase, so the spread holds; a late send does not pile up.
    server.Next = std::max(server.Next + rules_.Period, now + rules_.Period / 2);
}

ms PollSchedule::AfterMiss(std::size_t misses) const {
    if (rules_.Backoff.empty()) {
        return rules_.Period;
    }
    const std::size_t i = std::min(misses, rules_.Backoff.size()) - 1;
    return std::max(rules_.Backoff[i], rules_.Period);
}

void PollSchedule::Answered(const std::string& key, Clock::time_point now) {
    const auto it = servers_.find(key);
    if (it == servers_.end()) {
        return;
    }
    Server& server = it->second;
    if (server.Misses > 0) {
        server.Next = now + rules_.Period;  // back to its period from its first reply
    }
    server.AskedAt.reset();
    server.Misses = 0;
}

void PollSchedule::ExpireQueries(Clock::time_point now) {
    for (auto& [key, server] : servers_) {
        if (server.AskedAt && now - *server.AskedAt >= rules_.ReplyWait) {
            ++server.Misses;
            server.Next = *server.AskedAt + AfterMiss(server.Misses);
            server.AskedAt.reset();
        }
    }
}

PollSchedule::Clock::time_point PollSchedule::NextWake(Clock::time_point now) const {
    Clock::time_point wake = Clock::time_point::max();
    for (const auto& [key, server] : servers_) {
        wake = std::min(wake, server.AskedAt ? *server.AskedAt + rules_.ReplyWait : server.Next);
    }
    if (lastSend_) {
        wake = std::max(wake, *lastSend_ + rules_.MinGap);
    }
    return PastSelected(std::max(wake, now));
}

std::size_t PollSchedule::InFlight() const {
    return static_cast<std::size_t>(
        std::count_if(servers_.begin(), servers_.end(),
                      [](const auto& s) { return s.second.AskedAt.has_value(); }));
}

bool PollSchedule::Silent(const std::string& key) const {
    const auto it = servers_.find(key);
    return it != servers_.end() && it->second.Misses > 0;
}

}  // namespace tallyhawk
