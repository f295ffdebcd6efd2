// Background polls against simulators on 127.0.0.1: replies decoded per server, a closed port
// and replies from another port counted as misses, nothing sent once stopped.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "schedule/BackgroundPoller.h"
#include "support/SimFixture.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

ScheduleRules Quick() {
    ScheduleRules rules;
    rules.Period = 300ms;
    rules.ReplyWait = 250ms;
    rules.Backoff = {};  // a silent server keeps its period, so a short test sees its misses
    return rules;
}

sim::SimOptions Named(const std::string& name, int players) {
    sim::SimOptions options;
    options.HostName = name;
    options.Players = players;
    return options;
}

// Gathers what the poller hands over every 20 ms until length has passed, grouped by server key in
// the order taken. A server with no result at all gets no entry, and the tests' at() then throws.
std::map<std::string, std::vector<BackgroundResult>> Collect(BackgroundPoller& poller,
                                                             std::chrono::milliseconds length) {
    std::map<std::string, std::vector<BackgroundResult>> byKey;
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        for (BackgroundResult& r : poller.TakeResults()) {
            byKey[r.Key].push_back(std::move(r));
        }
    }
    return byKey;
}

TEST(BackgroundPoller, EachServerIsAskedAndDecodedOnItsOwnAndAFailingOneMisses) {
    SimFixture alpha(Named("Alpha", 3));
    SimFixture beta(Named("Beta", 5));
    SimFixture closed(Named("Closed", 1));
    SimFixture otherPort(Named("Other port", 2));
    // Two different ways to fail: nothing listens on the closed port, while the other server does
    // reply, but from a port that was not asked. Both must end as misses.
    closed.Server().ClosePort();
    otherPort.Server().SetReplyFromOtherPort(true);
    const auto target = [](const SimFixture& f) { return PollTarget{"127.0.0.1", f.Port()}; };

    BackgroundPoller poller(Quick());
    poller.SetTargets({target(alpha), target(beta), target(closed), target(otherPort)});
    // 1600 ms holds about five periods of 300 ms. The checks ask for three answers or two misses,
    // which leaves slack for a slow machine.
    const auto results = Collect(poller, 1600ms);
    // An empty list of targets stops the poller, which Running() confirms.
    poller.SetTargets({});
    EXPECT_FALSE(poller.Running());

    const struct {
        // A reference, so that the table names the running simulators and copies none.
        const SimFixture& server;
        const char* name;
        int players;
    } answering[] = {{alpha, "Alpha", 3}, {beta, "Beta", 5}};
    for (const auto& a : answering) {
        SCOPED_TRACE(a.name);
        const auto& got = results.at(target(a.server).Key());
        ASSERT_GE(got.size(), 3u);
        for (const BackgroundResult& r : got) {
            ASSERT_TRUE(r.Summary);
            EXPECT_EQ(r.Summary->HostName, a.name);
            EXPECT_EQ(r.Players.size(), static_cast<std::size_t>(a.players));
            // Bounded by the reply wait from Quick(), since a later reply would not have been
            // accepted.
            EXPECT_LT(r.RoundTrip, 250ms);
        }
    }
    for (const SimFixture* silent : {&closed, &otherPort}) {
        const auto& got = results.at(target(*silent).Key());
        ASSERT_GE(got.size(), 2u);
        for (const BackgroundResult& r : got) {
            EXPECT_FALSE(r.Summary) << r.Key;
        }
    }

    // Stopped: no query reaches the servers any more.
    const std::size_t asked = alpha.Server().StatusQueries();
    // More than two periods, so a poller that was still running would have asked Alpha again by
    // the end of it.
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(alpha.Server().StatusQueries(), asked);
}

}  // namespace
}  // namespace tallyhawk
