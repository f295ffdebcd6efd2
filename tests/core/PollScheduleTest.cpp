// The background schedule on a clock of its own: servers that answer, servers that stay silent,
// and the selected server's polls beside them, for simulated minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "schedule/PollSchedule.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = PollSchedule::Clock;
using ms = std::chrono::milliseconds;

// One background send: its time since the start of the run, and the server it went to.
struct Send {
    ms At;
    std::string Key;
};

// Runs the schedule from t = 0 for `length`: answering servers reply after `rtt`, silent ones
// never; the selected server polls every 3 s from t = 5 ms. Returns every background send.
std::vector<Send> Simulate(PollSchedule& schedule, const std::vector<std::string>& keys,
                           const std::set<std::string>& silent, ms length, ms rtt = 1ms,
                           std::size_t* mostInFlight = nullptr) {
    // The clock is plain data: nothing sleeps, so 600 simulated seconds pass as fast as the loop
    // runs. Each round hands over arrived replies, expires overdue queries, sends what is due,
    // then jumps to the next moment of interest.
    const Clock::time_point t0{};
    schedule.SetServers(keys, t0);
    schedule.NoteSelectedPoll(t0 + 5ms, 3000ms);
    // Keyed by arrival time, so begin() is the earliest reply; a multimap because two replies may
    // arrive in the same millisecond.
    std::multimap<Clock::time_point, std::string> replies;
    std::vector<Send> sends;
    Clock::time_point now = t0;
    while (now < t0 + length) {
        while (!replies.empty() && replies.begin()->first <= now) {
            // A reply is reported at its own arrival time, and before ExpireQueries, so one that
            // came in time is not first counted as unanswered.
            schedule.Answered(replies.begin()->second, replies.begin()->first);
            replies.erase(replies.begin());
        }
        schedule.ExpireQueries(now);
        while (const auto key = schedule.Due(now)) {
            // Sent must follow each Due within the loop: it tells the schedule that this key is
            // taken before the next one is asked for.
            schedule.Sent(*key, now);
            sends.push_back({std::chrono::duration_cast<ms>(now - t0), *key});
            if (!silent.count(*key)) {
                replies.emplace(now + rtt, *key);
            }
        }
        if (mostInFlight) {
            *mostInFlight = std::max(*mostInFlight, schedule.InFlight());
        }
        Clock::time_point next = schedule.NextWake(now + 1ms);
        if (!replies.empty()) {
            next = std::min(next, replies.begin()->first);
        }
        // At least 1 ms forward, whatever NextWake or a pending reply says; without it the loop
        // could stand still.
        now = std::max(next, now + 1ms);
    }
    return sends;
}

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
        keys.push_back("127.0.0.1:" + std::to_string(26001 + i));
    }
    return keys;
}

TEST(PollSchedule, ThirtyServersEachPeriodSpreadAndClearOfTheSelectedPolls) {
    PollSchedule schedule;
    const std::vector<Send> sends = Simulate(schedule, Keys(30), {}, 600s);
    std::map<std::string, std::vector<ms>> byServer;
    for (std::size_t i = 0; i < sends.size(); ++i) {
        byServer[sends[i].Key].push_back(sends[i].At);
        if (i > 0) {
            EXPECT_GE(sends[i].At - sends[i - 1].At, 50ms) << "send " << i;
        }
        // Distance from the last selected poll, which fall at 5, 3005, 6005 ms. A send at 3060 ms
        // has phase 55 and passes; one at 2990 ms has 2985, only 15 ms before the next poll, and
        // fails.
        const ms phase = ms((sends[i].At - 5ms).count() % 3000);
        EXPECT_TRUE(phase >= 50ms && phase <= 2950ms) << "at " << sends[i].At.count() << " ms";
    }
    ASSERT_EQ(byServer.size(), 30u);
    for (const auto& [key, times] : byServer) {
        EXPECT_EQ(times.size(), 40u) << key;  // 600 s at 15 s
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_NEAR(static_cast<double>((times[i] - times[i - 1]).count()), 15000.0, 100.0)
                << key;
        }
    }
    // Spread: in any 15 s window each server is asked once, half a second apart on average.
    std::vector<ms> first(30);
    for (int i = 0; i < 30; ++i) {
        first[static_cast<std::size_t>(i)] = byServer[Keys(30)[static_cast<std::size_t>(i)]][0];
    }
    std::sort(first.begin(), first.end());
    EXPECT_LT(first.back() - first.front(), 15000ms);
    for (std::size_t i = 1; i < first.size(); ++i) {
        // 15000 ms over 30 servers is 500 ms each; the bound leaves 100 ms for uneven steps.
        EXPECT_GE(first[i] - first[i - 1], 400ms);
    }
}

