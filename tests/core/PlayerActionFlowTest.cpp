// A player action against the simulator: sent once confirmed, exactly as filled, to the player
// the admin picked; nothing goes out when the admin cancels or the player is no longer there.
#include "actions/PlayerActionFlow.h"
#include "program/Handlers.h"
#include "program/PlayerAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/ConsoleActions.h"
#include "support/PollScene.h"
#include "support/SplitAt.h"
#include "tools/sim/ConsoleFrame.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using sim::SimPlayer;

// Used on both sides, in the simulator's options and in the password box, so that the login in
// Prepare succeeds.
const std::string kPassword = "letmein";
const SimPlayer kRusty{7, "Rusty", 5, 1, 40, 0, "192.0.2.14:2000"};
// Holds Rusty's number 7 under another name and address, so a command sent by number alone would
// hit the wrong player.
const SimPlayer kDelta{7, "Delta", 0, 0, 50, 1, "198.51.100.3:2000"};
const ActionTarget kPicked{"7", "Rusty", "192.0.2.14"};

sim::SimOptions WithConsole() {
    sim::SimOptions options;
    options.Password = kPassword;
    return options;
}

// Logged in and polled once with this roster.
void Prepare(PollScene& scene, const std::vector<SimPlayer>& roster) {
    // The roster goes in before the first tick, and that tick must come before Login, which needs
    // the endpoint.
    scene.sim.Server().SetRoster(roster);
    scene.TimedTick();  // aims the endpoint at the simulator
    scene.view.texts[Control::Edit6] = kPassword;
    Login(scene.state, scene.view);
    // An ASSERT returns from its function without a value, so Prepare has to stay void.
    ASSERT_TRUE(scene.state.Shown().LoggedIn);
    scene.TimedTick();
    // Drops what the login and the polls sent, so that later checks see the action's traffic
    // alone.
    scene.sim.Server().ClearRecords();
}

// The players log's lines of the event `action`, split into their columns.
std::vector<std::vector<std::string>> ActionLines(PollScene& scene) {
    std::vector<std::vector<std::string>> lines;
    const fs::path file = scene.dir / "players.log";
    // No log file means that nothing was logged, which is a valid outcome for the cases that send
    // nothing.
    if (!fs::exists(file)) {
        return lines;
    }
    for (std::string line : SplitAt(ReadRawBytes(file), '\n')) {
        // The piece after the last line break is empty, and back() on an empty string is
        // undefined, hence the first test.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // Windows ends its lines in CR LF
        }
        const std::vector<std::string> fields = SplitAt(line, '\t');
        // The event stands in the fourth column. The size is tested first because shorter lines,
        // such as the empty last one, have no such column.
        if (fields.size() > 3 && fields[3] == "action") {
            lines.push_back(fields);
        }
    }
    return lines;
}

// What reached the simulator's console as commands, in order. "sv finger" is left out, so the
// tests can compare the list with the action's own command alone.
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
    // An empty answer is a cancelled box, while answerYes replies to the further question asked
    // when the player has left. received is what the simulator must get, shown what the admin must
    // be told.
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
        // Changed only after Prepare has polled with Rusty present, so he was there when picked
        // and may be gone by the time of sending.
        scene.sim.Server().SetRoster(c.rosterAtSending);
        scene.TimedTick();  // the latest reply decides
        scene.sim.Server().ClearRecords();
        scene.view.confirmWith = c.answer;
        scene.view.answerYes = c.answerYes;

        RunPlayerAction(scene.state, scene.view, {"&Kick", c.templ, kPicked});
        // The box comes up once in each case, including those that end in a refusal.
        ASSERT_EQ(scene.view.prompts.size(), 1u);
        EXPECT_EQ(scene.view.prompts[0].Target.Name, "Rusty");
        EXPECT_EQ(CommandsReceived(scene), c.received);
        EXPECT_EQ(scene.view.messages, c.shown);
        // One line in the players log for each command received, so a cancelled or refused action
        // leaves no trace there.
        EXPECT_EQ(ActionLines(scene).size(), c.received.size()) << "what was sent, no more";
    }
}

