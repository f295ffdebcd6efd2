// The players log: events from successive replies of one server, the text of its lines, and
// its file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "os/AppendLock.h"
#include "os/FileFault.h"
#include "playerlog/LogFile.h"
#include "playerlog/LogLimits.h"
#include "playerlog/LogText.h"
#include "playerlog/PlayerLog.h"
#include "serverlist/TextFile.h"
#include "support/LogReplies.h"
#include "support/RosterEvents.h"
#include "support/SplitAt.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono;

// The team follows the parity of the number: Slot(7, ...) plays for Consp and Slot(0, ...) for
// IGI. The other two scores are fixed, so a test that varies the name or the kills varies nothing
// else.
PlayerSlot Slot(int number, const std::string& name, const std::string& kills = "0") {
    return {std::to_string(number), name, kills, "1", "50", number % 2 ? "Consp" : "IGI"};
}

// The target is the host:port that the log keeps a stretch for. Replies built with the default
// belong to one stretch, and a case passes another target to break it.
ServerReply On(std::vector<PlayerSlot> players, const std::string& target = "127.0.0.1:26001") {
    return {"Sim", target, std::move(players)};
}

// s seconds into the run.
Moment At(int s) {
    // Both clocks advance by the same s, so the time written in a line and the time online worked
    // out for it can be checked from one number.
    return {system_clock::time_point(seconds(1'700'000'000 + s)),
            steady_clock::time_point(seconds(s))};
}

// "event number name [online]" of every waiting line.
std::vector<std::string> Events(const PlayerLog& log) {
    std::vector<std::string> events;
    for (const std::string& line : log.Waiting()) {
        // Splitting at each tab relies on tabs inside names being escaped; a raw one would shift
        // every later column and fail the count below.
        const std::vector<std::string> f = SplitAt(line, '\t');
        // A gap says why in a twelfth column, and so does a seen of one who stays on.
        EXPECT_EQ(f.size(), (f.size() > 3 && f[3] == "gap") || IsStillOn(line) ? 12u : 11u) << line;
        // EXPECT_EQ reports a line with too few columns but does not stop, so this check keeps the
        // indexes up to 10 in range.
        if (f.size() >= 11) {
            // A line without a player number, such as a gap, is reduced to its event alone; other
            // lines add number and name, as in "leave 3 B".
            const std::string tail = f[4].empty() ? "" : " " + f[4] + " " + f[5];
            events.push_back(f[3] + tail + (f[10].empty() ? "" : " " + f[10]) +
                             (IsStillOn(line) ? " (still on)" : ""));
        }
    }
    return events;
}

// One scripted run: steps drives an empty log, and events is what Events() must give for all lines
// still waiting, in order.
struct EventCase {
    const char* name;
    std::function<void(PlayerLog&)> steps;
    std::vector<std::string> events;
};

TEST(PlayerLogTest, RepliesBecomeEvents) {
    // Reports missed polls 3 s apart: misses(log, 6, 3) calls Miss at 3, 6, 9, 12, 15 and 18 s.
    const auto misses = [](PlayerLog& log, int count, int from) {
        for (int i = 0; i < count; ++i) {
            log.Miss(At(from + 3 * i));
        }
    };
    const std::vector<EventCase> cases = {
        {"the first reply only sees",
         [](PlayerLog& log) {
             // The reply lists 3 before 0, but the lines come out by number. The first reply of a
             // stretch cannot tell who has just come, so both players are seen, not joined.
             log.Reply(On({Slot(3, "B"), Slot(0, "A")}), nullptr, At(0));
         },
         {"seen 0 A", "seen 3 B"}},
        {"numbers come and go; a join's time online is known, a seen one's is not",
         [](PlayerLog& log) {
             // B was only seen, so his leave has no time online. C joined at 10 and is gone at
             // 3735, which makes 3725 s, or 1:02:05. A, silent since 0, is also past ten minutes
             // by then, and his line follows the leave.
             log.Reply(On({Slot(0, "A"), Slot(3, "B")}), nullptr, At(0));
             log.Reply(On({Slot(0, "A"), Slot(5, "C")}), nullptr, At(10));
             log.Reply(On({Slot(0, "A")}), nullptr, At(3735));
         },
         {"seen 0 A", "seen 3 B", "leave 3 B", "join 5 C", "leave 5 C 1:02:05",
          "seen 0 A (still on)"}},
        {"who stays on is told ten minutes after his last line, polled every 3 s",
         [](PlayerLog& log) {
             // A has lines at 0, 600 and 1200 s, B at 300 and 900 s. The last poll is at 1497 s,
             // just short of B's next line at 1500, so exactly five lines are expected.
             for (int s = 0; s < 1500; s += 3) {
                 std::vector<PlayerSlot> players = {Slot(0, "A")};
                 if (s >= 300) {
                     players.push_back(Slot(1, "B"));
                 }
                 log.Reply(On(players), nullptr, At(s));
             }
         },
         {"seen 0 A", "join 1 B", "seen 0 A (still on)", "seen 1 B (still on)",
          "seen 0 A (still on)"}},
        {"a number with a new name leaves under the old one first",
         [](PlayerLog& log) {
             log.Reply(On({Slot(2, "X")}), nullptr, At(0));
             // Leaves are written before joins, and the joins go by number: Z with 1 precedes Y
             // with 2, though the reply lists Y first.
             log.Reply(On({Slot(2, "Y"), Slot(1, "Z")}), nullptr, At(3));
         },
         {"seen 2 X", "leave 2 X", "join 1 Z", "join 2 Y"}},
        {"scores change nothing; a player listed twice counts once",
         [](PlayerLog& log) {
             log.Reply(On({Slot(4, "D", "1")}), nullptr, At(0));
             // The kills of D go from 1 to 9 without a line, since a player is the same as long as
             // number and name are. The doubled E must not give two joins.
             log.Reply(On({Slot(4, "D", "9"), Slot(6, "E"), Slot(6, "E")}), nullptr, At(3));
         },
         {"seen 4 D", "join 6 E"}},
        {"five polls without a reply keep the stretch",
         [&](PlayerLog& log) {
             // The misses fall at 3 to 15 s. The stretch is still running at 18 s, so B is a join
             // and A, already known, gets no second line.
             log.Reply(On({Slot(1, "A")}), nullptr, At(0));
             misses(log, 5, 3);
             log.Reply(On({Slot(1, "A"), Slot(2, "B")}), nullptr, At(18));
         },
         {"seen 1 A", "join 2 B"}},
        {"the sixth ends it with a gap, and nobody leaves",
         [&](PlayerLog& log) {
             // The sixth miss, at 18 s, writes the gap. The reply at 40 s then opens a new
             // stretch: B is seen rather than joined, and A gets no leave, because nobody watched
             // him go.
             log.Reply(On({Slot(1, "A")}), nullptr, At(0));
             misses(log, 6, 3);
             log.Reply(On({Slot(2, "B")}), nullptr, At(40));
         },
         {"seen 1 A", "gap", "seen 2 B"}},
        {"a gap only ends a stretch that runs",
         [](PlayerLog& log) {
             // The first gap finds no stretch and writes nothing. The empty reply starts one
             // without writing a line, so the gap at 6 s counts, and the one at 9 s again finds
             // nothing to end.
             log.Gap(At(0), StopReason::User);
             log.Reply(On({}), nullptr, At(3));
             log.Gap(At(6), StopReason::User);
             log.Gap(At(9), StopReason::User);
         },
         {"gap"}},
        {"another host:port starts a stretch of its own",
         [](PlayerLog& log) {
             // The same player is seen twice, because what was known under the first target does
             // not carry over to the second.
             log.Reply(On({Slot(1, "A")}), nullptr, At(0));
             log.Reply(On({Slot(1, "A")}, "localhost:26001"), nullptr, At(3));
         },
         {"seen 1 A", "gap", "seen 1 A"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLog log;
        c.steps(log);
        EXPECT_EQ(Events(log), c.events);
    }
}

TEST(PlayerLogTest, LinesCarryEveryColumn) {
    PlayerAddresses addresses;
    // Addresses are looked up by player number, so only player 7 has one here.
    addresses[7] = "#07 192.0.2.7:2000";
    PlayerLog log;
    // The result rises for a join only: 0 for players merely seen, 1 when player 7 comes, and 0
    // again when only his score changes.
    EXPECT_EQ(log.Reply(On({Slot(1, "A")}), nullptr, At(0)), 0);
    EXPECT_EQ(log.Reply(On({Slot(1, "A"), Slot(7, "Ren\xE9\tX", "12")}), &addresses, At(3)), 1);
    addresses[7].clear();  // not listed any more: the leave keeps the address last listed
    EXPECT_EQ(log.Reply(On({Slot(1, "A"), Slot(7, "Ren\xE9\tX", "15")}), &addresses, At(6)), 0);
    // Player 7 joined at 3 s and is missing at 70 s, which gives 67 s online, or 0:01:07. His
    // leave takes the kills from the reply at 6 s, the last that listed him, so 15 and not 12.
    log.Reply(On({Slot(1, "A")}), &addresses, At(70));
    // Seen, join and leave. The assertion must stop the test on fewer lines, as the next steps
    // index the second and third.
    ASSERT_EQ(log.Waiting().size(), 3u);

    const std::vector<std::string> join = SplitAt(log.Waiting()[1], '\t');
    const std::vector<std::string> leave = SplitAt(log.Waiting()[2], '\t');
    // The time text depends on the zone of the machine, so it is compared with the same conversion
    // here and then taken over into the expected rows.
    EXPECT_EQ(join[0], LogTime(ToLocalTime(At(3).Wall)));
    // The name arrives as single bytes with a real tab in it; in the file the \xE9 is two UTF-8
    // bytes and the tab is a backslash and a t. The last column, time online, stays empty for a
    // join.
    const std::vector<std::string> expectedJoin = {join[0],
                                                   "Sim",
                                                   "127.0.0.1:26001",
                                                   "join",
                                                   "7",
                                                   "Ren\xC3\xA9\\tX",
                                                   "Consp",
                                                   "#07 192.0.2.7:2000",
                                                   "12",
                                                   "1",
                                                   ""};
    EXPECT_EQ(join, expectedJoin);
    const std::vector<std::string> expectedLeave = {
        leave[0],          "Sim",   "127.0.0.1:26001",    "leave", "7",
        "Ren\xC3\xA9\\tX", "Consp", "#07 192.0.2.7:2000", "15",    "1",
        "0:01:07"};
    EXPECT_EQ(leave, expectedLeave);
    EXPECT_EQ(SplitAt(kPlayerLogHeader, '\t').size(), 12u) << "the last, detail, for actions";
    EXPECT_EQ(join.size(), 11u) << "events of the server keep the first eleven";
}

// Full, the queue counts what it cannot take; the count and the gap that ends the stretch go
// into the places kept for them, and no stretch starts until there is room again.
TEST(PlayerLogTest, QueueStaysBoundedInLinesAndKeepsTheGap) {
    // The reserved lines come on top, so ordinary events have exactly 40 places.
    PlayerLog log(QueueLimits{kMaxWaitingBytes, kReservedLines + 40});
    std::vector<PlayerSlot> players;
    for (int n = 0; n < 20; ++n) {
        players.push_back(Slot(n, "A"));
    }
    log.Reply(On(players), nullptr, At(0));
    // The first reply fills 20 places with seen lines. Each renaming adds a leave and a join, so
    // rounds 1 to 10 fill the other 20, and round 11 finds no place for its two lines, which are
    // counted as dropped.
    for (int i = 1; i <= 11; ++i) {
        players[static_cast<std::size_t>(i % 20)].Name = "B";  // a leave and a join
        log.Reply(On(players), nullptr, At(3 * i));
        ASSERT_LE(log.Waiting().size(), 40u);
    }
    EXPECT_EQ(log.Waiting().size(), 40u);
    EXPECT_EQ(log.Dropped(), 2);
    // The queue now goes past 40: a line for the dropped events and then the gap take reserved
    // places, so the file shows both that lines are missing and where the stretch ends.
    log.Gap(At(36), StopReason::User);
    const std::vector<std::string> events = Events(log);
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"dropped", "gap"}));
    log.Reply(On(players), nullptr, At(39));  // still no room: nothing starts
    EXPECT_FALSE(log.Observing());

    // Written takes lines off the front, oldest first, so all but the newest go and the gap is
    // left. With room again, the next reply starts a stretch and its player is seen.
    log.Written(log.Waiting().size() - 1);
    log.Reply(On({Slot(0, "A")}), nullptr, At(42));
    EXPECT_EQ(Events(log), (std::vector<std::string>{"gap", "seen 0 A"}));
}

TEST(PlayerLogTest, FieldsAreUtf8WithVisibleEscapes) {
    // The backslash is doubled so that an escape can't be confused with the same characters typed
    // in a name. The explicit length 5 keeps the zero byte in the text, which would otherwise end
    // at it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ghost Rider", "Ghost Rider"},
        {"a\tb", "a\\tb"},
        {"cr\rlf\n", "cr\\rlf\\n"},
        {"back\\slash", "back\\\\slash"},
        {std::string("\x01nul\x00", 5) + "\x1b[31m\x7f", "\\x01nul\\x00\\x1B[31m\\x7F"},
        {"Ren\xE9 M\xFCller", "Ren\xC3\xA9 M\xC3\xBCller"},
#ifndef _WIN32
        {"\x81\x9d"
         "2J",
         "\\x81\\x9D2J"},  // C1 controls: the bytes Windows-1252 leaves out
        {"\x8Aimon \x85\x9b\x80", "\u0160imon \u2026\u203A\u20AC"},  // and its letters
        {"\xFF", "\xC3\xBF"},
#endif
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(LogField(text), field);
    }
}

