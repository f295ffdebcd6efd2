// Servers polled behind the shown one, against simulators on 127.0.0.1: each server's lines in
// players.log under its own host:port, watch and health notices naming it, its gap when it goes
// silent, and nothing of it in the window's tables or the actions' roster.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "console/ConsoleActions.h"
#include "health/Health.h"
#include "model/Moment.h"
#include "notes/NotesFile.h"
#include "playerlog/LogFile.h"
#include "playerlog/LogText.h"
#include "program/BackgroundFeed.h"
#include "program/Handlers.h"
#include "program/HiddenServers.h"
#include "status/PollCycle.h"
#include "support/HiddenFleet.h"
#include "support/PollScene.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Rows = std::vector<std::vector<std::string>>;

// The reply wait is shorter than the period, so a miss is settled before the same server's next
// turn.
ScheduleRules Quick() {
    ScheduleRules rules;
    rules.Period = 300ms;
    rules.ReplyWait = 250ms;
    return rules;
}

// Field 3 of a row is the event and field 5 the player's name. The result is a set, so a line
// written twice for one player does not show here.
std::set<std::string> NamesOf(const Rows& rows, const std::string& event) {
    std::set<std::string> names;
    for (const auto& row : rows) {
        if (row[3] == event) {
            names.insert(row[5]);
        }
    }
    return names;
}

// True once each of the first count sessions has had a reply decoded. Tests wait for this before
// anyone joins, because players found in the first reply are logged as seen and only later ones as
// join.
bool AllAnswered(HiddenFleet& fleet, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!fleet.Session(i).LastSummary) {
            return false;
        }
    }
    return true;
}

TEST(BackgroundFeed, EachHiddenServersJoinsAreLoggedUnderItsOwnHostPortAndNothingReachesTheWindow) {
    HiddenFleet fleet({NamedSim("Alpha", 2), NamedSim("Bravo", 3), NamedSim("Charlie", 1)},
                      Quick());
    ASSERT_TRUE(fleet.FeedUntil([&] { return AllAnswered(fleet, 3); }));
    const std::map<std::size_t, std::set<std::string>> joined = {
        {0, {"Ann"}}, {1, {"Bob"}}, {2, {"Cid", "Dee"}}};
    for (const auto& [i, names] : joined) {
        for (const std::string& name : names) {
            fleet.Sim(i).Server().Join(name, "198.51.100.7:2000", 1);
        }
    }
    // The names must match exactly, so a join logged under the wrong server keeps this from
    // becoming true and the wait fails.
    ASSERT_TRUE(fleet.FeedUntil([&] {
        for (const auto& [i, names] : joined) {
            if (NamesOf(fleet.RowsOf(i), "join") != names) {
                return false;
            }
        }
        return true;
    }));

    const char* servers[] = {"Alpha", "Bravo", "Charlie"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(servers[i]);
        const Rows rows = fleet.RowsOf(i);
        EXPECT_EQ(NamesOf(rows, "join"), joined.at(i));
        // Players() by now includes those who joined, so taking them off leaves the ones on from
        // the start: for Bravo 4 - 1 = 3.
        EXPECT_EQ(NamesOf(rows, "seen").size(),
                  fleet.Sim(i).Server().Players().size() - joined.at(i).size());
        for (const auto& row : rows) {
            EXPECT_EQ(row[1], servers[i]);
        }
        const ServerSession& s = fleet.Session(i);
        EXPECT_EQ(s.LastSummary->HostName, servers[i]);
        EXPECT_GE(s.RoundTrip, 0ms);
        // 250 ms is the reply wait set in Quick(); a reply slower than that would have been a
        // miss.
        EXPECT_LT(s.RoundTrip, 250ms);
        EXPECT_EQ(s.u.Host() + ":" + std::to_string(s.u.Port()), fleet.Key(i));
    }

    // The window's tables, boxes and the actions' roster are the shown server's alone.
    const FakeView untouched;
    // A view nobody has touched serves as the expected value, so any write to these tables, boxes
    // or timers by the background path shows as a difference.
    EXPECT_EQ(fleet.window.t, untouched.t);
    EXPECT_EQ(fleet.window.t2, untouched.t2);
    EXPECT_EQ(fleet.window.memos, untouched.memos);
    EXPECT_EQ(fleet.window.texts, untouched.texts);
    EXPECT_EQ(fleet.window.timerEnabled, untouched.timerEnabled);
    EXPECT_TRUE(fleet.actions.Roster.empty());
    EXPECT_TRUE(fleet.actions.ServerName.empty());

    // Shown, the same session feeds the roster through Timer1's poll, and results of the
    // background poller that were still on their way change nothing.
    ServerSession& bravo = fleet.Session(1);
    bravo.Shown = true;
    const int fails = bravo.FailCount;
    // Replies from another port count as misses, so a background result that was still applied to
    // the shown session would raise FailCount.
    fleet.Sim(1).Server().SetReplyFromOtherPort(true);
    const std::size_t fed = fleet.Fed(1).size();
    // At least one more result has to arrive after Shown was set; without this wait the checks
    // below would pass with nothing tested.
    ASSERT_TRUE(fleet.FeedUntil([&] { return fleet.Fed(1).size() > fed; }));
    EXPECT_EQ(bravo.FailCount, fails);
    EXPECT_TRUE(fleet.actions.Roster.empty());
    fleet.Sim(1).Server().SetReplyFromOtherPort(false);
    fleet.window.texts[Control::Edit1] = "127.0.0.1";
    fleet.window.texts[Control::Edit2] = std::to_string(fleet.Sim(1).Port());
    PollTick(bravo, bravo.Events, fleet.window);
    // Bravo's three players from the start and Bob.
    EXPECT_EQ(fleet.actions.Roster.size(), 4u);
    EXPECT_EQ(fleet.actions.ServerName, "Bravo");
}

