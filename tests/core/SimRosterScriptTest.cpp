// The simulator's scripted roster: join and leave lines, the --roster file, and the joins and
// leaves of a running simulator, seen over real UDP on 127.0.0.1 and in its log.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/UdpSocket.h"
#include "support/RosterEvents.h"
#include "support/SimFixture.h"
#include "support/SplitAt.h"
#include "support/TempDir.h"
#include "tools/sim/RosterCommand.h"
#include "tools/sim/SimArgs.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using sim::RosterCommand;
using Kind = sim::RosterCommand::Kind;

// Checks roster changes at three levels: ParseRosterCommand turns a line into a RosterCommand, the
// server plays such commands, and ParseSimArgs reads a file of them into options. Joins and Leaves
// build commands both as expected results and as input to the server. The server tests change the
// roster through Play or options.Roster, then look at the players, at replies over UDP and at the
// log. The log's events are read once the server is stopped or destroyed.
const std::string kPassword = "Open sesame 7";

// Team 0 is IGI and 1 is Consp. Without a time the change belongs to the start or is played at
// once.
RosterCommand Joins(std::string name, std::string address, int team,
                    std::optional<std::chrono::milliseconds> at = std::nullopt) {
    return {Kind::Join, std::move(name), std::move(address), team, at};
}

// The empty address and team 0 matter: commands are compared as a whole, so the parser must leave
// these values in a leave.
RosterCommand Leaves(std::string name, std::optional<std::chrono::milliseconds> at = {}) {
    return {Kind::Leave, std::move(name), "", 0, at};
}

// Sets only number and name; address, team and the rest keep their defaults, so such a player
// shows as team 0.
sim::SimPlayer Named(int number, std::string name) {
    sim::SimPlayer player;
    player.Number = number;
    player.Name = std::move(name);
    return player;
}

// Every datagram a status query or a console command brings within a short while.
std::vector<std::string> Ask(std::uint16_t port, const std::vector<std::string>& datagrams) {
    // One socket sends all the datagrams, because a login holds for its sender: a password
    // followed by a command works only from the same port.
    UdpSocket client;
    client.Bind("127.0.0.1", 0);
    std::vector<std::string> replies;
    for (const auto& datagram : datagrams) {
        client.SendTo(ResolveIpv4("127.0.0.1", port), datagram);
        // Only the replies to the last datagram are returned. Those to earlier ones are drained
        // first, so a login's reply does not mix with the command's.
        replies.clear();
        while (auto reply = client.ReceiveFrom(Clock::now() + 300ms)) {
            replies.push_back(reply->bytes);
        }
    }
    return replies;
}

TEST(RosterCommand, ReadsJoinsLeavesAndTheirTimes) {
    // Team names match in any case shown here, and blanks, tabs or a carriage return around a name
    // are dropped. Quotes keep outer spaces, but only when they enclose the whole name: "quoted"
    // too keeps its quotes as part of the name. The byte E9 passes through unchanged. Times become
    // milliseconds, so 2.5 gives 2500.
    const std::vector<std::pair<const char*, RosterCommand>> cases = {
        {"join 127.0.0.5:2302 IGI Mr. Boom!", Joins("Mr. Boom!", "127.0.0.5:2302", 0)},
        {" join\t127.0.0.6:1  consp   x  y \r", Joins("x  y", "127.0.0.6:1", 1)},
        {"join 127.0.0.7:65535 CONSP \"  Spacey  \"", Joins("  Spacey  ", "127.0.0.7:65535", 1)},
        {"join 127.0.0.8:9 igi \"quoted\" too", Joins("\"quoted\" too", "127.0.0.8:9", 0)},
        {"leave Ren\xE9 the 3rd", Leaves("Ren\xE9 the 3rd")},
        {"leave \" x \"", Leaves(" x ")},
        {"at 2.5 join 127.0.0.9:4000 Consp z", Joins("z", "127.0.0.9:4000", 1, 2500ms)},
        {"at 0 leave a", Leaves("a", 0ms)},
        {"at 0.125 leave a", Leaves("a", 125ms)},
        {"at 86400 leave a b", Leaves("a b", 86400s)},
    };
    for (const auto& [line, expected] : cases) {
        std::string error;
        EXPECT_TRUE(sim::IsRosterCommand(line)) << line;
        // A refused line gives an empty optional, which equals no command, so it fails here and
        // prints its error.
        EXPECT_EQ(sim::ParseRosterCommand(line, error), expected) << line << ": " << error;
    }
}