TEST(PlayerLogTest, TimesAndDurations) {
    // The last field is the offset from UTC in minutes: 60 gives +01:00, and -210 gives -03:30,
    // with one sign for hours and minutes together. Zero is written as +00:00.
    EXPECT_EQ(LogTime({2026, 12, 15, 16, 48, 9, 60}), "2026-12-15T16:48:09+01:00");
    EXPECT_EQ(LogTime({2027, 1, 2, 3, 4, 5, -210}), "2027-01-02T03:04:05-03:30");
    EXPECT_EQ(LogTime({2027, 7, 1, 0, 0, 0, 0}), "2027-07-01T00:00:00+00:00");
    EXPECT_EQ(LogDuration(seconds(0)), "0:00:00");
    EXPECT_EQ(LogDuration(seconds(3723)), "1:02:03");
    // Hours do not roll over into days: 100000 s is 27 h, 46 min and 40 s. A negative duration is
    // written as zero.
    EXPECT_EQ(LogDuration(seconds(100000)), "27:46:40");
    EXPECT_EQ(LogDuration(seconds(-5)), "0:00:00");
}

// The zone comes from TZ; the local fields and the offset must agree with UTC.
TEST(PlayerLogTest, LocalTimeCarriesItsOffset) {
    const char* old = std::getenv("TZ");
    // Copied before the zone changes, because the pointer from getenv may no longer be good once
    // the environment is modified.
    const std::string saved = old ? old : "";
    const auto setZone = [](const char* zone) {
#ifdef _WIN32
        _putenv_s("TZ", zone);
        _tzset();
#else
        // An empty text stands for no TZ at all, so restoring a run that had none removes the
        // variable instead of leaving an empty one.
        if (zone[0] == '\0') {
            unsetenv("TZ");
        } else {
            setenv("TZ", zone, 1);
        }
        tzset();
#endif
    };
    // In TZ the sign is the opposite of the written offset: it tells what to add to local time to
    // reach UTC, so -05:30 lies east and must come out as +05:30.
    setZone("XYZ-05:30");
    const LocalTime east = ToLocalTime(system_clock::time_point(seconds(86400 + 3600)));
    setZone("XYZ+03");
    const LocalTime west = ToLocalTime(system_clock::time_point(seconds(86400 + 3600)));
    // Restored before the checks, which need only the two values already converted, so a failure
    // leaves no foreign zone to later tests.
    setZone(saved.c_str());
    // The moment is 01:00 UTC on 2 January 1970. East it is 06:30 the same day; west it is 22:00
    // the day before, so the date must change with the zone too.
    EXPECT_EQ(LogTime(east), "1970-01-02T06:30:00+05:30");
    EXPECT_EQ(LogTime(west), "1970-01-01T22:00:00-03:00");
}

