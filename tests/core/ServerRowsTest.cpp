// The Servers view's rows: what a session gives each one, its state as time passes, its cells'
// texts and the order of the rows by any column.
#include <gtest/gtest.h>

#include "program/ServerCells.h"
#include "program/ServerOrder.h"
#include "program/ServerRows.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Every moment in these tests is an offset from this one instant, and the results depend on
// differences alone, so the real time of the run does not matter.
const Moment kStart = Moment::Now();

// Both clocks move by the same amount, so a moment's wall and steady times agree. The cast is
// needed because the system clock's duration may be coarser than the steady clock's, and that
// conversion is not implicit.
Moment At(std::chrono::steady_clock::duration after) {
    return {kStart.Wall + std::chrono::duration_cast<std::chrono::system_clock::duration>(after),
            kStart.Steady + after};
}

class ServerRowsTest : public testing::Test {
  protected:
    ServerRowsTest() : session(dir / "config.cfg", actions) {}

    // Rusty is watched by name, whoever is on 192.0.2.3 by address, Angel is noted only.
    void WatchSome() {
        WriteRawBytes(dir / "players.notes",
                      "kind\tname or address\twatched\tnote\n"
                      "name\tRusty\tyes\tteamkills\n"
                      "address\t192.0.2.3\tyes\t\n"
                      "name\tAngel\tno\tfriendly\n");
        // A failed ASSERT in a helper leaves only the helper; the calling test would carry on with
        // no notes read.
        ASSERT_TRUE(session.Watch.Notes.Look(dir / "players.notes"));
    }

    // Overwrites only as many slots as there are players and leaves the later ones as they were;
    // NumPlayers alone tells where the reply ends. The copy does not check its target, so the list
    // must fit into the session's Players.
    void Reply(std::vector<PlayerSlot> players) {
        StatusSummary summary;
        summary.MapName = "Timberland";
        summary.NumPlayers = static_cast<int>(players.size());
        summary.MaxPlayers = 16;
        session.LastSummary = summary;
        std::copy(players.begin(), players.end(), session.Players.begin());
    }

    // The order of these members matters: the session is built from the folder's path and the
    // actions, so both must be declared before it.
    TempDir dir;
    ActionsState actions;
    ServerSession session;
};

TEST_F(ServerRowsTest, ARowTakesTheSessionsLastReply) {
    // Before the first reply the counts and the round trip are -1, which keeps "not known" apart
    // from a real 0.
    const ServerRow before = RowOf(2, "Clan Night", "127.0.0.1:26001", session, 3000ms);
    EXPECT_EQ(before.Index, 2);
    EXPECT_EQ(before.Players, -1);
    EXPECT_EQ(before.Watched, -1);
    EXPECT_EQ(before.RoundTrip, -1ms);
    EXPECT_FALSE(before.LastReply);

    Reply({{"1", "Bob", "0", "0", "30", "IGI"}});
    session.RoundTrip = 23ms;
    session.Health.LastReply = At(5s);
    session.FailCount = 2;
    session.LoggedIn = true;
    session.Health.Paused = StopReason::User;
    const ServerRow row = RowOf(4, "Clan Night", "127.0.0.1:26001", session, 15000ms);
    EXPECT_EQ(row.Index, 4);
    EXPECT_EQ(row.Name, "Clan Night");
    EXPECT_EQ(row.Address, "127.0.0.1:26001");
    EXPECT_EQ(row.Map, "Timberland");
    EXPECT_EQ(row.Players, 1);
    EXPECT_EQ(row.MaxPlayers, 16);
    EXPECT_EQ(row.Watched, -1);                                    // players.notes not read yet
    ASSERT_TRUE(session.Watch.Notes.Look(dir / "players.notes"));  // there is none
    // The row made earlier is a snapshot and still says -1. Only a new row shows 0, because
    // looking for a missing notes file succeeds and gives a list with nobody watched.
    EXPECT_EQ(RowOf(4, "Clan Night", "127.0.0.1:26001", session, 15000ms).Watched, 0);
    EXPECT_EQ(row.RoundTrip, 23ms);
    ASSERT_TRUE(row.LastReply);
    EXPECT_EQ(row.LastReply->Steady, At(5s).Steady);
    EXPECT_EQ(row.Misses, 2);
    EXPECT_TRUE(row.Paused);
    EXPECT_TRUE(row.LoggedIn);
    EXPECT_EQ(row.Period, 15000ms);
}

