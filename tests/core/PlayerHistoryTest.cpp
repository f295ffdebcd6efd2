/*
 * Feeds one sample log to PlayerHistory and checks what can be asked of it: sessions, search
 * results, a player's summary and names sharing an address. The tests that feed the log whole, in
 * slices or from a file all compare with the same table in ExpectSessions, so how the bytes arrive
 * must not change the result. The sample's last line has no line break, and the history takes it
 * in once the break is fed.
 */
#include "history/PlayerHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/HistoryFile.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// Two servers, both line widths, a gap, sessions opened by `seen`, two names on one address, a
// name with an escaped tab, a malformed line, and a last line cut short by the end of the file.
const std::string kLog =
    "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\tdetail\n"
    "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tseen\t0\tAngélica\tIGI\t#00 "
    "192.0.2.10:1000\t5\t1\t\n"
    "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tseen\t1\tRenée\tConsp\t\t0\t0\t\n"
    "2026-12-15T10:05:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t2\tTab\\tName\tIGI\t#02 "
    "192.0.2.10:1001\t0\t0\t\n"
    "2026-12-15T10:10:00+01:00\tAlpha\t127.0.0.1:27001\tleave\t2\tTab\\tName\tIGI\t#02 "
    "192.0.2.10:1001\t3\t4\t0:05:00\n"
    "2026-12-15T10:20:00+01:00\tAlpha\t127.0.0.1:27001\tgap\t\t\t\t\t\t\t\n"
    "2026-12-15T11:00:00+01:00\tAlpha\t127.0.0.1:27001\tseen\t1\tRenée\tConsp\t#01 "
    "198.51.100.7:2000\t2\t2\t\n"
    "2026-12-15T11:10:00+01:00\tAlpha\t127.0.0.1:27001\taction\t1\tRenée\tConsp\t198.51.100."
    "7\t\t\t\tlo kick 1\n"
    "2026-12-15T11:30:00+01:00\tAlpha\t127.0.0.1:27001\tleave\t1\tRenée\tConsp\t#01 "
    "198.51.100.7:2000\t9\t3\t\n"
    "2026-12-15T11:00:00+00:00\tBravo\t127.0.0.1:27002\tjoin\t4\tAngélica\tIGI\t\t0\t0\t\n"
    "not a line of the log\n"
    "2026-12-15T11:15:00+00:00\tBravo\t127.0.0.1:27002\tflapping\t7\t12\t\t\t\t\t\n"
    "2026-12-15T11:20:00+00:00\tBravo\t127.0.0.1:27002\tdropped\t\t3\t\t\t\t\t\n"
    "2026-12-15T11:30:00+00:00\tBravo\t127.0.0.1:27002\tleave\t4\tAngélica\tIGI\t\t1\t1\t0:30:00";

// 2026-12-15T00:00:00Z
constexpr std::int64_t kDay = 1797292800;

// At(10, 20, 1) is 10:20 on a clock one hour ahead of UTC: kDay + 9 * 3600 + 20 * 60, with an
// offset of 60 minutes.
LogStamp At(int hour, int minute, int offsetHours) {
    return {kDay + (hour - offsetHours) * 3600 + minute * 60, offsetHours * 60};
}

struct SessionCase {
    std::string Name;
    std::size_t Index;
    LogStamp Start, End;
    bool StartAtLeast, EndAtLeast, StillOn;
    std::string Target, Address;
    int Kills, Deaths;
};

void ExpectSessions(const PlayerHistory& history) {
    const std::vector<SessionCase> cases = {
        {"Angélica", 0, At(10, 0, 1), At(10, 20, 1), true, true, false, "127.0.0.1:27001",
         "192.0.2.10", 5, 1},
        {"Angélica", 1, At(11, 0, 0), At(11, 20, 0), false, true, true, "127.0.0.1:27002", "", 0,
         0},
        {"Renée", 0, At(10, 0, 1), At(10, 20, 1), true, true, false, "127.0.0.1:27001", "", 0, 0},
        {"Renée", 1, At(11, 0, 1), At(11, 30, 1), true, false, false, "127.0.0.1:27001",
         "198.51.100.7", 9, 3},
        {"Tab\tName", 0, At(10, 5, 1), At(10, 10, 1), false, false, false, "127.0.0.1:27001",
         "192.0.2.10", 3, 4},
    };
    for (const SessionCase& c : cases) {
        const std::vector<Session> sessions = history.Sessions(c.Name);
        // "Tab\tName" has one session and the others two; the assert returns before a short list
        // could make at() throw.
        ASSERT_EQ(sessions.size(), 2U - (c.Name == "Tab\tName" ? 1 : 0)) << c.Name;
        const Session& s = sessions.at(c.Index);
        const std::string what = c.Name + " #" + std::to_string(c.Index);
        EXPECT_EQ(s.Name, c.Name) << what;
        EXPECT_EQ(s.Start, c.Start) << what << " " << FormatLogStamp(s.Start);
        EXPECT_EQ(s.End, c.End) << what << " " << FormatLogStamp(s.End);
        EXPECT_EQ(s.StartAtLeast, c.StartAtLeast) << what;
        EXPECT_EQ(s.EndAtLeast, c.EndAtLeast) << what;
        EXPECT_EQ(s.StillOn, c.StillOn) << what;
        EXPECT_EQ(s.Target, c.Target) << what;
        EXPECT_EQ(s.Address, c.Address) << what;
        EXPECT_EQ(s.Kills, c.Kills) << what;
        EXPECT_EQ(s.Deaths, c.Deaths) << what;
    }
}

