// What the history makes of gaps and of players who stay on, and what it reads and prints of
// lines that are odd: times beyond 2106, a host:port with escapes, bytes that are no UTF-8.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "history/HistoryCommand.h"
#include "history/PlayerHistory.h"

namespace tallyhawk {
namespace {

// A line of server Alpha at 2026-12-DD HH:MM:SS+01:00; detail, when given, in a twelfth column.
std::string Line(const std::string& when, const std::string& event, const std::string& number,
                 const std::string& name, const std::string& detail = {}) {
    const bool gap = event == "gap";
    return "2026-12-" + when + "+01:00\tAlpha\t127.0.0.1:27001\t" + event + "\t" + number + "\t" +
           name + (gap ? "\t\t\t\t\t" : "\tIGI\t\t0\t0\t") + (detail.empty() ? "" : "\t" + detail) +
           "\n";
}

// Each session as "START-END": ~ an "at least" bound, + still on; times as written.
std::string Shown(const PlayerHistory& history, const std::string& name) {
    std::string shown;
    for (const Session& s : history.Sessions(name)) {
        shown += (shown.empty() ? "" : ",") + FormatLogStamp(s.Start) +
                 (s.StartAtLeast ? "~" : "") + "-" + FormatLogStamp(s.End) +
                 (s.EndAtLeast ? "~" : "") + (s.StillOn ? "+" : "");
    }
    return shown;
}

struct GapCase {
    const char* What;
    std::string Log;
    std::string Sessions;  // of A
};

TEST(HistoryGapTest, SessionsEndWhereTheProgramLastSawThem) {
    const std::string seen = Line("15T10:00:00", "seen", "1", "A");
    const std::string joined = Line("15T10:00:00", "join", "1", "A");
    const std::vector<GapCase> cases = {
        {"ten minutes seen, then three days nobody watched: until the last line",
         seen + Line("15T10:10:00", "leave", "2", "B") +
             Line("18T10:15:00", "gap", "", "", "not watching since 2026-12-15T10:10:00+01:00"),
         "2026-12-15T10:00:00+01:00~-2026-12-15T10:10:00+01:00~"},
        {"a start-up gap from a zone of its own",
         joined +
             Line("18T10:15:00", "gap", "", "", "not watching since 2026-12-15T04:20:00-05:00"),
         "2026-12-15T10:00:00+01:00-2026-12-15T04:20:00-05:00~"},
        {"no reply: until the last reply",
         joined + Line("15T10:00:18", "gap", "", "", "no reply since 2026-12-15T10:00:03+01:00"),
         "2026-12-15T10:00:00+01:00-2026-12-15T10:00:03+01:00~"},
        {"paused after failures, with the last reply",
         joined + Line("15T10:00:21", "gap", "", "",
                       "paused after failures, no reply since 2026-12-15T10:00:06+01:00"),
         "2026-12-15T10:00:00+01:00-2026-12-15T10:00:06+01:00~"},
        {"a gap that says no time ends at its own",
         joined + Line("15T10:30:00", "gap", "", "", "program closed"),
         "2026-12-15T10:00:00+01:00-2026-12-15T10:30:00+01:00~"},
        {"a time that is none in the detail: the gap's own",
         joined + Line("15T10:30:00", "gap", "", "", "no reply since 2026-12-15T10:61:00+01:00"),
         "2026-12-15T10:00:00+01:00-2026-12-15T10:30:00+01:00~"},
        {"who stays on is told, and his session goes on to that line",
         joined + Line("15T10:10:00", "seen", "1", "A", "still on") +
             Line("15T10:20:00", "seen", "1", "A", "still on"),
         "2026-12-15T10:00:00+01:00-2026-12-15T10:20:00+01:00~+"},
        {"a still-on line without its start opens a session, and ends no other",
         Line("15T10:00:00", "join", "2", "B") + Line("15T10:10:00", "seen", "1", "A", "still on"),
         "2026-12-15T10:10:00+01:00~-2026-12-15T10:10:00+01:00~+"},
        {"a new stretch of seen lines after a still-on line still ends the old one",
         seen + Line("15T10:10:00", "seen", "1", "A", "still on") +
             Line("15T11:00:00", "seen", "1", "A"),
         "2026-12-15T10:00:00+01:00~-2026-12-15T10:10:00+01:00~,"
         "2026-12-15T11:00:00+01:00~-2026-12-15T11:00:00+01:00~+"},
        {"the recorder stopped and a window took over: no leave, no join, a bound each side",
         joined + Line("15T10:30:00", "gap", "", "", "recorder stopped") +
             Line("15T10:30:02", "seen", "1", "A", "taken over from the recorder") +
             Line("15T10:30:02", "seen", "2", "B", "taken over from the recorder") +
             Line("15T10:40:00", "leave", "1", "A"),
         "2026-12-15T10:00:00+01:00-2026-12-15T10:30:00+01:00~,"
         "2026-12-15T10:30:02+01:00~-2026-12-15T10:40:00+01:00"},
        {"a recorder that died wrote no gap: the take-over ends its stretch at its last line",
         joined + Line("15T10:20:00", "seen", "1", "A", "still on") +
             Line("15T10:30:05", "seen", "1", "A", "taken over from the recorder"),
         "2026-12-15T10:00:00+01:00-2026-12-15T10:20:00+01:00~,"
         "2026-12-15T10:30:05+01:00~-2026-12-15T10:30:05+01:00~+"},
    };
    for (const GapCase& c : cases) {
        PlayerHistory history;
        history.Feed(c.Log);
        EXPECT_EQ(Shown(history, "A"), c.Sessions) << c.What;
    }
}

TEST(HistoryGapTest, StillOnRunsToTheLastLineThatSawTheServer) {
    PlayerHistory history;
    history.Feed(Line("15T10:00:00", "join", "1", "A") +
                 Line("15T10:10:00", "seen", "1", "A", "still on") +
                 Line("15T10:20:00", "seen", "1", "A", "still on"));
    const std::vector<PlayerSummary> found = history.Search("A", 10);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].OnlineSeconds, 20 * 60);
    EXPECT_TRUE(found[0].StillOn);
}