TEST(PlayerLogFileTest, HeaderOnceOwnerOnlyAndWholeOrNothing) {
    TempDir dir;
    const auto file = PlayerLogFile(dir / "config.cfg");
    EXPECT_EQ(file, dir / "players.log");
    const std::string header = std::string(kPlayerLogHeader) + "\n";
    const auto content = [&] {
        std::string bytes = ReadRawBytes(file);
        // Carriage returns are dropped so that one expected text serves every platform's line
        // ends.
        std::erase(bytes, '\r');
        return bytes;
    };

    AppendLogLines(file, {"a", "b"});
    AppendLogLines(file, {"c"});
    EXPECT_EQ(content(), header + "a\nb\nc\n");
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif

    // The fault strikes at the flush, after the lines have been handed over, yet neither d nor e
    // may remain: the caller keeps them waiting and would write them twice otherwise.
    FailNextFileStep(FileStep::Flush, std::make_error_code(std::errc::no_space_on_device));
    EXPECT_THROW(AppendLogLines(file, {"d", "e"}), FileError);
    EXPECT_EQ(content(), header + "a\nb\nc\n");

    {
        std::error_code ec;
        // The lock lasts until the end of this block. While it is held an append throws instead of
        // writing f; once it is released, g goes in as usual.
        const AppendLock other(file, ec);  // another copy appending at this moment
        ASSERT_TRUE(other.Held()) << ec.message();
        EXPECT_THROW(AppendLogLines(file, {"f"}), FileError);
    }
    AppendLogLines(file, {"g"});
    EXPECT_EQ(content(), header + "a\nb\nc\ng\n");

    WriteRawBytes(file, "");  // emptied by the user: a header again
    AppendLogLines(file, {"h"});
    EXPECT_EQ(content(), header + "h\n");
}

}  // namespace
}  // namespace tallyhawk