// Between the last poll and the send the number changes hands, or the server cannot say who holds
// it: the server's answer of that moment decides, and nothing goes out.
TEST(PlayerActionFlowTest, ANumberThatChangedHandsSinceTheLastPollIsNeverHit) {
    // Numbers 0 to 6 are filled so that 7 is the one that comes free when Rusty leaves, and the
    // next to join gets it. Their addresses end in 100 to 106, away from Rusty's 14.
    std::vector<SimPlayer> roster;
    for (int number = 0; number < 7; ++number) {
        roster.push_back({number, "P" + std::to_string(number), 0, 0, 30, number % 2,
                          "192.0.2." + std::to_string(100 + number) + ":2000"});
    }
    roster.push_back(kRusty);
    struct Case {
        const char* name;
        // Runs after the last poll of Prepare. Unless it polls again itself, the program's own
        // list still shows Rusty on 7, and only a fresh answer from the server can reveal the
        // change.
        std::function<void(PollScene&)> meanwhile;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"another player takes the number",
         [](PollScene& scene) {
             // He must leave first: the number is free for Delta only then, and the check on
             // Join's result proves that she got it.
             scene.sim.Server().Leave("Rusty");
             EXPECT_EQ(scene.sim.Server().Join("Delta", "198.51.100.3:2000", 1), 7);
         },
         "Rusty is no longer on the server. Number 7 is now held by Delta. Nothing was sent."},
        {"nobody holds it", [](PollScene& scene) { scene.sim.Server().Leave("Rusty"); },
         "Rusty is no longer on the server. Nobody holds number 7 now. Nothing was sent."},
        {"a namesake from another address, listed by the last poll",
         [](PollScene& scene) {
             scene.sim.Server().Leave("Rusty");
             scene.sim.Server().Join("Rusty", "203.0.113.9:2000", 0);
             // This case polls again on purpose, so the new address is already in the program's
             // list. Name and number both match the pick, and the address alone gives the namesake
             // away.
             scene.TimedTick();
         },
         "Number 7 is now listed at 203.0.113.9, not at Rusty's 192.0.2.14. Nothing was sent."},
        {"the server does not say",
         [](PollScene& scene) { scene.sim.Server().SetStatusOverride("\\junk"); },
         "The server did not say who holds number 7 now. Nothing was sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollScene scene(WithConsole());
        Prepare(scene, roster);
        c.meanwhile(scene);
        // Comes after meanwhile, whose poll may have left records of its own.
        scene.sim.Server().ClearRecords();
        scene.view.confirmWith = ActionInputs{};

        // The result tells whether the command went out: false for each refusal here, true in the
        // test of the action line below.
        EXPECT_FALSE(
            RunPlayerAction(scene.state, scene.view, {"&Kick", "sv kick {number}", kPicked}));
        EXPECT_EQ(scene.view.messages, std::vector<std::string>{c.shown});
        EXPECT_TRUE(CommandsReceived(scene).empty());
        EXPECT_TRUE(ActionLines(scene).empty());
    }
}

