// The made-up players' addresses: one of his own for each, however many come and go, and the
// addresses the simulator takes from a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tools/sim/SimAddress.h"
#include "tools/sim/SimRoster.h"

namespace tallyhawk {
namespace {

bool SamePlayer(const sim::SimPlayer& a, const sim::SimPlayer& b) {
    return a.Number == b.Number && a.Name == b.Name;
}

// Some 30000 made-up players: drawn at random from 49 million addresses, about nine pairs
// would share one (and none shared by a chance of one in eight thousand); each must have his
// own.
TEST(SimRoster, MadeUpPlayersNeverShareAnAddress) {
    sim::SimRoster roster(2024, 0);
    std::set<std::string> given;
    const auto arrived = [&](const sim::SimPlayer& player) {
        EXPECT_TRUE(given.insert(player.Address).second)
            << player.Address << " given again, to " << player.Name;
    };
    for (int round = 0; round < 1500; ++round) {
        roster.Fill(20);  // twenty new made-up players
        std::for_each(roster.Players().begin(), roster.Players().end(), arrived);
    }
    for (int step = 0; step < 200; ++step) {
        const std::vector<sim::SimPlayer> before = roster.Players();
        roster.ChurnStep(100);
        for (const auto& player : roster.Players()) {
            if (std::none_of(before.begin(), before.end(),
                             [&](const sim::SimPlayer& p) { return SamePlayer(p, player); })) {
                arrived(player);  // a newcomer
            }
        }
    }
    EXPECT_GT(given.size(), 30100u);
}

TEST(SimAddress, TellsAPlayerAddressFromOtherText) {
    for (const char* good : {"127.0.0.1:2302", "0.0.0.0:1", "255.255.255.255:65535"}) {
        EXPECT_TRUE(sim::IsPlayerAddress(good)) << good;
    }
    for (const char* bad : {"", "127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536",
                            "256.0.0.1:1", "1.2.3:4", "1.2.3.4.5:6", "a.b.c.d:1", "1..2.3:4",
                            "-1.0.0.1:1", "127.0.0.1:+5", "127.0.0.1:2302 "}) {
        EXPECT_FALSE(sim::IsPlayerAddress(bad)) << bad;
    }
}

}  // namespace
}  // namespace tallyhawk
