// A player action against the simulator: sent once confirmed, exactly as filled, to the player
// the admin picked; nothing goes out when the admin cancels or the player is no longer there.
#include "actions/PlayerActionFlow.h"
#include "program/Handlers.h"
#include "program/PlayerAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ConsoleActions.h"
#include "support/PollScene.h"
#include "support/SplitAt.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using sim::SimPlayer;

const std::string kPassword = "letmein";
const SimPlayer kRusty{7, "Rusty", 5, 1, 40, 0, "192.0.2.14:2000"};
const SimPlayer kDelta{7, "Delta", 0, 0, 50, 1, "198.51.100.3:2000"};
const ActionTarget kPicked{"7", "Rusty", "192.0.2.14"};

sim::SimOptions WithConsole() {
    sim::SimOptions options;
    options.Password = kPassword;
    return options;
}

// Logged in and polled once with this roster.
void Prepare(PollScene& scene, const std::vector<SimPlayer>& roster) {
    scene.sim.Server().SetRoster(roster);
    scene.TimedTick();  // aims the endpoint at the simulator
    scene.view.texts[Control::Edit6] = kPassword;
    Login(scene.state, scene.view);
    ASSERT_TRUE(scene.state.Session.LoggedIn);
    scene.TimedTick();
    scene.sim.Server().ClearRecords();
}

// The players log's lines of the event `action`, split into their columns.
std::vector<std::vector<std::string>> ActionLines(PollScene& scene) {
    std::vector<std::vector<std::string>> lines;
    const fs::path file = scene.dir / "players.log";
    if (!fs::exists(file)) {
        return lines;
    }
    for (std::string line : SplitAt(ReadRawBytes(file), '\n')) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // Windows ends its lines in CR LF
        }
        const std::vector<std::string> fields = SplitAt(line, '\t');
        if (fields.size() > 3 && fields[3] == "action") {
            lines.push_back(fields);
        }
    }
    return lines;
}

std::vector<std::string> CommandsReceived(PollScene& scene) {
    std::vector<std::string> commands;
    for (const auto& record : scene.sim.Server().ConsoleRecords()) {
        if (record.What == sim::ConsoleRecord::Kind::Command && record.Text != "sv finger") {
            commands.push_back(record.Text);
        }
    }
    return commands;
}

TEST(PlayerActionFlowTest, SendsOnlyWhatTheAdminConfirmedToThePlayerPicked) {
    struct Case {
        const char* name;
        std::string templ;
        std::optional<ActionInputs> answer;
        std::vector<SimPlayer> rosterAtSending;
        bool answerYes;
        std::vector<std::string> received;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"confirmed", "sv kick {number}", ActionInputs{}, {kRusty}, true, {"sv kick 7"}, {}},
        {"cancelled", "sv kick {number}", std::nullopt, {kRusty}, true, {}, {}},
        {"another player took the number",
         "sv kick {number}",
         ActionInputs{},
         {kDelta},
         true,
         {},
         {"Rusty left 0:00:00 ago. Number 7 is now held by Delta. Nothing was sent."}},
        {"by address after he left, confirmed",
         "say ban {ip} {minutes}",
         ActionInputs{"", 30},
         {},
         true,
         {"say ban 192.0.2.14 30"},
         {}},
        {"by address after he left, declined", "say ban {ip}", ActionInputs{}, {}, false, {}, {}},
        {"a reason that would break the command",
         "say {reason}",
         ActionInputs{"a\"b", {}},
         {kRusty},
         true,
         {},
         {"The reason holds a double quote, which would break the command. Nothing was sent."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollScene scene(WithConsole());
        Prepare(scene, {kRusty});
        scene.sim.Server().SetRoster(c.rosterAtSending);
        scene.TimedTick();  // the latest reply decides
        scene.sim.Server().ClearRecords();
        scene.view.confirmWith = c.answer;
        scene.view.answerYes = c.answerYes;

        RunPlayerAction(scene.state, scene.view, {"&Kick", c.templ, kPicked});
        ASSERT_EQ(scene.view.prompts.size(), 1u);
        EXPECT_EQ(scene.view.prompts[0].Target.Name, "Rusty");
        EXPECT_EQ(CommandsReceived(scene), c.received);
        EXPECT_EQ(scene.view.messages, c.shown);
        EXPECT_EQ(ActionLines(scene).size(), c.received.size()) << "what was sent, no more";
    }
}

TEST(PlayerActionFlowTest, TheSimulatorsKickTakesThePlayerOut) {
    PollScene scene(WithConsole());
    Prepare(scene, {kRusty, {3, "Angel", 0, 0, 20, 1, "192.0.2.3:2000"}});
    scene.view.confirmWith = ActionInputs{};
    RunPlayerAction(scene.state, scene.view, {"&Kick", "sv kick {number}", kPicked});
    EXPECT_EQ(CommandsReceived(scene), std::vector<std::string>{"sv kick 7"});
    const auto& console = scene.view.memos[Control::Memo2];
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.back(), "Kicked #7 Rusty");
    const auto players = scene.sim.Server().Players();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].Name, "Angel");

    const auto logged = ActionLines(scene);
    ASSERT_EQ(logged.size(), 1u);
    const std::vector<std::string> expected = {logged[0][0],
                                               scene.sim.Server().Options().HostName,
                                               "127.0.0.1:" + std::to_string(scene.sim.Port()),
                                               "action",
                                               "7",
                                               "Rusty",
                                               "IGI",
                                               "192.0.2.14",
                                               "",
                                               "",
                                               "",
                                               "sv kick 7"};
    EXPECT_EQ(logged[0], expected);
}

}  // namespace
}  // namespace tallyhawk