TEST(RosterCommand, RefusesLinesThatAskForNoChange) {
    // The second column is a word the message must contain, naming the part that is missing or
    // wrong. A time has at most three decimals and ends at 86400: 0.125 and 86400 are read in the
    // test above, while 1.2345 and 86400.001 are refused. An "at" cannot hold another "at".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"join", "address"},
        {"join 127.0.0.1:2302", "team"},
        {"join 127.0.0.1:2302 IGI", "name"},
        {"join 127.0.0.1:2302 IGI \"\"", "name"},
        {"join 127.0.0.1 IGI a", "address"},
        {"join 127.0.0.1:0 IGI a", "address"},
        {"join 256.0.0.1:1 IGI a", "address"},
        {"join 127.0.0.1:2302 Red a", "team"},
        {"leave", "name"},
        {"leave  \t ", "name"},
        {"at x leave a", "seconds"},
        {"at 1.2345 leave a", "seconds"},
        {"at 1. leave a", "seconds"},
        {"at 86400.001 leave a", "seconds"},
        {"at -1 leave a", "seconds"},
        {"at 2 quit", "not a roster change"},
        {"at 2 at 3 leave a", "not a roster change"},
    };
    for (const auto& [line, why] : cases) {
        std::string error;
        EXPECT_FALSE(sim::ParseRosterCommand(line, error)) << line;
        EXPECT_NE(error.find(why), std::string::npos) << line << ": " << error;
    }
    // The whole first word decides, so "joinery" is no join.
    for (const char* other : {"late 800", "normal", "joinery", " quit"}) {
        EXPECT_FALSE(sim::IsRosterCommand(other)) << other;
    }
}

// A joined player takes the lowest free number, shows in the status reply and in "sv finger"
// with his address, and the log has each join and leave as the churn writes them.
TEST(SimServerRoster, JoinsTakeTheLowestFreeNumberAndShowEverywhere) {
    TempDir dir;
    sim::SimOptions options;
    options.Password = kPassword;
    options.LogFile = (dir / "sim.log").string();
    SimFixture sim(options);
    // Number 2 is left free on purpose, to tell the lowest free number from the next one after the
    // highest.
    sim.Server().SetRoster({Named(0, "a"), Named(1, "b"), Named(3, "c")});

    struct Step {
        RosterCommand change;
        int number;  // given or freed
    };
    // The first join fills the gap at 2 and the next takes 4. When "a" leaves, 0 is free and goes
    // to the following join. "x y" frees 4 and gets it back, since 0 to 3 are taken by then.
    const std::vector<Step> steps = {
        {Joins("Mr. Boom!", "127.0.0.5:2302", 1), 2},
        {Joins("x y", "127.0.0.6:4000", 0), 4},
        {Leaves("a"), 0},
        {Joins("  Spacey  ", "127.0.0.7:1", 0), 0},
        {Leaves("x y"), 4},
        {Joins("x y", "127.0.0.8:2", 1), 4},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(sim.Server().Play(step.change), step.number) << step.change.Name;
    }
    // Leave reports an unknown name by returning false, whereas Play throws for the same change.
    EXPECT_FALSE(sim.Server().Leave("nobody"));
    EXPECT_THROW(sim.Server().Play(Leaves("nobody")), std::invalid_argument);

    const auto status = SplitAt(Ask(sim.Port(), {"\\status\\"}).at(0), '\\');
    const auto value = [&](const std::string& key) {
        // The reply starts with a backslash, so piece 0 is empty, keys sit at odd indexes and each
        // value follows its key. The bound skips a last key that has no value.
        for (std::size_t i = 1; i + 1 < status.size(); i += 2) {
            if (status[i] == key) {
                return status[i + 1];
            }
        }
        return std::string("<none>");
    };
    // 3 at the start, 4 joins and 2 leaves make 5.
    EXPECT_EQ(value("numplayers"), "5");
    // "x y" shows team 1 from his second join, not the 0 of his first.
    const std::vector<std::vector<std::string>> records = {{"0", "  Spacey  ", "0"},
                                                           {"1", "b", "0"},
                                                           {"2", "Mr. Boom!", "1"},
                                                           {"3", "c", "0"},
                                                           {"4", "x y", "1"}};
    for (const auto& record : records) {
        EXPECT_EQ(value("player_" + record[0]), record[1]);
        EXPECT_EQ(value("team_" + record[0]), record[2]);
        EXPECT_EQ(value("frags_" + record[0]), "0");
    }

    const auto finger = Ask(sim.Port(), {"/" + kPassword, "/sv finger"});
    // The space after the port makes the match exact: without it ":1" would also fit a port such
    // as 10.
    for (const char* line : {"#00 127.0.0.7:1 ", "#02 127.0.0.5:2302 ", "#04 127.0.0.8:2 "}) {
        EXPECT_TRUE(std::any_of(finger.begin(), finger.end(), [&](const std::string& datagram) {
            return datagram.find(line) != std::string::npos;
        })) << line;
    }
    sim.Server().Stop();
    // The three players from SetRoster have no join here. In "join 0   Spacey  " one space
    // separates and the others belong to the name.
    EXPECT_EQ(SimRosterEvents(dir / "sim.log"),
              (std::vector<std::string>{"join 2 Mr. Boom!", "join 4 x y", "leave 0 a",
                                        "join 0   Spacey  ", "leave 4 x y", "join 4 x y"}));
}

