/*
 * Runs a worker thread that sends status queries and hands decoded replies and misses back through
 * outbox_. SetTargets and NoteSelectedPoll leave their news in members under mutex_; Run takes it
 * up at the top of a pass, drops overdue queries, sends what the schedule has due, then waits
 * briefly for one reply. Socket, schedule and queries in flight are locals of Run, so they need no
 * lock and a restarted thread begins afresh.
 */
#include "schedule/BackgroundPoller.h"

#include <exception>
#include <map>

#include "model/PollTiming.h"
#include "net/UdpSocket.h"
#include "status/DecodeStatus.h"

namespace tallyhawk {

namespace {

using Clock = PollSchedule::Clock;
using ms = std::chrono::milliseconds;

// Changes of targets and Stop are seen within one slice.
constexpr ms kSlice{50};

struct Asked {
    Clock::time_point At;
    std::optional<Ipv4Address> To;  // nothing: the host could not be resolved
};

}  // namespace

BackgroundPoller::BackgroundPoller(ScheduleRules rules) : rules_(std::move(rules)) {}

BackgroundPoller::~BackgroundPoller() {
    // Destroying a std::thread that is still joinable would terminate the program.
    Stop();
}

void BackgroundPoller::SetTargets(const std::vector<PollTarget>& targets) {
    if (targets.empty()) {
        Stop();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        targets_ = targets;
        changed_ = true;
        // Clears what an earlier Stop left behind; otherwise a newly started Run would return on
        // its first pass.
        stop_ = false;
    }
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    }
}

void BackgroundPoller::NoteSelectedPoll(ms period) {
    const std::lock_guard lock(mutex_);
    // The time is taken here because Run may pick the note up only a slice later.
    selected_ = std::make_pair(Clock::now(), period);
}

std::vector<BackgroundResult> BackgroundPoller::TakeResults() {
    const std::lock_guard lock(mutex_);
    std::vector<BackgroundResult> results;
    results.swap(outbox_);
    return results;
}

void BackgroundPoller::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // The lock is released before joining: Run needs mutex_ to see stop_, so holding it here would
    // deadlock.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundPoller::Run() {
    std::optional<UdpSocket> socket;
    try {
        socket.emplace();
    } catch (const std::exception&) {
        return;  // no socket, no background polls; the selected server is polled as ever
    }
    PollSchedule schedule(rules_);
    std::map<std::string, PollTarget> targets;
    std::map<std::string, Asked> asked;
    auto post = [this](BackgroundResult result) {
        // mutex_ is not recursive, so post must not be called while the lock is held.
        const std::lock_guard lock(mutex_);
        outbox_.push_back(std::move(result));
    };
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stop_) {
                return;
            }
            if (changed_) {
                targets.clear();
                std::vector<std::string> keys;
                for (const PollTarget& t : targets_) {
                    targets[t.Key()] = t;
                    keys.push_back(t.Key());
                }
                schedule.SetServers(keys, Clock::now());
                changed_ = false;
            }
            if (selected_) {
                schedule.NoteSelectedPoll(selected_->first, selected_->second);
                selected_.reset();
            }
        }
        const Clock::time_point now = Clock::now();
        for (auto it = asked.begin(); it != asked.end();) {
            // Uses the same send time and ReplyWait as ExpireQueries below, so both forget a query
            // in the same pass. A query whose target was taken off the list ends here too, as a
            // result without a summary.
            if (now - it->second.At >= rules_.ReplyWait || !targets.count(it->first)) {
                post({it->first, Moment::Now(), std::nullopt, {}, ms(0)});
                it = asked.erase(it);
            } else {
                ++it;
            }
        }
        schedule.ExpireQueries(now);
        while (const auto key = schedule.Due(now)) {
            Asked query{now, std::nullopt};
            try {
                const PollTarget& target = targets.at(*key);
                query.To = ResolveIpv4(target.Host, target.Port);
                socket->SendTo(*query.To, kStatusQuery);
            } catch (const std::exception&) {
                // unknown host or a failed send: a miss when its wait is over
            }
            // Recorded even when the send failed. Sent marks the key as in flight; without it Due
            // could return the same key again and this loop would not end.
            asked[*key] = query;
            schedule.Sent(*key, now);
        }
        const auto reply = socket->ReceiveFrom(std::min(schedule.NextWake(now), now + kSlice));
        if (!reply || reply->bytes.size() < kMinStatusReplyBytes) {
            continue;
        }
        // Replies are matched by sender address, not by key; when two keys resolve to one address,
        // the first in key order takes this reply.
        for (auto it = asked.begin(); it != asked.end(); ++it) {
            if (!it->second.To || !(*it->second.To == reply->from)) {
                continue;
            }
            try {
                PlayerTable players;
                const StatusSummary summary = DecodeStatus(reply->bytes, players);
                const auto at = Clock::now();
                post({it->first, Moment::Now(), summary, ReplyPlayers(players, summary.NumPlayers),
                      std::chrono::duration_cast<ms>(at - it->second.At)});
                schedule.Answered(it->first, at);
                // The erase invalidates it, so the key is used before, and the break below leaves
                // the loop at once.
                asked.erase(it);
            } catch (const std::exception&) {
                // not a status reply: the query still waits for one
            }
            break;
        }
    }
}

}  // namespace tallyhawk
