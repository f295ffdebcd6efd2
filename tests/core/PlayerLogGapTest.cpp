// The players log's gap lines say why polling stopped seeing the server, and a start over a log
// that has lines records since when nobody watched, read from the file's end. Each gap line is
// an alert as well, and no desktop notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history/PlayerHistory.h"
#include "playerlog/LastLogLine.h"
#include "playerlog/LogFile.h"
#include "playerlog/LogText.h"
#include "playerlog/PollLog.h"
#include "program/ChangeServer.h"
#include "program/Handlers.h"
#include "status/PauseResume.h"
#include "status/PollCycle.h"
#include "support/LogReplies.h"
#include "support/PollScene.h"
#include "support/RosterEvents.h"
#include "support/SplitAt.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// An empty result for a log with no rows keeps back() off an empty vector, so the caller's size
// check fails cleanly instead.
std::vector<std::string> LastRow(const fs::path& file) {
    const auto rows = PlayerLogRows(file);
    return rows.empty() ? std::vector<std::string>{} : rows.back();
}

// Each case gets a fresh scene and polls once before it stops. That poll puts a server and the
// time of a reply on record, which the gap line then has to repeat.
TEST(PlayerLogGap, EveryGapSaysWhy) {
    struct Case {
        std::string reason;
        std::function<void(PollScene&)> stop;
    };
    // Failures come after polls without a reply: the gap says since when.
    const std::string sinceReply = ", no reply since ";
    // A reason ending in the "no reply since" text is only a prefix here, because the time is not
    // known until the scene has polled. The other reasons are compared as they stand.
    const Case cases[] = {
        {"paused by the user", [](PollScene& s) { PauseResume(s.state, s.view); }},
        {"paused after failures" + sinceReply,
         [](PollScene& s) {
             s.sim.Server().SetOversizeStatus(true);  // every receive fails
             // The loop ends as soon as polling switches its own timer off. The bound of
             // kMaxFailedReceives + 1 polls keeps the test finite if that never happens, and the
             // expectation below then reports it.
             for (int i = 0; i <= kMaxFailedReceives && s.view.timerEnabled[Control::Timer1]; ++i) {
                 PollTick(s.state, s.view);
             }
             EXPECT_FALSE(s.view.timerEnabled[Control::Timer1]);
         }},
        {"another server picked", [](PollScene& s) { ChangeServer(s.state, s.view); }},
        {"program closed",
         [](PollScene& s) { LogProgramEnd(s.state, StopReason::ProgramClosed, &s.view); }},
    };
    for (const Case& c : cases) {
        PollScene scene;
        PollTick(scene.state, scene.view);
        // Row 0 is the header, so row 1 is the first event and its time is that of the only reply.
        // It must be read before the stop; at() throws if the poll logged nothing.
        const std::string replied = PlayerLogRows(PlayerLogFile(scene.state.ConfigFile)).at(1)[0];
        c.stop(scene);
        const std::vector<std::string> row = LastRow(PlayerLogFile(scene.state.ConfigFile));
        // Other event lines have 11 fields; a gap adds its reason as a twelfth, index 11. This has
        // to be an ASSERT because the lines below index into the row.
        ASSERT_EQ(row.size(), 12u) << c.reason;
        EXPECT_EQ(row[3], "gap");
        EXPECT_EQ(row[11], c.reason.ends_with(sinceReply) ? c.reason + replied : c.reason);
        ASSERT_EQ(scene.view.alerts.size(), 1u) << c.reason;
        const AlertFacts& alert = scene.view.alerts[0];
        EXPECT_EQ(alert.Kind, AlertKind::Gap);
        EXPECT_EQ(alert.Host, row[2]);
        EXPECT_EQ(alert.Text, row[1] + ": not watched, " + row[11]);
        EXPECT_TRUE(scene.view.notices.empty()) << c.reason;
    }
}