TEST(SimServerRoster, RefusesJoinsNoServerWouldTake) {
    SimFixture sim;
    sim.Server().SetRoster({Named(0, "taken")});
    // Each row breaks a single rule and is valid otherwise, so the refusal can have no other
    // cause.
    const std::vector<std::pair<const char*, RosterCommand>> cases = {
        {"name on already", Joins("taken", "127.0.0.1:1", 0)},
        {"empty name", Joins("", "127.0.0.1:1", 0)},
        {"backslash", Joins("a\\b", "127.0.0.1:1", 0)},
        {"no port", Joins("a", "127.0.0.1", 0)},
        {"other team", Joins("a", "127.0.0.1:1", 2)},
    };
    for (const auto& [what, change] : cases) {
        EXPECT_THROW(sim.Server().Play(change), std::invalid_argument) << what;
    }
    // A refused join leaves the roster as it was.
    EXPECT_EQ(sim.Server().Players().size(), 1u);

    sim.Server().SetRosterSize(100);
    // Name, address and team are acceptable, so only the full roster of 100 can refuse this.
    EXPECT_THROW(sim.Server().Join("one too many", "127.0.0.1:1", 0), std::invalid_argument);
    EXPECT_EQ(sim.Server().Players().size(), 100u);
}

// The changes without a time make the starting roster, after the made-up players; the timed
// ones come no earlier than their time, and well within a bound after it.
TEST(SimServerRoster, AScriptMakesTheStartingRosterThenChangesItInTime) {
    TempDir dir;
    sim::SimOptions options;
    options.Players = 2;
    options.LogFile = (dir / "sim.log").string();
    // The list is not in order of time: the leave at 600 ms stands before the join at 300 ms, yet
    // the join is played first. The made-up players hold 0 and 1, "first" and "second" get 2 and
    // 3, and "late" gets 4 because 2 is still taken at 300 ms. The leave of "nobody" fails at 100
    // ms without holding up the later changes.
    options.Roster = {Joins("first", "127.0.0.5:1", 0), Leaves("first", 600ms),
                      Joins("late", "127.0.0.6:1", 1, 300ms), Leaves("nobody", 100ms),
                      Joins("second", "127.0.0.7:1", 1)};
    // Taken before the server starts, so the time measured here is never shorter than the server's
    // own, and the lower bound below cannot fail by a late start of this clock.
    const auto before = Clock::now();
    std::optional<SimFixture> sim(options);
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& player : sim->Server().Players()) {
            out.push_back(std::to_string(player.Number) + " " + player.Name);
        }
        return out;
    };
    ASSERT_EQ(names().size(), 4u);
    EXPECT_EQ(names()[2], "2 first");
    EXPECT_EQ(names()[3], "3 second");

    struct Moment {
        std::chrono::milliseconds at;
        std::string shows;  // a name and number that shows from then on, or
        std::string gone;   // one that is gone
    };
    for (const Moment& moment :
         std::vector<Moment>{{300ms, "4 late", ""}, {600ms, "", "2 first"}}) {
        // One of the two texts is empty in each Moment. An empty text is never among the names, so
        // "gone" would be true at once for it; the choice by shows avoids that.
        const auto done = [&] {
            const auto now = names();
            const bool shows = std::find(now.begin(), now.end(), moment.shows) != now.end();
            const bool gone = std::find(now.begin(), now.end(), moment.gone) == now.end();
            return moment.shows.empty() ? gone : shows;
        };
        // Waits up to 5 seconds although 2 are allowed, so a change that is merely slow fails with
        // its measured time.
        while (!done() && Clock::now() < before + moment.at + 5s) {
            std::this_thread::sleep_for(5ms);
        }
        const auto seen = Clock::now() - before;
        EXPECT_TRUE(done()) << moment.shows << moment.gone;
        EXPECT_GE(seen, moment.at);
        EXPECT_LT(seen, moment.at + 2s);
    }
    // Destroys the server, so the log is finished before it is read.
    sim.reset();
    EXPECT_EQ(
        SimRosterEvents(dir / "sim.log"),
        (std::vector<std::string>{"join 2 first", "join 3 second", "join 4 late", "leave 2 first"}))
        << "the made-up players at the start are no joins";
    EXPECT_NE(ReadRawBytes(dir / "sim.log").find("roster change refused: no player named nobody"),
              std::string::npos);

    // The same leave without a time belongs to the starting roster, and there it makes the
    // constructor throw instead of adding a line to the log.
    options.Roster = {Leaves("nobody")};
    EXPECT_THROW(sim::SimServer server(options), std::invalid_argument) << "refused at the start";
}