TEST(BackgroundFeed, AWatchedPlayerJoiningAHiddenServerIsToldOnceNamingThatServer) {
    HiddenFleet fleet({NamedSim("Alpha", 2), NamedSim("Bravo", 2)}, Quick());
    // The note is stored before the first results are fed, so it is already there when Rusty
    // joins.
    SaveNote(NotesFileFor(fleet.config), {NoteKind::Name, "Rusty", true, "teamkills"},
             fleet.window);
    ASSERT_TRUE(fleet.FeedUntil([&] { return AllAnswered(fleet, 2); }));
    fleet.Sim(1).Server().Join("Rusty", "203.0.113.9:2000", 0);
    const std::size_t fedBefore = fleet.Fed(1).size();
    // Four more results after the join leave room for a repeated notice to appear, which is what
    // the exact count of one below rules out.
    ASSERT_TRUE(fleet.FeedUntil([&] { return fleet.Fed(1).size() >= fedBefore + 4; }));

    ASSERT_EQ(fleet.window.notices.size(), 1u);
    const Notice& told = fleet.window.notices[0];
    EXPECT_EQ(told.Title, "Watched: Rusty joined Bravo");
    EXPECT_TRUE(told.Urgent);
    EXPECT_GE(fleet.window.attentionCalls, 1);
    EXPECT_TRUE(fleet.window.marked.empty());
}

// A result without a summary is a miss: no usable reply came within the wait.
bool Silent(const BackgroundResult& r) {
    return !r.Summary;
}