// The listing gives the addresses of players already on after a login: their sessions go on,
// and take the address.
TEST(HistoryGapTest, AnAddressFirstListedGoesOnWithTheSessionAndGivesItsAddress) {
    const auto listed = [](const std::string& number, const std::string& name) {
        return "2026-12-15T10:05:00+01:00\tAlpha\t127.0.0.1:27001\tseen\t" + number + "\t" + name +
               "\tIGI\t#0" + number + " 192.0.2.9:200" + number + "\t3\t0\t\taddress listed\n";
    };
    PlayerHistory history;
    history.Feed(Line("15T10:00:00", "join", "1", "A") + Line("15T10:01:00", "join", "2", "B") +
                 listed("1", "A") + listed("2", "B") + Line("15T10:30:00", "leave", "1", "A"));
    EXPECT_EQ(Shown(history, "A"), "2026-12-15T10:00:00+01:00-2026-12-15T10:30:00+01:00");
    EXPECT_EQ(Shown(history, "B"), "2026-12-15T10:01:00+01:00-2026-12-15T10:30:00+01:00~+");
    ASSERT_EQ(history.Sessions("B").size(), 1u);
    EXPECT_EQ(history.Sessions("B")[0].Address, "192.0.2.9");
    EXPECT_EQ(history.Sessions("B")[0].Kills, 3);
}

struct ReportCase {
    const char* What;
    std::string Log;
    std::string Search;
    std::string Out;
};

std::string Stamped(const std::string& stamp, const std::string& target, const std::string& event,
                    const std::string& name) {
    return stamp + "\tAlpha\t" + target + "\t" + event + "\t1\t" + name + "\tIGI\t\t0\t0\t\n";
}