TEST(SimArgs, ReadsTheRosterFile) {
    TempDir dir;
    // Holds a blank line, an indented comment and a line ending in a carriage return; none of them
    // may reach the commands or the name "a b".
    WriteRawBytes(dir / "good",
                  "# two at the start\n\njoin 127.0.0.5:2302 IGI a b\r\n"
                  "   # and one later\nat 1.5 leave a b\n");
    WriteRawBytes(dir / "bad", "join 127.0.0.5:2302 IGI a\nleave\n");
    const std::string good = (dir / "good").string();
    const std::string bad = (dir / "bad").string();
    struct Case {
        std::vector<std::string> args;
        int players;        // made-up ones; -1: refused
        const char* error;  // when refused, part of the message
    };
    // A roster file alone means no made-up players, and a --players option sets their number
    // whether it stands before or after the file.
    const std::vector<Case> cases = {
        {{"--roster", good}, 0, ""},
        {{"--players", "3", "--roster", good}, 3, ""},
        {{"--roster", good, "--players", "5"}, 5, ""},
        {{"--roster", bad}, -1, ":2: leave needs a name"},
        {{"--roster", (dir / "none").string()}, -1, "cannot read roster file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() > 2 ? c.args[2] : c.args[1]);
        std::string error;
        const auto options = sim::ParseSimArgs(c.args, error);
        if (c.players < 0) {
            EXPECT_FALSE(options);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // A refused case has no options to look into, so the checks below are skipped.
            continue;
        }
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->Players, c.players);
        EXPECT_EQ(options->Roster, (std::vector<RosterCommand>{Joins("a b", "127.0.0.5:2302", 0),
                                                               Leaves("a b", 1500ms)}));
    }
}

}  // namespace
}  // namespace tallyhawk