// A hidden server that stops answering: asked after the back-off, its stretch ended by a gap
// that says since when, a notice that it stopped and one that it answers again.
TEST(BackgroundFeed, AHiddenServerThatGoesSilentGetsItsGapIsAskedLessOftenAndIsToldOfAgain) {
    ScheduleRules rules = Quick();
    rules.Period = 150ms;
    rules.ReplyWait = 100ms;
    // A single back-off step of 500 ms, well above the 150 ms period, so the two can be told apart
    // by the time between misses.
    rules.Backoff = {500ms};
    HiddenFleet fleet({NamedSim("Alpha", 2), NamedSim("Bravo", 3)}, rules);
    // Several polls go by first, so the server has a stretch of replies for the gap to end.
    ASSERT_TRUE(fleet.FeedUntil([&] { return fleet.Fed(1).size() >= 6; }));

    // Answering from another port silences the server for the poller while the simulator keeps
    // running, and it can be undone further down.
    fleet.Sim(1).Server().SetReplyFromOtherPort(true);
    // Counted afresh at each call, since the list of results grows while FeedUntil runs.
    const auto misses = [&] {
        const auto& fed = fleet.Fed(1);
        return std::count_if(fed.begin(), fed.end(), Silent);
    };
    // One miss more than the gap needs, so its line is in the log when the rows are read.
    ASSERT_TRUE(fleet.FeedUntil([&] { return misses() >= kMissesBeforeGap + 1; }));
    const Rows rows = fleet.RowsOf(1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[3], "gap");
    EXPECT_TRUE(rows.back().back().starts_with("no reply since ")) << rows.back().back();
    // Alpha kept answering, so Bravo's silence must leave no gap among its rows.
    EXPECT_EQ(NamesOf(fleet.RowsOf(0), "gap"), std::set<std::string>{});

    // Between two misses the server waits out the back-off, never its short period.
    std::vector<Moment> missedAt;
    for (const BackgroundResult& r : fleet.Fed(1)) {
        if (Silent(r)) {
            missedAt.push_back(r.At);
        }
    }
    for (std::size_t k = 1; k < missedAt.size(); ++k) {
        // 450 ms leaves 50 ms of slack below the 500 ms back-off and is still three times the
        // period, so a server asked at its normal pace would fail here.
        EXPECT_GE(missedAt[k].Steady - missedAt[k - 1].Steady, 450ms) << k;
    }

    // A server asked every 15 s is not silent after the shown server's bound, only after its
    // own; then the silence is told once, naming the server.
    const auto silence = HiddenSilence(15s);
    // The start is taken once, when the lambda is made, so two calls with the same offset give the
    // same moment. Both clocks move by the same amount, which keeps the steady and wall times of a
    // Moment in step.
    const auto at = [start = Moment::Now()](std::chrono::milliseconds after) {
        Moment later = start;
        later.Steady += after;
        later.Wall += std::chrono::duration_cast<std::chrono::system_clock::duration>(after);
        return later;
    };
    // kStaleAfter is the shown server's bound; reaching it must not yet count as silence for a
    // server with a 15 s period.
    ReviewHiddenHealth(fleet.Session(1), fleet.window, "Bravo list entry", at(kStaleAfter),
                       silence);
    EXPECT_TRUE(fleet.window.notices.empty());
    ReviewHiddenHealth(fleet.Session(1), fleet.window, "Bravo list entry", at(silence), silence);
    // The same review at the same moment again: the notice count of one below shows that the
    // silence is not told twice.
    ReviewHiddenHealth(fleet.Session(1), fleet.window, "Bravo list entry", at(silence), silence);
    ASSERT_EQ(fleet.window.notices.size(), 1u);
    // The notice of silence is titled with the list entry passed in, while the later one of its
    // return carries the server's own name, Bravo.
    EXPECT_EQ(fleet.window.notices[0].Title, "Bravo list entry (" + fleet.Key(1) + ")");
    EXPECT_TRUE(fleet.window.notices[0].Body.starts_with("Stopped answering"))
        << fleet.window.notices[0].Body;

    fleet.Sim(1).Server().SetReplyFromOtherPort(false);
    // Waits for the newest result to be an answer; older misses remain in the list.
    ASSERT_TRUE(fleet.FeedUntil([&] { return !Silent(fleet.Fed(1).back()); }));
    ASSERT_EQ(fleet.window.notices.size(), 2u);
    EXPECT_EQ(fleet.window.notices[1].Title, "Bravo (" + fleet.Key(1) + ")");
    // The gap ended the earlier stretch, so players found after it are logged as seen again and
    // not as join.
    EXPECT_EQ(fleet.RowsOf(1).back()[3], "seen");
    EXPECT_EQ(fleet.Session(1).FailCount, 0);
}

const std::string kPassword = "letmein";

sim::SimOptions WithConsole(const std::string& name) {
    sim::SimOptions options = NamedSim(name, 3);
    options.Password = kPassword;
    return options;
}

// name -> address of the `seen` lines written when the listing first gave an address.
std::map<std::string, std::string> AddressesListed(const Rows& rows) {
    std::map<std::string, std::string> listed;
    for (const auto& row : rows) {
        // Only rows with all 12 fields and this detail in the last one count; the plain seen lines
        // written before the login are passed over.
        if (row[3] == "seen" && row.size() == 12 && row[11] == kAddressListedDetail) {
            // A second row for a name is reported here, since the assignment below would silently
            // overwrite the first.
            EXPECT_FALSE(listed.contains(row[5])) << row[5] << " listed twice";
            listed[row[5]] = row[7];
        }
    }
    return listed;
}