// The session lines of the report.
std::string Sessions(const std::string& report) {
    std::istringstream lines(report);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("session\t")) {
            out += line + "\n";
        }
    }
    return out;
}

TEST(HistoryGapTest, OddLinesAreReadAndPrintedOnce) {
    const std::string t = "127.0.0.1:27001";
    const std::vector<ReportCase> cases = {
        {"after 2106", Stamped("2107-01-01T10:00:00+00:00", t, "join", "Late"), "late",
         "session\tLate\tsince 2107-01-01T10:00:00+00:00\tstill on at 2107-01-01T10:00:00+00:00\t"
         "at least 0:00:00\t-\tkills 0 deaths 0\t127.0.0.1:27001\tAlpha\n"},
        {"the format's last year",
         Stamped("9999-12-31T23:00:00-01:00", t, "join", "Last") +
             Stamped("9999-12-31T23:59:59-01:00", t, "leave", "Last"),
         "last",
         "session\tLast\tsince 9999-12-31T23:00:00-01:00\tuntil 9999-12-31T23:59:59-01:00\t"
         "0:59:59\t-\tkills 0 deaths 0\t127.0.0.1:27001\tAlpha\n"},
        {"before 1970",
         Stamped("1969-07-20T20:17:00+00:00", t, "join", "Eagle") +
             Stamped("1969-07-21T02:56:00+00:00", t, "leave", "Eagle"),
         "eagle",
         "session\tEagle\tsince 1969-07-20T20:17:00+00:00\tuntil 1969-07-21T02:56:00+00:00\t"
         "6:39:00\t-\tkills 0 deaths 0\t127.0.0.1:27001\tAlpha\n"},
        {"host:port escaped once",
         Stamped("2026-12-15T10:00:00+01:00", "odd\\thost\\\\x:1", "join", "Host"), "host",
         "session\tHost\tsince 2026-12-15T10:00:00+01:00\tstill on at 2026-12-15T10:00:00+01:00\t"
         "at least 0:00:00\t-\tkills 0 deaths 0\todd\\thost\\\\x:1\tAlpha\n"},
        {"bytes that are no UTF-8 shown as U+FFFD",
         Stamped("2026-12-15T10:00:00+01:00", t, "join", "Bad\xC3(\xFF\xE2\x82 ok\xF0\x9F\x98\x80"),
         "bad",
         "session\tBad\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD ok\xF0\x9F\x98\x80\tsince "
         "2026-12-15T10:00:00+01:00\tstill on at 2026-12-15T10:00:00+01:00\tat least 0:00:00\t-\t"
         "kills 0 deaths 0\t127.0.0.1:27001\tAlpha\n"},
        {"an escaped byte above the C1 controls is its Latin-1 character",
         Stamped("2026-12-15T10:00:00+01:00", t, "join", "Z\\xE9"), "z",
         "session\tZ\xC3\xA9\tsince 2026-12-15T10:00:00+01:00\tstill on at "
         "2026-12-15T10:00:00+01:00\tat least 0:00:00\t-\tkills 0 deaths 0\t127.0.0.1:27001\t"
         "Alpha\n"},
    };
    for (const ReportCase& c : cases) {
        PlayerHistory history;
        history.Feed(c.Log);
        std::ostringstream out;
        WriteHistoryReport(history, c.Search, out);
        EXPECT_EQ(Sessions(out.str()), c.Out) << c.What;
    }
}

TEST(HistoryGapTest, TheServersOfAPlayerLineAreEscapedOnce) {
    PlayerHistory history;
    history.Feed(Stamped("2026-12-15T10:00:00+01:00", "odd\\thost:1", "join", "Host"));
    std::ostringstream out;
    WriteHistoryReport(history, "host", out);
    EXPECT_NE(out.str().find("\tservers Alpha (odd\\thost:1)\t"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tallyhawk