// The gap of six polls without a reply says when the last one came, and the history ends the
// sessions there, not when the sixth poll failed.
TEST(PlayerLogGap, SixPollsWithoutReplyEndTheStretchAtTheLastReply) {
    PlayerLog log;
    // The two replies name the same player, so the second changes nothing in the roster. It only
    // moves the time of the last reply from 0 to 3 s, which the gap must then quote.
    log.Reply({"Sim", "127.0.0.1:26001", {NamedSlot(0, "A")}}, nullptr, MomentAt(0));
    log.Reply({"Sim", "127.0.0.1:26001", {NamedSlot(0, "A")}}, nullptr, MomentAt(3));
    // With six misses the polls fall at 6, 9, 12, 15, 18 and 21 s. The gap line is therefore
    // stamped 21 s, while its reason names 3 s.
    for (int i = 1; i <= kMissesBeforeGap; ++i) {
        log.Miss(MomentAt(3 + 3 * i));
    }
    const std::vector<std::string> gap = SplitAt(log.Waiting().back(), '\t');
    ASSERT_EQ(gap.size(), 12u);
    EXPECT_EQ(gap[0], LogTime(ToLocalTime(MomentAt(21).Wall)));
    EXPECT_EQ(gap[3], "gap");
    const std::string lastReply = LogTime(ToLocalTime(MomentAt(3).Wall));
    EXPECT_EQ(gap[11], "no reply since " + lastReply);
    // Taking the gaps also empties the list, so each one is handed over once; the second call
    // below has to return nothing.
    const std::vector<GapSeen> gaps = log.TakeGaps();
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].Server, "Sim");
    EXPECT_EQ(gaps[0].Target, "127.0.0.1:26001");
    EXPECT_EQ(gaps[0].Detail, gap[11]);
    EXPECT_TRUE(log.TakeGaps().empty());

    PlayerHistory history;
    // Waiting lines carry no line break, so one is added to give the history the text as it would
    // stand in the file.
    for (const std::string& line : log.Waiting()) {
        history.Feed(line + "\n");
    }
    const std::vector<Session> sessions = history.Sessions("A");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(FormatLogStamp(sessions[0].End), lastReply);
    EXPECT_TRUE(sessions[0].EndAtLeast);
    // The session runs from the first reply at 0 s to the last at 3 s. Counting up to the gap's
    // own stamp would give 21. No leave was seen, so the end is only a lower bound.
    EXPECT_EQ(sessions[0].Seconds(), 3);
}

// A stop after unanswered polls says since when; one right after a reply says only why.
TEST(PlayerLogGap, AStopAfterMissesSaysWhenTheLastReplyCame) {
    // Both counts stay below the six misses that make a gap by themselves, so the only gap comes
    // from the stop at 10 s. With two misses, at 3 and 6 s, the reason still names the reply at 0
    // s.
    for (const int misses : {0, 2}) {
        PlayerLog log;
        log.Reply({"Sim", "127.0.0.1:26001", {NamedSlot(0, "A")}}, nullptr, MomentAt(0));
        for (int i = 1; i <= misses; ++i) {
            log.Miss(MomentAt(3 * i));
        }
        log.Gap(MomentAt(10), StopReason::User);
        const std::vector<std::string> gap = SplitAt(log.Waiting().back(), '\t');
        ASSERT_EQ(gap.size(), 12u);
        EXPECT_EQ(gap[11], misses == 0 ? std::string("paused by the user")
                                       : "paused by the user, no reply since " +
                                             LogTime(ToLocalTime(MomentAt(0).Wall)));
    }
}

const std::string kHeader = std::string(kPlayerLogHeader) + "\n";
// The server name holds a backslash followed by the letter t, not a tab, so splitting the line at
// tabs still gives 11 fields.
const std::string kLast =
    "2026-12-15T17:23:27+01:00\tTallyhawk sim | \\t "
    "odd\t127.0.0.1:27302\tleave\t3\tRusty\tIGI\t\t0\t0\t"
    "0:00:02\n";