// Players on before the login get a `seen` line with their address once the listing gives it,
// shown or hidden; a later join carries its own address and needs none.
TEST(BackgroundFeed, PlayersOnBeforeTheLoginAreSeenWithTheirAddressOnce) {
    // Shared by the hidden and the shown case. It expects exactly one address line for each player
    // on before the login and Late's join as the last row, so a needless seen line written after
    // that join would fail it.
    const auto check = [](const Rows& rows, const std::vector<sim::SimPlayer>& before) {
        std::map<std::string, std::string> expected;
        for (const sim::SimPlayer& p : before) {
            // Names go through LogField so that they are compared in the form the log holds them.
            expected[LogField(p.Name)] = p.Address;
        }
        std::map<std::string, std::string> listed = AddressesListed(rows);
        for (auto& [name, address] : listed) {
            const std::size_t blank = address.find(' ');
            // The address is what follows the first blank in the field. A field without a blank
            // becomes "?", which equals none of the expected addresses and so fails the
            // comparison.
            address = blank == std::string::npos ? "?" : address.substr(blank + 1);
        }
        EXPECT_EQ(listed, expected);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back()[3], "join");
        EXPECT_EQ(rows.back()[5], "Late");
        EXPECT_TRUE(rows.back()[7].ends_with("192.0.2.44:2000")) << rows.back()[7];
    };
    {
        SCOPED_TRACE("hidden");
        HiddenFleet fleet({NamedSim("Other", 1), WithConsole("Alpha")}, Quick());
        SimFixture& sim = fleet.Sim(1);
        ServerSession& s = fleet.Session(1);
        // Three rows mean that the players were logged before the login, while their addresses
        // were still unknown.
        ASSERT_TRUE(fleet.FeedUntil([&] { return fleet.RowsOf(1).size() >= 3; }));
        // A copy taken before Late joins, used both for the first listing and as the expected
        // result.
        const std::vector<sim::SimPlayer> before = sim.Server().Players();
        FakeView console;
        console.texts[Control::Edit6] = kPassword;
        Login(s, s.Health, console);
        ASSERT_TRUE(s.LoggedIn);
        sim.Server().SetConsoleReplyFor("sv finger", FingerDatagramsEndedAtOnce(before));
        // The addresses of all three must be logged before Late joins, or the join might not be
        // the last row.
        ASSERT_TRUE(fleet.FeedUntil([&] { return AddressesListed(fleet.RowsOf(1)).size() >= 3; }));
        sim.Server().Join("Late", "192.0.2.44:2000", 0);
        // The simulator's listing is a fixed reply, so it has to be set again for Late to appear
        // in it.
        sim.Server().SetConsoleReplyFor("sv finger",
                                        FingerDatagramsEndedAtOnce(sim.Server().Players()));
        ASSERT_TRUE(fleet.FeedUntil([&] { return NamesOf(fleet.RowsOf(1), "join").size() == 1; }));
        const std::size_t fed = fleet.Fed(1).size();
        // Two more polls give a surplus seen line for Late the time to be written.
        ASSERT_TRUE(fleet.FeedUntil([&] { return fleet.Fed(1).size() >= fed + 2; }));
        check(fleet.RowsOf(1), before);
        // The other hidden server has one player and no login, so it keeps its single seen line.
        EXPECT_TRUE(fleet.RowsOf(0).size() == 1 && fleet.RowsOf(0)[0][3] == "seen");
    }
    {
        SCOPED_TRACE("shown");
        PollScene scene(WithConsole("Alpha"));
        scene.view.texts[Control::Edit6] = kPassword;
        // This poll runs before the login, so the three players are first logged without a
        // listing.
        PollTick(scene.state, scene.view);
        const std::vector<sim::SimPlayer> before = scene.sim.Server().Players();
        Login(scene.state, scene.view);
        scene.sim.Server().SetConsoleReplyFor("sv finger", FingerDatagramsEndedAtOnce(before));
        PollTick(scene.state, scene.view);
        scene.sim.Server().Join("Late", "192.0.2.44:2000", 0);
        scene.sim.Server().SetConsoleReplyFor(
            "sv finger", FingerDatagramsEndedAtOnce(scene.sim.Server().Players()));
        PollTick(scene.state, scene.view);
        // A poll beyond the one that finds Late, so that a surplus line for the same player would
        // show.
        PollTick(scene.state, scene.view);
        Rows rows = PlayerLogRows(PlayerLogFile(scene.state.ConfigFile));
        rows.erase(rows.begin());
        check(rows, before);
    }
}

}  // namespace
}  // namespace tallyhawk