TEST(PlayerHistoryTest, RebuildsSessionsAcrossSeenGapAndLeave) {
    PlayerHistory history;
    history.Feed(kLog);
    ExpectSessions(history);
    // Lines of `action`, `flapping` and `dropped` count as read: 13 whole lines less the header
    // and the stray one leave 11.
    EXPECT_EQ(history.LineCount(), 13U);    // the cut last line is not one
    EXPECT_EQ(history.SkippedLines(), 2U);  // the header and the stray line
    EXPECT_TRUE(history.Sessions("Nobody").empty());
}

// Any slicing of the bytes reads the same: a window follows the file as it grows.
TEST(PlayerHistoryTest, SlicesReadAsTheWhole) {
    // Slices of one byte split each escape and the bytes of "é", and the larger ones cut lines at
    // changing places, so the history must hold an unfinished line between calls.
    for (const std::size_t slice : {1U, 7U, 100U}) {
        PlayerHistory history;
        for (std::size_t at = 0; at < kLog.size(); at += slice) {
            history.Feed(std::string_view(kLog).substr(at, slice));
        }
        ExpectSessions(history);
    }
}

TEST(PlayerHistoryTest, ACutLastLineCountsOnceItEnds) {
    PlayerHistory history;
    history.Feed(kLog);
    // The break completes the leave at 11:30, so the session that was still on closes: its end
    // moves from 11:20 to 11:30 and its kills from 0 to 1.
    history.Feed("\n");
    const std::vector<Session> sessions = history.Sessions("Angélica");
    ASSERT_EQ(sessions.size(), 2U);
    EXPECT_FALSE(sessions[1].StillOn);
    EXPECT_EQ(sessions[1].End, At(11, 30, 0));
    EXPECT_EQ(sessions[1].Kills, 1);
}

struct SearchCase {
    std::string Text;
    std::vector<std::string> Names;
};

TEST(PlayerHistoryTest, SearchIgnoresCaseAndAccentsAndFindsAddresses) {
    PlayerHistory history;
    history.Feed(kLog);
    // The order follows the instant, not the clock as written: Angélica's 11:20+00:00 is later
    // than Renée's 11:30+01:00, which is 10:30 UTC.
    const std::vector<SearchCase> cases = {
        {"angel", {"Angélica"}},
        {"renee", {"Renée"}},
        {"RENÉE", {"Renée"}},
        {"b\tn", {"Tab\tName"}},
        {"192.0.2.10", {"Angélica", "Tab\tName"}},
        {"198.51", {"Renée"}},
        {"", {"Angélica", "Renée", "Tab\tName"}},  // the most recently seen first
        {"zzz", {}},
        {"1000", {}},  // the port is not part of the address
    };
    for (const SearchCase& c : cases) {
        std::vector<std::string> names;
        for (const PlayerSummary& p : history.Search(c.Text, 10)) {
            names.push_back(p.Name);
        }
        EXPECT_EQ(names, c.Names) << c.Text;
    }
    EXPECT_EQ(history.Search("", 2).size(), 2U);
}

TEST(PlayerHistoryTest, SummarisesAPlayer) {
    PlayerHistory history;
    history.Feed(kLog);
    const std::vector<PlayerSummary> found = history.Search("angélica", 10);
    ASSERT_EQ(found.size(), 1U);
    const PlayerSummary& p = found[0];
    EXPECT_EQ(p.First, At(10, 0, 1));
    EXPECT_EQ(p.Last, At(11, 20, 0));
    EXPECT_EQ(p.Sessions, 2U);
    // Twenty minutes on Alpha, 10:00 to 10:20, and twenty on Bravo, 11:00 to 11:20; both sessions
    // have bounds, so the sum is one too.
    EXPECT_EQ(p.OnlineSeconds, 40 * 60);
    EXPECT_TRUE(p.OnlineAtLeast);
    EXPECT_TRUE(p.StillOn);
    EXPECT_EQ(p.Servers, (std::vector<HistoryServer>{{"Alpha", "127.0.0.1:27001"},
                                                     {"Bravo", "127.0.0.1:27002"}}));
    // Her line on Bravo has no address, and the blank must not add an entry.
    EXPECT_EQ(p.Addresses, std::vector<std::string>{"192.0.2.10"});
    const PlayerSummary tab = history.Search("tab", 10).at(0);
    EXPECT_EQ(tab.OnlineSeconds, 5 * 60);
    EXPECT_FALSE(tab.OnlineAtLeast);
    EXPECT_FALSE(tab.StillOn);
}

TEST(PlayerHistoryTest, NamesSharingAnAddress) {
    PlayerHistory history;
    history.Feed(kLog);
    EXPECT_EQ(history.AlsoSeenAs("Angélica"), std::vector<std::string>{"Tab\tName"});
    EXPECT_EQ(history.AlsoSeenAs("Tab\tName"), std::vector<std::string>{"Angélica"});
    EXPECT_TRUE(history.AlsoSeenAs("Renée").empty());
    EXPECT_EQ(history.NamesOnAddress("192.0.2.10"),
              (std::vector<std::string>{"Angélica", "Tab\tName"}));
    EXPECT_TRUE(history.NamesOnAddress("192.0.2.1").empty());
}

TEST(PlayerHistoryTest, ReadsTheFileInChunks) {
    TempDir dir;
    std::string big;
    // More than one chunk, the last line across a chunk's end.
    while (big.size() < kHistoryChunk + 100) {
        // The filler lines open no session, so the table for kLog alone still holds, and they fill
        // more than a chunk, so kLog lies wholly past the first one.
        big += "2026-12-15T09:00:00+01:00\tAlpha\t127.0.0.1:27001\tdropped\t\t1\t\t\t\t\t\n";
    }
    WriteRawBytes(dir / "players.log", big + kLog);
    PlayerHistory history;
    ReadPlayersLog(dir / "players.log", history);
    ExpectSessions(history);
}

}  // namespace
}  // namespace tallyhawk
