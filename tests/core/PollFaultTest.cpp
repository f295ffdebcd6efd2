// Polls against a simulated server that misbehaves: every fault takes its documented path.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "net/SocketScript.h"
#include "support/FakeNameServer.h"
#include "support/LoopbackPeer.h"
#include "support/PollScene.h"
#include "support/Wine.h"

namespace tallyhawk {
namespace {

using sim::SimPlayer;
using sim::SimServer;

const std::string kConnectionText =
    "Check the internet connection, Ip addresse & port, then try again  ***Tov***";

// The two rosters share no player and differ in size, two against one, so the window shows beyond
// doubt which reply it was filled from.
std::vector<SimPlayer> RosterA() {
    return {{2, "Alpha", 5, 1, 40, 0, "192.0.2.2:2000"},
            {7, "Bravo", 3, 3, 60, 1, "192.0.2.7:2000"}};
}

std::vector<SimPlayer> RosterB() {
    return {{4, "Charlie", 9, 0, 30, 1, "198.51.100.4:2000"}};
}

// The information box after an accepted reply of the simulator with this many players.
void ExpectInfoLines(const std::vector<std::string>& memo, PollScene& scene, int players) {
    // Ends only this helper, not the calling test, but protects the indexes up to 10 below.
    ASSERT_EQ(memo.size(), 11u);
    EXPECT_EQ(memo[0], "Info of server :");
    EXPECT_EQ(memo[1], "");
    EXPECT_EQ(memo[2], "Name : " + scene.sim.Server().Options().HostName);
    EXPECT_EQ(memo[3], "Port: " + std::to_string(scene.sim.Port()));
    EXPECT_EQ(memo[6], "Players Number:" + std::to_string(players) + "/" +
                           std::to_string(scene.sim.Server().Options().MaxPlayers));
    EXPECT_EQ(memo[8], "Auto Balance  Is  On :    Yes");
    EXPECT_EQ(memo[9], "Dedicated Server : Yes");
    EXPECT_EQ(memo[10], "Password  Is On : No ");
}

// A named change to the simulator's behaviour; the silence test uses the same type for the cures
// that undo its faults.
struct ReceiveFault {
    const char* name;
    std::function<void(SimServer&)> apply;
};

TEST(PollFaultTest, SixFailedReceivesInARowPausePolling) {
    const std::vector<ReceiveFault> faults = {
        {"closed port", [](SimServer& s) { s.ClosePort(); }},
        {"datagram over 8192 bytes", [](SimServer& s) { s.SetOversizeStatus(true); }},
    };
    for (const ReceiveFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // The name is a plain char pointer, so it is compared through a string_view; == on two
        // pointers would compare addresses and not text.
        if (fault.name == std::string_view("closed port") && RunningUnderWine()) {
            std::cout << "closed port not tried: wine reports a refused port only through "
                         "SO_ERROR, never to select or recv\n";
            // Leaves out this one fault; the oversized datagram is still tried.
            continue;
        }
        // A scene for each fault, so the count of failures starts from zero and polling is running
        // again.
        PollScene scene;
        scene.sim.Server().SetRoster(RosterA());
        scene.TimedTick();
        // The text after one good poll is the base: failures add lines below it and must not clear
        // it.
        const std::vector<std::string> info = scene.view.memos[Control::Memo1];
        ExpectInfoLines(info, scene, 2);

        fault.apply(scene.sim.Server());
        std::vector<std::string> expected = info;
        // The timer is checked before each failing poll, so a pause that came before the sixth
        // failure would be noticed. Each failure adds its own line, WaitLine(0) to WaitLine(5).
        for (int n = 0; n <= 5; ++n) {
            EXPECT_TRUE(scene.view.timerEnabled[Control::Timer1]) << "before failure " << n;
            EXPECT_LT(scene.TimedTick(), 650) << "a receive error is not a time-out";
            expected.push_back(WaitLine(n));
        }
        // The sixth failure adds two lines, its wait line and this one, so the box ends with 11 +
        // 6 + 1 = 18 lines.
        expected.push_back(kNotOnlineLine);
        EXPECT_EQ(scene.view.memos[Control::Memo1], expected);
        EXPECT_FALSE(scene.view.timerEnabled[Control::Timer1]);
        EXPECT_EQ(scene.view.texts[Control::Button2], "Start");
        EXPECT_EQ(scene.state.Shown().FailCount, 6);
        EXPECT_TRUE(scene.view.messages.empty());
        // The team lists still show the last accepted roster; failed polls do not empty them.
        EXPECT_EQ(TeamDifference(scene.view, ExpectedTeams(RosterA(), false)), "");
    }
}

// No datagram from the server's own address and port within the time-out is silence, not a
// failure: the window keeps what it showed and the count of failures does not move.
TEST(PollFaultTest, SilenceAndRepliesFromAnotherPortChangeNothing) {
    const std::vector<ReceiveFault> faults = {
        {"silent server", [](SimServer& s) { s.SetSilent(true); }},
        {"reply from another port", [](SimServer& s) { s.SetReplyFromOtherPort(true); }},
    };
    // Matched to the faults by position: cures[i] takes back faults[i].
    const std::vector<ReceiveFault> cures = {
        {"speaks again", [](SimServer& s) { s.SetSilent(false); }},
        {"own port again", [](SimServer& s) { s.SetReplyFromOtherPort(false); }},
    };
    for (std::size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(faults[i].name);
        PollScene scene;
        scene.sim.Server().SetRoster(RosterA());
        scene.TimedTick();
        const std::vector<std::string> info = scene.view.memos[Control::Memo1];
        ExpectInfoLines(info, scene, 2);

        faults[i].apply(scene.sim.Server());
        scene.sim.Server().SetRoster(RosterB());  // what an accepted reply would show now
        // Four is close to the limit on purpose. If the two silent polls were counted, they would
        // reach six and pause polling; if silence reset the count, it would drop to zero. Staying
        // at 4 rules out both.
        scene.state.Shown().FailCount = 4;
        for (int tick = 0; tick < 2; ++tick) {
            const long long took = scene.TimedTick();
            // The poll must wait out its whole time-out, also when a datagram from the wrong port
            // arrives early. The 650 ms here is the same bound that the other tests use to show
            // that no time-out was waited for.
            EXPECT_GE(took, 650);
            EXPECT_LT(took, 900);
        }
        EXPECT_EQ(scene.view.memos[Control::Memo1], info);
        EXPECT_EQ(scene.state.Shown().FailCount, 4);
        EXPECT_TRUE(scene.view.timerEnabled[Control::Timer1]);
        EXPECT_EQ(scene.view.texts[Control::Button2], "Pause");
        EXPECT_EQ(TeamDifference(scene.view, ExpectedTeams(RosterA(), false)), "");

        // Polling was never paused, so the next poll alone is enough: the box shows the one player
        // of RosterB, and the accepted reply clears the count of 4.
        cures[i].apply(scene.sim.Server());
        scene.TimedTick();
        ExpectInfoLines(scene.view.memos[Control::Memo1], scene, 1);
        EXPECT_EQ(scene.state.Shown().FailCount, 0);
        EXPECT_EQ(TeamDifference(scene.view, ExpectedTeams(RosterB(), false)), "");
    }
}

TEST(PollFaultTest, UnresolvableHostPausesAndShowsTheConnectionMessage) {
    // The test's own name server: a test asks nothing of the network.
    const FakeNameServer names(std::chrono::milliseconds(0), FakeNameServer::Reply::NoSuchName);
    PollScene scene;
    // Names under .invalid are reserved and never exist, so the answer is the same wherever the
    // test runs.
    scene.view.texts[Control::Edit1] = "nosuch.invalid";
    scene.TimedTick();
    // One poll asks once; a failed lookup is not repeated within it.
    EXPECT_EQ(names.Asked(), 1);
    EXPECT_EQ(scene.view.messages,
              std::vector<std::string>{kConnectionText + " (no such host name)"});
    EXPECT_FALSE(scene.view.timerEnabled[Control::Timer1]);
    EXPECT_EQ(scene.view.texts[Control::Button2], "Start");
    // Pausing switches the timer off but leaves its period as it is.
    EXPECT_EQ(scene.view.timerPeriod[Control::Timer1], 3000);
    EXPECT_TRUE(scene.view.memos[Control::Memo1].empty()) << "nothing came, so no wait line";
    EXPECT_EQ(scene.state.Shown().FailCount, 0);
    // Without an address there is nowhere to send to, so the simulator must not have been asked.
    EXPECT_EQ(scene.sim.Server().StatusQueries(), 0u);
}

// A refusal that the send itself reports (Winsock may) is the closed port it is: a counted
// failure of the receive, as when the refusal follows the datagram; any other failed send
// pauses polling with the connection message.
TEST(PollFaultTest, RefusalReportedBySendCountsLikeAClosedPort) {
    PollScene scene;
    scene.TimedTick();
    const std::vector<std::string> info = scene.view.memos[Control::Memo1];
    // Taken after the good poll, so that the last check can show that neither failing send reached
    // the simulator.
    const std::size_t queries = scene.sim.Server().StatusQueries();

    // Applies to one send only, so each of the two failures below has to be set up just before its
    // poll.
    net::FailNextSend(SocketCodes::Refused());
    EXPECT_LT(scene.TimedTick(), 650);
    std::vector<std::string> expected = info;
    expected.push_back(WaitLine(0));
    EXPECT_EQ(scene.view.memos[Control::Memo1], expected);
    EXPECT_EQ(scene.state.Shown().FailCount, 1);
    EXPECT_TRUE(scene.view.timerEnabled[Control::Timer1]);
    EXPECT_TRUE(scene.view.messages.empty());

    // A dead network is no sign that the server is gone, so it takes the other path: one message,
    // this time without a reason in brackets, and an immediate pause instead of six tries.
    net::FailNextSend(SocketCodes::NetworkDown());
    scene.TimedTick();
    EXPECT_EQ(scene.view.messages, std::vector<std::string>{kConnectionText});
    EXPECT_FALSE(scene.view.timerEnabled[Control::Timer1]);
    EXPECT_EQ(scene.sim.Server().StatusQueries(), queries) << "neither send went out";
}

// The reply is cut at every length: the item that the last read needs starts after the
// backslash number 62 + 10 * players, so every cut before it fails to decode and every cut
// from there on decodes; cuts of 10 bytes or fewer count as no reply at all.
TEST(PollFaultTest, EveryCutOfARealReplyTakesItsPath) {
    PollScene scene;
    const std::string whole = scene.sim.Server().StatusReply();
    const std::size_t players = scene.sim.Server().Players().size();
    ASSERT_GT(players, 0u);
    // Fixes the reply to the captured bytes, so that every cut is a prefix of one known text and
    // the expected info stays valid throughout.
    scene.sim.Server().SetStatusOverride(whole);
    scene.TimedTick();
    const std::vector<std::string> info = scene.view.memos[Control::Memo1];
    ExpectInfoLines(info, scene, static_cast<int>(players));
    const TeamGrids teams = ExpectedTeams(scene.sim.Server().Players(), false);
    EXPECT_EQ(TeamDifference(scene.view, teams), "");

    std::size_t lastItemStart = 0;
    std::size_t backslashes = 0;
    // Stops at the backslash that is counted last and keeps the position after it. With two
    // players that is backslash 62 + 20 = 82.
    for (std::size_t i = 0; i < whole.size() && backslashes < 62 + 10 * players; ++i) {
        backslashes += whole[i] == '\\' ? 1 : 0;
        lastItemStart = i + 1;
    }
    // A reply with fewer backslashes would leave the position at its end and make the limit used
    // below meaningless.
    ASSERT_EQ(backslashes, 62 + 10 * players);

    const std::vector<std::string> untouched = {"untouched"};
    std::size_t decoded = 0;
    // Both ends are included, the empty reply and the whole one, which makes size + 1 polls.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        scene.sim.Server().SetStatusOverride(whole.substr(0, length));
        scene.view.memos[Control::Memo1] = untouched;
        // Starting from 3 tells the three outcomes apart: no reply leaves 3, a reply that fails to
        // decode gives 1, and a decoded one gives 0.
        scene.state.Shown().FailCount = 3;
        const long long took = scene.TimedTick();
        ASSERT_LT(took, 650) << "the reply did not arrive";
        const std::vector<std::string>& memo = scene.view.memos[Control::Memo1];
        if (length <= 10) {
            EXPECT_EQ(memo, untouched);
            EXPECT_EQ(scene.state.Shown().FailCount, 3);
        } else if (length < lastItemStart) {
            // The count goes from 3 to 1, not to 4: the arrival of a reply ends the earlier row of
            // failures, and the failed decoding starts a new one. That is why hundreds of bad cuts
            // in a row never pause polling.
            EXPECT_EQ(memo, std::vector<std::string>{WaitLine(0)});
            EXPECT_EQ(scene.state.Shown().FailCount, 1);
        } else {
            // At exactly lastItemStart the last item is empty but present, which is enough to
            // decode. The box is the same for all these cuts, as none of its lines comes from that
            // item.
            EXPECT_EQ(memo, info);
            EXPECT_EQ(scene.state.Shown().FailCount, 0);
            ++decoded;
        }
        EXPECT_TRUE(scene.view.timerEnabled[Control::Timer1]);
    }
    // Lengths from lastItemStart up to and including the whole size: a reply of 500 bytes with its
    // last item at 480 would give 21.
    EXPECT_EQ(decoded, whole.size() + 1 - lastItemStart);
    EXPECT_EQ(TeamDifference(scene.view, teams), "") << "the whole reply came last";
    EXPECT_TRUE(scene.view.messages.empty());
}

}  // namespace
}  // namespace tallyhawk
