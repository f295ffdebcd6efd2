/*
 * Feeds short log texts to PlayerHistory and compares the sessions it rebuilds, above all where
 * lines are missing or malformed. Line writes one row of server Alpha and Shown turns a name's
 * sessions into a compact string, so a case is a log, a name and an expected string. Further tests
 * check that a gap on one server leaves another's players on and that stamps keep their offset
 * from UTC. Each case starts with a fresh history, since sessions fed earlier would carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/PlayerHistory.h"

namespace tallyhawk {
namespace {

// A line of server Alpha at 2026-12-15 HH:MM+01:00.
std::string Line(const std::string& clock, const std::string& event, const std::string& number,
                 const std::string& name, const std::string& online = "") {
    // The row has eleven columns, with the address empty and the time online last. Two tabs inside
    // `name` make it thirteen, which one case relies on.
    return "2026-12-15T" + clock + ":00+01:00\tAlpha\t127.0.0.1:27001\t" + event + "\t" + number +
           "\t" + name + "\tIGI\t\t0\t0\t" + online + "\n";
}

// A name's sessions as "10:00~-10:05~+": ~ an "at least" bound, + still on.
std::string Shown(const PlayerHistory& history, const std::string& name) {
    std::string shown;
    for (const Session& s : history.Sessions(name)) {
        // In "2026-12-15T10:05:00+01:00" the clock starts at index 11, so five characters give
        // "10:05".
        shown += (shown.empty() ? "" : ",") + FormatLogStamp(s.Start).substr(11, 5) +
                 (s.StartAtLeast ? "~" : "") + "-" + FormatLogStamp(s.End).substr(11, 5) +
                 (s.EndAtLeast ? "~" : "") + (s.StillOn ? "+" : "");
    }
    return shown;
}

struct EdgeCase {
    const char* What;
    std::string Log;
    std::string Name;
    std::string Sessions;
};

TEST(PlayerHistoryEdgeTest, SessionsWhereLinesAreMissing) {
    // In the first log the `seen` at 11:00 shows that watching began anew, so A and B both end at
    // 10:05, the last line before it, as a bound, and A opens again at 11:00. Two `seen` lines of
    // the same time close nothing. A lone leave at 10:30 with 0:30:00 online gives an exact start
    // of 10:00; without that time the start is a bound.
    const std::vector<EdgeCase> cases = {
        {"seen again without a gap: the program was killed",
         Line("10:00", "seen", "1", "A") + Line("10:05", "join", "2", "B") +
             Line("11:00", "seen", "1", "A"),
         "A", "10:00~-10:05~,11:00~-11:00~+"},
        {"the one it ended",
         Line("10:00", "seen", "1", "A") + Line("10:05", "join", "2", "B") +
             Line("11:00", "seen", "1", "A"),
         "B", "10:05-10:05~"},
        {"one reply's seen lines end nothing",
         Line("10:00", "seen", "1", "A") + Line("10:00", "seen", "2", "B"), "A", "10:00~-10:00~+"},
        {"joined again without a leave",
         Line("10:00", "join", "1", "A") + Line("10:10", "join", "2", "B") +
             Line("10:20", "join", "1", "A"),
         "A", "10:00-10:10~,10:20-10:20~+"},
        {"the same name on two numbers",
         Line("10:00", "join", "1", "A") + Line("10:05", "join", "2", "A") +
             Line("10:10", "leave", "1", "A"),
         "A", "10:00-10:10,10:05-10:10~+"},
        {"a leave without its join, with its time online",
         Line("10:30", "leave", "1", "A", "0:30:00"), "A", "10:00-10:30"},
        {"a leave without its join or time online", Line("10:30", "leave", "1", "A"), "A",
         "10:30~-10:30"},
        {"lines ending in CR LF",
         "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t1\tA\tIGI\t\t0\t0\t\r\n"
         "2026-12-15T10:10:00+01:00\tAlpha\t127.0.0.1:27001\tleave\t1\tA\tIGI\t\t0\t0\t\r\n",
         "A", "10:00-10:10"},
        {"a name the log cut", Line("10:00", "join", "1", "Long\\..."), "Long…", "10:00-10:00~+"},
        {"a thirteenth column", Line("10:00", "join", "1", "A\tx\ty"), "A", ""},
        {"a time that is none", Line("10:61", "join", "1", "A"), "A", ""},
        {"an unknown event", Line("10:00", "arrive", "1", "A"), "A", ""},
        {"escapes", Line("10:00", "join", "1", "a\\\\b\\x01\\n"), "a\\b\x01\n", "10:00-10:00~+"},
    };
    for (const EdgeCase& c : cases) {
        PlayerHistory history;
        history.Feed(c.Log);
        EXPECT_EQ(Shown(history, c.Name), c.Sessions) << c.What;
    }
}

// The gap of one server leaves the other's players on.
TEST(PlayerHistoryEdgeTest, AGapEndsItsOwnServerOnly) {
    PlayerHistory history;
    // A's end moves to 10:40 although that line is C's, because it is a line of the same server.
    // Bravo's gap at 10:30 closes B.
    history.Feed(Line("10:00", "join", "1", "A") +
                 "2026-12-15T10:00:00+01:00\tBravo\t127.0.0.1:27002\tjoin\t1\tB\tIGI\t\t0\t0\t\n" +
                 "2026-12-15T10:30:00+01:00\tBravo\t127.0.0.1:27002\tgap\t\t\t\t\t\t\t\n" +
                 Line("10:40", "leave", "2", "C"));
    EXPECT_EQ(Shown(history, "A"), "10:00-10:40~+");
    EXPECT_EQ(Shown(history, "B"), "10:00-10:30~");
}

TEST(PlayerHistoryEdgeTest, StampsKeepTheirOffset) {
    // A stamp is seconds since 1970 in UTC plus the offset in minutes. The first three are one
    // instant, 16:23:10 UTC, so they share 1797351790 and differ in 60, 0 and -270.
    const std::vector<std::pair<std::string, LogStamp>> cases = {
        {"2026-12-15T17:23:10+01:00", {1797351790, 60}},
        {"2026-12-15T16:23:10+00:00", {1797351790, 0}},
        {"2026-12-15T11:53:10-04:30", {1797351790, -270}},
        {"2024-02-29T00:00:00+00:00", {1709164800, 0}},
    };
    for (const auto& [text, stamp] : cases) {
        EXPECT_EQ(FormatLogStamp(stamp), text);
        PlayerHistory history;
        history.Feed(text + "\tAlpha\t127.0.0.1:27001\tjoin\t1\tA\tIGI\t\t0\t0\t\n");
        ASSERT_EQ(history.Sessions("A").size(), 1U) << text;
        EXPECT_EQ(history.Sessions("A")[0].Start, stamp) << text;
    }
}

}  // namespace
}  // namespace tallyhawk