// The players log names whom the server's answer named; an answer that names someone else than
// the player confirmed is told at once in the console box and on the desktop.
TEST(PlayerActionFlowTest, TheActionLineNamesWhomTheServerAnswered) {
    // The name holds the single byte F8, as the game server sends it. The console box shows that
    // byte unchanged, while the players log and the desktop notice carry the same letter as UTF-8,
    // C3 B8.
    const SimPlayer soren{7, "S\xF8ren", 5, 1, 40, 0, "192.0.2.14:2000"};
    const std::string told = "The server kicked Bob@Home, not S\xF8ren.";
    struct Case {
        const char* name;
        std::optional<std::string> reply;  // the console's answer instead of the simulator's own
        std::vector<std::string> logged;   // number, name, team, address, detail
        std::vector<std::string> console;  // the last lines of Memo2
        std::vector<Notice> notices;
    };
    // When the answer names Bob@Home, the log line takes that name and leaves team and address
    // blank, for the picked player's would be wrong for him. When it names nobody, the line falls
    // back on the player confirmed and has no "answered" part.
    const std::vector<Case> cases = {
        {"the player confirmed",
         std::nullopt,
         {"7", "S\xC3\xB8ren", "IGI", "192.0.2.14", "sv kick 7 (answered: Kicked #7 S\xC3\xB8ren)"},
         {"Kicked #7 S\xF8ren"},
         {}},
        {"someone else",
         "Kicked #7 Bob@Home",
         {"7", "Bob@Home", "", "", "sv kick 7 (answered: Kicked #7 Bob@Home)"},
         {"Kicked #7 Bob@Home", told},
         {{"Tallyhawk sim | IGI-2 objective (127.0.0.1:PORT)",
           "The server kicked Bob@Home, not S\xC3\xB8ren.", true}}},
        {"an answer that names nobody",
         "done",
         {"7", "S\xC3\xB8ren", "IGI", "192.0.2.14", "sv kick 7"},
         {"done"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollScene scene(WithConsole());
        // Angel is there to remain: after the kick exactly one player must be left.
        Prepare(scene, {soren, {3, "Angel", 0, 0, 20, 1, "192.0.2.3:2000"}});
        // Set after Prepare and for this one command. It replaces only the words of the answer,
        // since the simulator still takes the player out, as the check on its players shows.
        if (c.reply) {
            scene.sim.Server().SetConsoleReplyFor("sv kick 7", {sim::FrameConsoleLine(*c.reply)});
        }
        scene.view.confirmWith = ActionInputs{};
        const ActionTarget picked{"7", soren.Name, "192.0.2.14"};
        ASSERT_TRUE(
            RunPlayerAction(scene.state, scene.view, {"&Kick", "sv kick {number}", picked}));
        EXPECT_EQ(CommandsReceived(scene), std::vector<std::string>{"sv kick 7"});
        ASSERT_EQ(scene.sim.Server().Players().size(), 1u) << "the simulator took him out";

        const auto& console = scene.view.memos[Control::Memo2];
        // Must hold before the subtraction below, or the iterator would point before the start of
        // the list. Only the last lines are compared because the login and polls may have written
        // earlier ones.
        ASSERT_GE(console.size(), c.console.size());
        EXPECT_EQ(std::vector<std::string>(
                      console.end() - static_cast<std::ptrdiff_t>(c.console.size()), console.end()),
                  c.console);
        // Stops the test on a different count, so the loop can index both lists by the same i.
        ASSERT_EQ(scene.view.notices.size(), c.notices.size());
        for (std::size_t i = 0; i < c.notices.size(); ++i) {
            std::string title = c.notices[i].Title;
            // The simulator's port is known only at run time, so the table writes PORT in its
            // place. A title without that word would make replace throw.
            title.replace(title.find("PORT"), 4, std::to_string(scene.sim.Port()));
            EXPECT_EQ(scene.view.notices[i].Title, title);
            EXPECT_EQ(scene.view.notices[i].Body, c.notices[i].Body);
            EXPECT_TRUE(scene.view.notices[i].Urgent);
        }
        const auto logged = ActionLines(scene);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0][1], scene.sim.Server().Options().HostName);
        EXPECT_EQ(logged[0][2], "127.0.0.1:" + std::to_string(scene.sim.Port()));
        // Picks the columns in the order the table lists them: number, name, team, address, and
        // the detail from column 11.
        const std::vector<std::string> columns = {logged[0][4], logged[0][5], logged[0][6],
                                                  logged[0][7], logged[0][11]};
        EXPECT_EQ(columns, c.logged);
    }
}

}  // namespace
}  // namespace tallyhawk
