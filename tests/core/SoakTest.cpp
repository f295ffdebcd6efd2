// A long run of polls while logged in, against a server whose players keep coming and going:
// no leak, flat memory, and tables that still match the server at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "console/ConsoleActions.h"
#include "program/Handlers.h"
#include "support/PollScene.h"

namespace tallyhawk {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTicks = 1000;
constexpr int kWarmUpTicks = 100;
constexpr int kChurnEvery = 3;
constexpr long long kRssSlackKiB = 4096;
constexpr long long kHeapSlackBytes = 64 * 1024;
const std::string kPassword = "soak-secret";

sim::SimOptions SoakOptions() {
    sim::SimOptions options;
    options.Password = kPassword;
    options.Players = 10;
    options.Seed = 2024;
    return options;
}

// Each tick's address refresh ends at the empty datagram after the listing instead of waiting
// out the receive time-out, which keeps a thousand ticks within a minute. The simulator's own
// records of the commands are dropped, so that only the program's memory can grow.
void ChurnAndAnswerFingerAtOnce(sim::SimServer& server) {
    server.ChurnStep();
    server.ClearRecords();
    server.SetConsoleReplyFor("sv finger", FingerDatagramsEndedAtOnce(server.Players()));
}

TEST(SoakTest, ThousandLoggedInTicksAgainstAChurningServer) {
    PollScene scene(SoakOptions());
    sim::SimServer& server = scene.sim.Server();
    server.SetConsoleReplyFor("sv finger", FingerDatagramsEndedAtOnce(server.Players()));
    scene.TimedTick();  // aims the endpoint at the server
    scene.view.texts[Control::Edit6] = kPassword;
    Login(scene.state, scene.view);
    ASSERT_TRUE(scene.state.Shown().LoggedIn);

    std::optional<long long> rssAfterWarmUp;
    std::optional<std::size_t> heapAfterWarmUp;
    long long slowest = 0;
    int changedRosters = 0;
    const auto start = Clock::now();
    for (int tick = 1; tick <= kTicks; ++tick) {
        if (tick % kChurnEvery == 0) {
            ChurnAndAnswerFingerAtOnce(server);
            ++changedRosters;
        }
        slowest = std::max(slowest, scene.TimedTick());
        const std::vector<std::string>& memo = scene.view.memos[Control::Memo1];
        ASSERT_EQ(memo.size(), 11u) << "tick " << tick << ": " << (memo.empty() ? "" : memo.back());
        ASSERT_EQ(TeamDifference(scene.view, ExpectedTeams(server.Players(), true)), "")
            << "tick " << tick;
        if (tick == kWarmUpTicks) {
            rssAfterWarmUp = ResidentKiB();
            heapAfterWarmUp = LiveHeapBytes();
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "soak: " << kTicks << " ticks, " << changedRosters << " roster changes in "
              << seconds << " s, slowest tick " << slowest << " ms\n";

    // The last tick takes the server's own listing and waits out the time-out after it.
    server.ChurnStep();
    server.ClearConsoleReplies();
    const long long last = scene.TimedTick();
    EXPECT_GE(last, 650);
    EXPECT_EQ(scene.view.memos[Control::Memo1].size(), 11u);
    EXPECT_EQ(TeamDifference(scene.view, ExpectedTeams(server.Players(), true)), "");
    EXPECT_EQ(scene.state.Shown().FailCount, 0);
    EXPECT_TRUE(scene.state.Shown().LoggedIn);

    // The address sanitizer keeps freed blocks resident in its quarantine, so there the live
    // heap is what must stay flat.
    if (rssAfterWarmUp) {
        const long long rss = *ResidentKiB();
        std::cout << "resident after warm-up " << *rssAfterWarmUp << ", at the end " << rss
                  << " KiB\n";
        if (!heapAfterWarmUp) {
            EXPECT_LT(rss, *rssAfterWarmUp + kRssSlackKiB);
        }
    }
    if (heapAfterWarmUp) {
        const std::size_t heap = *LiveHeapBytes();
        std::cout << "live heap after warm-up " << *heapAfterWarmUp << ", at the end " << heap
                  << " bytes\n";
        EXPECT_LT(heap, *heapAfterWarmUp + kHeapSlackBytes);
    }
    EXPECT_FALSE(LeaksFoundNow());
}

}  // namespace
}  // namespace tallyhawk
