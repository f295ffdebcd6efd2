// Polls while another sender floods the endpoint's local port: the receive time-out holds,
// the tables stay right and memory does not grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <thread>

#include "net/UdpSocket.h"
#include "support/PollScene.h"
#include "support/Wine.h"

namespace tallyhawk {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;

constexpr double kFloodRate = 60000;  // datagrams per second, above the 50,000 asked for
constexpr auto kFloodTime = std::chrono::seconds(5);
constexpr long long kFloodCount = static_cast<long long>(kFloodRate) * 5;
constexpr int kSilentEvery = 20;  // one tick in this many meets a silent server
constexpr long long kNormalTickMs = 300;
constexpr long long kSilentTickMs = 900;
constexpr long long kRssSlackKiB = 4096;
constexpr long long kHeapSlackBytes = 64 * 1024;

// The least rate that still counts as a flood here: thousands of datagrams for each poll. On two
// cores shared with the other tests and wine, the sanitized sender reaches some 30,000 a second.
// Wine takes every datagram through its server process, which holds one sender to about a
// thousand a second even on an idle machine.
double LeastFloodRate() {
    return RunningUnderWine() ? 300 : 20000;
}

struct FloodResult {
    long long sent = 0;
    double seconds = 0;
    std::string error;  // why the sender stopped early
    double Rate() const { return seconds > 0 ? sent / seconds : 0; }
};

// Sends small datagrams at the given rate until the count or the time runs out, or stop is set.
FloodResult Flood(std::uint16_t port, const std::atomic<bool>& stop) {
    UdpSocket socket;
    socket.Bind("127.0.0.1", 0);
    const Ipv4Address target = ResolveIpv4("127.0.0.1", port);
    const std::string noise = "\\status\\noise";
    FloodResult result;
    const auto start = Clock::now();
    auto elapsed = [&] { return duration<double>(Clock::now() - start).count(); };
    try {
        while (!stop && result.sent < kFloodCount && Clock::now() - start < kFloodTime) {
            if (result.sent > elapsed() * kFloodRate) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            for (int burst = 0; burst < 64; ++burst) {
                socket.SendTo(target, noise);
                ++result.sent;
            }
        }
    } catch (const NetError& e) {
        result.error = e.what();
    }
    result.seconds = elapsed();
    return result;
}

TEST(FloodTest, PollsStayOnTimeAndRightUnderAFloodFromAnotherSender) {
    PollScene scene;
    const TeamGrids teams = ExpectedTeams(scene.sim.Server().Players(), false);
    const std::string players =
        "Players Number:" + std::to_string(scene.sim.Server().Players().size()) + "/" +
        std::to_string(scene.sim.Server().Options().MaxPlayers);
    scene.TimedTick();  // gives the endpoint its local port
    ASSERT_NE(scene.state.Shown().u.LocalPort(), 0);
    ASSERT_EQ(TeamDifference(scene.view, teams), "");
    const auto rssBefore = ResidentKiB();
    const auto heapBefore = LiveHeapBytes();

    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    FloodResult flood;
    const std::uint16_t port = scene.state.Shown().u.LocalPort();
    std::thread sender([&] {
        flood = Flood(port, stop);
        done = true;
    });
    int ticks = 0;
    long long slowestNormal = 0;
    long long slowestSilent = 0;
    while (!done) {
        const bool silent = ticks % kSilentEvery == kSilentEvery - 1;
        scene.sim.Server().SetSilent(silent);
        const long long took = scene.TimedTick();
        ++ticks;
        if (silent) {
            slowestSilent = std::max(slowestSilent, took);
            EXPECT_LT(took, kSilentTickMs) << "silent tick " << ticks;
            continue;
        }
        slowestNormal = std::max(slowestNormal, took);
        EXPECT_LT(took, kNormalTickMs) << "tick " << ticks;
        // No assertion may leave the test while the sender runs: stop at the first wrong tick.
        const std::vector<std::string>& memo = scene.view.memos[Control::Memo1];
        const bool shown = memo.size() == 11u && memo[6] == players;
        EXPECT_TRUE(shown) << "tick " << ticks;
        const std::string difference = TeamDifference(scene.view, teams);
        EXPECT_EQ(difference, "") << "tick " << ticks;
        if (!shown || !difference.empty()) {
            break;
        }
    }
    stop = true;
    sender.join();

    std::cout << "flood: " << flood.sent << " datagrams in " << flood.seconds << " s ("
              << static_cast<long long>(flood.Rate()) << "/s); " << ticks
              << " ticks, slowest normal " << slowestNormal << " ms, slowest silent "
              << slowestSilent << " ms\n";
    EXPECT_EQ(flood.error, "");
    EXPECT_GE(flood.Rate(), LeastFloodRate());
    EXPECT_GE(flood.seconds, 4.9);
    EXPECT_EQ(scene.state.Shown().FailCount, 0);
    EXPECT_TRUE(scene.view.timerEnabled[Control::Timer1]);
    // The address sanitizer keeps freed blocks resident in its quarantine, so there the live
    // heap is what must stay flat.
    if (rssBefore) {
        const long long rssAfter = *ResidentKiB();
        std::cout << "resident: " << *rssBefore << " -> " << rssAfter << " KiB\n";
        if (!heapBefore) {
            EXPECT_LT(rssAfter, *rssBefore + kRssSlackKiB);
        }
    }
    if (heapBefore) {
        const std::size_t heapAfter = *LiveHeapBytes();
        std::cout << "live heap: " << *heapBefore << " -> " << heapAfter << " bytes\n";
        EXPECT_LT(heapAfter, *heapBefore + kHeapSlackBytes);
    }
}

}  // namespace
}  // namespace tallyhawk