// Each server polled when the program last stopped gets its own gap, since its own last line.
TEST(PlayerLogGap, AStartOverALogWithLinesRecordsSinceWhenNobodyWatched) {
    PollScene scene;
    const fs::path file = PlayerLogFile(scene.state.ConfigFile);
    // Megabytes of lines before the last ones; a first line with no break at all.
    std::string bytes = kHeader + std::string(3'000'000, 'x') + "\n";
    // The seconds alternate between 00 and 01, and the last index, 999, is odd. This server's gap
    // must therefore say 10:00:01; 10:00:00 would mean an earlier line was used.
    for (int i = 0; i < 1000; ++i) {
        bytes += "2026-12-15T10:00:0" + std::to_string(i % 2) +
                 "+01:00\tOther\t127.0.0.1:1\tseen\t1\tA\tIGI\t\t0\t0\t\n";
    }
    bytes += kLast;
    WriteRawBytes(file, bytes);
    LogProgramStart(scene.state, scene.view);

    const std::string after = ReadRawBytes(file);
    // The start may only append: everything already in the file must remain, byte for byte, ahead
    // of the new gaps.
    ASSERT_EQ(after.substr(0, bytes.size()), bytes);
    std::vector<std::vector<std::string>> gaps;
    for (std::string line : SplitAt(after.substr(bytes.size()), '\n')) {
        if (line.ends_with('\r')) {
            line.pop_back();  // Windows
        }
        // The text ends with a line break, so the split leaves an empty last piece that is not a
        // line.
        if (!line.empty()) {
            gaps.push_back(SplitAt(line, '\t'));
        }
    }
    ASSERT_EQ(gaps.size(), 2u);
    for (const auto& gap : gaps) {
        ASSERT_EQ(gap.size(), 12u);
        EXPECT_EQ(gap[3], "gap");
    }
    // Gaps follow the order of the servers' last lines in the file, so the server of the thousand
    // lines comes before the one on the final line.
    EXPECT_EQ(gaps[0][2], "127.0.0.1:1");
    EXPECT_EQ(gaps[0][11], "not watching since 2026-12-15T10:00:01+01:00");
    EXPECT_EQ(gaps[1][1], "Tallyhawk sim | \\t odd");
    EXPECT_EQ(gaps[1][2], "127.0.0.1:27302");
    EXPECT_EQ(gaps[1][11], "not watching since 2026-12-15T17:23:27+01:00");
    EXPECT_TRUE(scene.view.memos[Control::Memo2].empty());
    ASSERT_EQ(scene.view.alerts.size(), 2u);
    EXPECT_EQ(scene.view.alerts[1].Kind, AlertKind::Gap);
    EXPECT_EQ(scene.view.alerts[1].Host, "127.0.0.1:27302");
    EXPECT_EQ(scene.view.alerts[1].Text,
              "Tallyhawk sim | \\t odd: not watched, not watching since "
              "2026-12-15T17:23:27+01:00");
}

TEST(PlayerLogGap, NoStartGapWithoutLines) {
    // The null pointer stands for no file at all, the other entry for a file with just its header.
    // The cast gives both entries one type, without which the braced list would not compile.
    for (const std::string* content : {static_cast<const std::string*>(nullptr), &kHeader}) {
        PollScene scene;
        const fs::path file = PlayerLogFile(scene.state.ConfigFile);
        if (content != nullptr) {
            WriteRawBytes(file, *content);
        }
        LogProgramStart(scene.state, scene.view);
        // A start with nothing to report must not create the log either.
        EXPECT_EQ(fs::exists(file), content != nullptr);
        if (content != nullptr) {
            EXPECT_EQ(ReadRawBytes(file), *content);
        }
    }
}

TEST(PlayerLogGap, TheLastWholeLineOfEachServerInTheTail) {
    const std::string line =
        "2026-12-15T17:23:27+01:00\tS\t127.0.0.1:1\tjoin\t1\tA\tIGI\t\t0\t0\t\n";
    const std::string other =
        "2026-12-15T17:20:00+01:00\tO\t127.0.0.1:2\tjoin\t1\tB\tIGI\t\t0\t0\t\n";
    struct Case {
        std::string tail;
        bool whole;                      // the tail is the whole file
        std::vector<std::string> times;  // of each server's last line, in the file's order
    };
    // An unfinished last line is ignored, and so is the first piece of a tail that may begin
    // inside a line. In the last case one server appears on both sides of the other; its later
    // line counts, so it comes second although its time is earlier.
    const Case cases[] = {
        {"", true, {}},
        {kHeader, true, {}},
        {kHeader + line, true, {"2026-12-15T17:23:27+01:00"}},
        {"ne\tstarts inside a line\n" + line, false, {"2026-12-15T17:23:27+01:00"}},
        {line, false, {}},  // cut at its start: not a whole line
        {line + "2026-12-15T18:00:00+01:00\tS\t127.0", true, {"2026-12-15T17:23:27+01:00"}},
        {kHeader + "2026-12-15T17:23:27-05:30\tS\tT\tgap\r\n", true, {"2026-12-15T17:23:27-05:30"}},
        {kHeader + "garbage\n", true, {}},
        {kHeader + other + line + other,
         true,
         {"2026-12-15T17:23:27+01:00", "2026-12-15T17:20:00+01:00"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> times;
        for (const LogLineStart& last : LastLogLinesOf(c.tail, c.whole)) {
            times.push_back(last.Time);
        }
        EXPECT_EQ(times, c.times) << c.tail;
    }
}

}  // namespace
}  // namespace tallyhawk