// By name always; by address only with a login's listing; never a slot beyond the reply's own.
TEST_F(ServerRowsTest, WatchedCountsTheWatchedPlayersOn) {
    WatchSome();
    Reply({{"3", "Angel", "0", "0", "30", "IGI"},
           {"7", "Rusty", "5", "1", "40", "Consp"},
           {"9", "Bob", "0", "0", "50", "IGI"}});
    session.Players[3].Name = "Rusty";  // left over from an earlier, larger reply
    // The number 3 is Angel's, by the first field of the slot. Without a login only Rusty counts,
    // by name, which gives 1; with it Angel counts too, by address, which gives 2. The stale slot
    // 3 adds nothing, as the reply has three players in slots 0 to 2.
    session.Addresses[3] = "#03 192.0.2.3:2000";
    EXPECT_EQ(RowOf(0, "a", "b", session, 3000ms).Watched, 1);
    session.LoggedIn = true;
    EXPECT_EQ(RowOf(0, "a", "b", session, 3000ms).Watched, 2);
    // The slots, the address and the login are all still there; the reply's count of 0 is what
    // brings the result to 0.
    Reply({});
    EXPECT_EQ(RowOf(0, "a", "b", session, 3000ms).Watched, 0);
}

TEST(ServerStateTest, FollowsTheRules) {
    struct Case {
        const char* what;
        std::optional<std::chrono::seconds> reply;  // after the start
        std::optional<std::chrono::seconds> asked;
        int misses;
        bool paused;
        bool loggedIn;
        milliseconds period;
        std::chrono::seconds now;
        ServerState state;
    };
    // The limit is three periods, and reaching it is enough: a reply at 10 s with a 3 s period
    // still counts at 18 s (8 s old) and is silent at 19 s (9 s old). Without any reply the same
    // span runs from the first asking and ends in unreachable, as does a single miss. Silence
    // outranks a login, and a pause outranks even six misses.
    const Case cases[] = {
        {"fresh", {}, 0s, 0, false, false, 3000ms, 1s, ServerState::Waiting},
        {"unknown start", {}, {}, 0, false, false, 3000ms, 600s, ServerState::Waiting},
        {"never, one miss", {}, 0s, 1, false, false, 3000ms, 4s, ServerState::Unreachable},
        {"never, asked long", {}, 0s, 0, false, false, 3000ms, 9s, ServerState::Unreachable},
        {"never, not yet long", {}, 0s, 0, false, false, 15000ms, 44s, ServerState::Waiting},
        {"answered now", 10s, 0s, 0, false, false, 3000ms, 10s, ServerState::Answering},
        {"one miss after a reply", 10s, 0s, 1, false, false, 3000ms, 14s, ServerState::Answering},
        {"just under 3 periods", 10s, 0s, 2, false, false, 3000ms, 18s, ServerState::Answering},
        {"3 periods", 10s, 0s, 2, false, false, 3000ms, 19s, ServerState::Silent},
        {"background, 30 s", 10s, 0s, 1, false, false, 15000ms, 40s, ServerState::Answering},
        {"background, 45 s", 10s, 0s, 1, false, false, 15000ms, 55s, ServerState::Silent},
        {"many misses", 10s, 0s, 5, false, false, 3000ms, 12s, ServerState::Unreachable},
        {"logged in", 10s, 0s, 0, false, true, 3000ms, 11s, ServerState::LoggedIn},
        {"logged in, silent", 10s, 0s, 0, false, true, 3000ms, 30s, ServerState::Silent},
        {"paused", 10s, 0s, 6, true, true, 3000ms, 11s, ServerState::Paused},
    };
    for (const Case& c : cases) {
        // A new row for each case, so a time the case leaves out stays unset instead of carrying
        // over from the case before.
        ServerRow row;
        if (c.reply) {
            row.LastReply = At(*c.reply);
        }
        if (c.asked) {
            row.AskedSince = At(*c.asked);
        }
        row.Misses = c.misses;
        row.Paused = c.paused;
        row.LoggedIn = c.loggedIn;
        row.Period = c.period;
        EXPECT_EQ(StateText(StateOf(row, At(c.now))), StateText(c.state)) << c.what;
    }
}