TEST(PollSchedule, ASilentServerIsAskedAtThirtySixtyThenEveryFiveMinutesUntilItAnswers) {
    PollSchedule schedule;
    const std::vector<Send> sends =
        Simulate(schedule, {"127.0.0.1:26001"}, {"127.0.0.1:26001"}, 1000s);
    std::vector<long long> at;
    for (const Send& s : sends) {
        at.push_back(s.At.count());
    }
    // Counted from the first send, the gaps put later ones near 30, 90, 390, 690 and 990 s, so
    // 1000 s is enough. The assertion guards the indexes up to at[4].
    ASSERT_GE(at.size(), 5u);
    EXPECT_NEAR(static_cast<double>(at[1] - at[0]), 30000.0, 100.0);
    EXPECT_NEAR(static_cast<double>(at[2] - at[1]), 60000.0, 100.0);
    EXPECT_NEAR(static_cast<double>(at[3] - at[2]), 300000.0, 100.0);
    EXPECT_NEAR(static_cast<double>(at[4] - at[3]), 300000.0, 100.0);
    EXPECT_TRUE(schedule.Silent("127.0.0.1:26001"));

    // Its first reply puts it back on its period.
    const Clock::time_point back = Clock::time_point{} + ms(at.back()) + 1ms;
    schedule.Answered("127.0.0.1:26001", back);
    EXPECT_FALSE(schedule.Silent("127.0.0.1:26001"));
    EXPECT_FALSE(schedule.Due(back + 14900ms));
    EXPECT_TRUE(schedule.Due(back + 15100ms));
}

TEST(PollSchedule, NoMoreThanTwentyQueriesInFlight) {
    ScheduleRules rules;
    rules.Period = 5000ms;
    rules.ReplyWait = 4000ms;
    PollSchedule schedule(rules);
    std::size_t most = 0;
    // Each server wants 3.5 s of every 5 s in flight, so 30 servers need 21 places on average, one
    // more than the limit. Replies still beat the 4 s wait, so places are freed by answers and not
    // by expiry.
    const std::vector<Send> sends = Simulate(schedule, Keys(30), {}, 60s, 3500ms, &most);
    EXPECT_EQ(most, 20u);
    EXPECT_GT(sends.size(), 200u);  // the others wait their turn, they are not dropped
}

TEST(PollSchedule, AChangedListKeepsTheTimingOfTheServersItKeeps) {
    PollSchedule schedule;
    const Clock::time_point t0{};
    schedule.SetServers({"a:1", "b:2"}, t0);
    ASSERT_EQ(schedule.Due(t0), "a:1");
    schedule.Sent("a:1", t0);
    schedule.Answered("a:1", t0 + 1ms);
    schedule.SetServers({"a:1", "c:3"}, t0 + 1s);  // b removed, c added: c is due at once
    EXPECT_EQ(schedule.Due(t0 + 1s), "c:3");
    schedule.Sent("c:3", t0 + 1s);
    // At 14 s neither is due: a:1 was sent at 0 s and c:3 at 1 s, so they come round at 15 s and
    // 16 s. Had the new list restarted a:1, the next check would fail.
    EXPECT_FALSE(schedule.Due(t0 + 14s));
    EXPECT_EQ(schedule.Due(t0 + 15s), "a:1");
}

TEST(PollSchedule, ThePeriodSettingIsKeptWithinFiveSecondsAndFiveMinutes) {
    const struct {
        int seconds;
        ms period;
    } cases[] = {{0, 5s}, {5, 5s}, {15, 15s}, {300, 300s}, {301, 300s}, {-3, 5s}};
    // Both limits are tried at their exact values and outside them: 300 stays 300 s, 301 is cut to
    // it, and zero and negative settings give 5 s.
    for (const auto& c : cases) {
        EXPECT_EQ(ClampedPeriod(c.seconds), c.period) << c.seconds;
    }
}

}  // namespace
}  // namespace tallyhawk
