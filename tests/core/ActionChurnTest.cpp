// Kicks by number against a simulator whose players change every second, as the admin picks
// them from the last poll: each kick that goes out takes the player the admin confirmed, or
// nothing goes out. The simulator's own log says whom each kick took.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/ListingAddress.h"
#include "program/Handlers.h"
#include "program/PlayerAction.h"
#include "support/PollScene.h"
#include "support/TempDir.h"
#include "tools/sim/SimLog.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

constexpr int kTrials = 50;
constexpr int kTrialsPerPoll = 3;  // picked from one poll, as an admin would within its 3 s

// A kick as the simulator's log tells it, in order: the number, whom it took ("" for nobody),
// and whether that number changed hands after the last status reply before it.
struct LoggedKick {
    int Number;
    std::string Name;
    bool ChangedSinceStatus;
};

std::vector<LoggedKick> KicksLogged(const std::filesystem::path& log) {
    std::vector<LoggedKick> kicks;
    std::set<int> changed;
    std::ifstream in(log, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::size_t stamp = line.find("Z ");  // "2027-01-03 11:52:47.123Z "
        const std::string text = stamp == std::string::npos ? line : line.substr(stamp + 2);
        const std::string what = text.substr(0, text.find(' '));
        const std::string rest = text.substr(std::min(text.size(), what.size() + 1));
        if (what == "send" && text.find("\\gamename\\") != std::string::npos) {
            changed.clear();
        } else if (what == "join" || what == "leave") {
            changed.insert(std::stoi(rest));
        } else if (what == "Kicked" || (what == "No" && rest.starts_with("player #"))) {
            const std::size_t hash = text.find('#');
            const int number = std::stoi(text.substr(hash + 1));
            const std::size_t blank = text.find(' ', hash);
            kicks.push_back(
                {number, what == "Kicked" ? text.substr(blank + 1) : "", changed.contains(number)});
        }
    }
    return kicks;
}

TEST(ActionChurnTest, AKickAtChurnOneSecondHitsTheConfirmedPlayerOrNothingIsSent) {
    TempDir logs;
    sim::SimOptions options;
    options.Password = "letmein";
    options.ChurnSeconds = 1;
    options.Players = 8;
    options.Seed = 20270103;
    options.LogFile = (logs / "sim.log").string();
    PollScene scene(options);
    // The listing ends at once, so a poll takes a round trip, not the 700 ms of silence.
    scene.sim.Server().SetConsoleReplyFor("sv finger", {std::string()});
    scene.TimedTick();
    scene.view.texts[Control::Edit6] = options.Password;
    Login(scene.state, scene.view);
    ASSERT_TRUE(scene.state.Shown().LoggedIn);
    scene.view.confirmWith = ActionInputs{};

    std::mt19937 pick(7);
    std::vector<ActionTarget> sent;
    std::vector<std::chrono::steady_clock::time_point> asked;
    int refused = 0;
    for (int trial = 0; trial < kTrials;) {
        scene.TimedTick();
        std::vector<PlayerSlot> roster = scene.state.Actions.Roster;
        std::shuffle(roster.begin(), roster.end(), pick);
        for (int k = 0;
             k < kTrialsPerPoll && k < static_cast<int>(roster.size()) && trial < kTrials;
             ++k, ++trial) {
            const PlayerSlot& slot = roster[static_cast<std::size_t>(k)];
            const ActionTarget target{
                slot.Id, slot.Name,
                ListingIpv4(scene.state.Shown().Addresses[std::stoul(slot.Id)])};
            const std::size_t messages = scene.view.messages.size();
            const auto went =
                RunPlayerAction(scene.state, scene.view, {"&Kick", "sv kick {number}", target});
            if (went) {
                sent.push_back(target);
                asked.push_back(*went->Asked);
            } else {
                ++refused;
                ASSERT_EQ(scene.view.messages.size(), messages + 1);
                EXPECT_TRUE(scene.view.messages.back().ends_with("Nothing was sent."))
                    << scene.view.messages.back();
            }
        }
    }
    ASSERT_EQ(static_cast<int>(sent.size()) + refused, kTrials);

    // Every kick that went out took the player confirmed; only a change of hands inside the
    // window between the check and the send could make it otherwise, and then the admin is told.
    const std::vector<LoggedKick> kicks = KicksLogged(logs / "sim.log");
    ASSERT_EQ(kicks.size(), sent.size());
    const auto& console = scene.view.memos[Control::Memo2];
    int inWindow = 0;
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        SCOPED_TRACE("kick " + std::to_string(i) + " of #" + sent[i].Number + " " + sent[i].Name);
        EXPECT_EQ(std::to_string(kicks[i].Number), sent[i].Number);
        if (kicks[i].Name == sim::PrintableBytes(sent[i].Name)) {
            continue;
        }
        ++inWindow;
        EXPECT_TRUE(kicks[i].ChangedSinceStatus) << "took " << kicks[i].Name;
        EXPECT_NE(std::find_if(console.begin(), console.end(),
                               [&](const std::string& line) {
                                   return line.ends_with(", not " + sent[i].Name + ".");
                               }),
                  console.end());
    }

    // The window: from just before the check's status query to the server's receipt of the kick.
    std::vector<std::chrono::microseconds> windows;
    for (const sim::ConsoleRecord& record : scene.sim.Server().ConsoleRecords()) {
        if (record.Text.starts_with("sv kick ")) {
            const auto at = asked.at(windows.size());
            windows.push_back(
                std::chrono::duration_cast<std::chrono::microseconds>(record.At - at));
        }
    }
    ASSERT_EQ(windows.size(), sent.size());
    std::sort(windows.begin(), windows.end());
    if (!windows.empty()) {
        std::cout << "kicks: " << sent.size() << " sent, " << refused << " refused, " << inWindow
                  << " took another player; window median " << windows[windows.size() / 2].count()
                  << " us, longest " << windows.back().count() << " us\n";
        // A round trip on loopback and the check between: far below the 700 ms of one wait.
        EXPECT_LT(windows.back(), 300ms);
    }
}

}  // namespace
}  // namespace tallyhawk