TEST(ServerCellsTest, TextsOfTheCells) {
    // Ages are cut down to whole units, never rounded up: 12900 ms is 12 s and 59999 ms is still
    // 59 s. A reply that seems to lie in the future shows as 0 s. Hours run on to 47, and days
    // begin at 48 hours.
    const std::pair<std::chrono::milliseconds, const char*> ages[] = {
        {0ms, "0 s ago"},       {-5000ms, "0 s ago"},         {12900ms, "12 s ago"},
        {59999ms, "59 s ago"},  {60000ms, "1 min ago"},       {3599000ms, "59 min ago"},
        {3600000ms, "1 h ago"}, {47 * 3600000ms, "47 h ago"}, {48 * 3600000ms, "2 d ago"},
    };
    for (const auto& [age, text] : ages) {
        EXPECT_EQ(AgoText(At(0s), At(age)), text) << age.count();
    }
    EXPECT_EQ(AgoText(std::nullopt, At(5s)), "-");
    EXPECT_EQ(RoundTripText(23ms), "23 ms");
    EXPECT_EQ(RoundTripText(0ms), "0 ms");
    EXPECT_EQ(RoundTripText(-1ms), "-");
    EXPECT_EQ(PlayersText(12, 24), "12/24");
    EXPECT_EQ(PlayersText(0, 0), "0/0");
    EXPECT_EQ(PlayersText(-1, -1), "-");

    ServerRow row;
    row.Name = "Clan Night";
    row.Address = "127.0.0.1:26001";
    const char* unknown[] = {"Clan Night", "127.0.0.1:26001", "-", "-", "-", "-", "-", "waiting"};
    row.Map = "Timberland";
    row.Players = 3;
    row.MaxPlayers = 16;
    row.Watched = 1;
    row.RoundTrip = 41ms;
    row.LastReply = At(2s);
    const char* known[] = {"Clan Night", "127.0.0.1:26001", "Timberland", "3/16",
                           "1",          "41 ms",           "5 s ago",    "answering"};
    ServerRow none;
    none.Name = row.Name;
    none.Address = row.Address;
    // The column number indexes both arrays of expected texts, so a new column needs an entry in
    // each, at the place of its enum value.
    for (int col = 0; col < kServerColumns; ++col) {
        const auto column = static_cast<ServerColumn>(col);
        EXPECT_EQ(CellText(none, column, At(7s)), unknown[col]) << ColumnTitle(column);
        // At 7 s the reply of 2 s is 5 s old, so "answering" also relies on the row's default
        // period being longer than a third of that.
        EXPECT_EQ(CellText(row, column, At(7s)), known[col]) << ColumnTitle(column);
    }
}

// Five servers: numbers sort as numbers (9 before 10 before 100), unknown cells last either way,
// ties in config.cfg's order.
TEST(ServerOrderTest, ByAnyColumnUnknownLast) {
    std::vector<ServerRow> rows(5);
    const char* names[] = {"beta", "Alpha", "gamma", "delta", "alpha"};
    const int players[] = {10, 9, -1, 100, 9};
    const long long trips[] = {-1, 120, 8, 30, -1};
    const int replies[] = {3, 1, -1, 2, 1};  // seconds after the start
    for (int i = 0; i < 5; ++i) {
        ServerRow& row = rows[static_cast<std::size_t>(i)];
        row.Index = i;
        row.Name = names[i];
        row.Players = players[i];
        row.MaxPlayers = 100;
        // Gives 0, 1, -1, 1, 0: two pairs of ties and one unknown.
        row.Watched = players[i] < 0 ? -1 : i % 2;
        row.RoundTrip = milliseconds(trips[i]);
        if (replies[i] >= 0) {
            row.LastReply = At(std::chrono::seconds(replies[i]));
        }
    }
    struct Case {
        ServerColumn column;
        bool ascending;
        std::vector<int> order;
    };
    // Equal cells keep the file's order in both directions: the two rows with 9 players are 1, 4
    // either way. Alpha and alpha are no such tie, since they swap when the order is reversed.
    // Last reply sorts by age, so ascending starts with the newest, row 0 at 3 s. By state, row 2
    // is waiting and comes after the four that answer.
    const Case cases[] = {
        {ServerColumn::Name, true, {1, 4, 0, 3, 2}},
        {ServerColumn::Name, false, {2, 3, 0, 4, 1}},
        {ServerColumn::Players, true, {1, 4, 0, 3, 2}},
        {ServerColumn::Players, false, {3, 0, 1, 4, 2}},
        {ServerColumn::Watched, true, {0, 4, 1, 3, 2}},
        {ServerColumn::RoundTrip, true, {2, 3, 1, 0, 4}},
        {ServerColumn::RoundTrip, false, {1, 3, 2, 0, 4}},
        {ServerColumn::LastReply, true, {0, 3, 1, 4, 2}},
        {ServerColumn::LastReply, false, {1, 4, 3, 0, 2}},
        {ServerColumn::State, true, {0, 1, 3, 4, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortedOrder(rows, c.column, c.ascending, At(4s)), c.order)
            << ColumnTitle(c.column) << (c.ascending ? " up" : " down");
    }
}

}  // namespace
}  // namespace tallyhawk
