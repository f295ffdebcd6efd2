// A status reply that gives a row to another player empties the row's address cell, so that no
// copy or ban taken from it before the next listing hits whoever held the row before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/Handlers.h"
#include "status/PollCycle.h"
#include "support/PollScene.h"

namespace tallyhawk {
namespace {

using sim::SimPlayer;

const SimPlayer kAlpha{2, "Alpha", 5, 1, 40, 0, "192.0.2.2:2000"};
const SimPlayer kBravo{7, "Bravo", 3, 3, 60, 1, "192.0.2.7:2000"};

TEST(AddressCellTest, RowsThatChangePlayerLoseTheirAddressUntilTheNextListing) {
    struct Case {
        const char* name;
        std::vector<SimPlayer> after;
        std::string igiAddress;
        std::string conspiracyAddress;
    };
    const std::vector<Case> cases = {
        {"nobody moved", {kAlpha, kBravo}, "ip of Alpha", "ip of Bravo"},
        {"another name on the same number",
         {kAlpha, {7, "Delta", 0, 0, 50, 1, "198.51.100.1:1"}},
         "ip of Alpha",
         ""},
        {"another number under the same name",
         {kAlpha, {8, "Bravo", 0, 0, 50, 1, "198.51.100.1:1"}},
         "ip of Alpha",
         ""},
        {"the row's player left", {kBravo}, "", "ip of Bravo"},
        {"scores changed only",
         {{2, "Alpha", 9, 9, 10, 0, "192.0.2.2:2000"}, kBravo},
         "ip of Alpha",
         "ip of Bravo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollScene scene;
        scene.sim.Server().SetRoster({kAlpha, kBravo});
        scene.TimedTick();
        ASSERT_EQ(scene.view.Cell(Control::t, 1, 1), "Alpha");
        ASSERT_EQ(scene.view.Cell(Control::t2, 1, 1), "Bravo");
        // As an address listing of an earlier poll left them.
        scene.view.SetCell(Control::t, kIpColumn, 1, "ip of Alpha");
        scene.view.SetCell(Control::t2, kIpColumn, 1, "ip of Bravo");

        scene.sim.Server().SetRoster(c.after);
        scene.TimedTick();
        EXPECT_EQ(scene.view.Cell(Control::t, kIpColumn, 1), c.igiAddress);
        EXPECT_EQ(scene.view.Cell(Control::t2, kIpColumn, 1), c.conspiracyAddress);
    }
}

}  // namespace
}  // namespace tallyhawk
