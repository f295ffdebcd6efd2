// The rules of the server's health on a fake clock: which changes are told, and once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "health/ClockText.h"
#include "health/Health.h"
#include "health/HealthNotice.h"
#include "health/StatusText.h"
#include "os/LocalTime.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// Midnight UTC of a day, so the local time of day it stands for depends on the zone the test runs
// in. Expected texts therefore go through `ClockText` or `ToLocalTime` instead of spelling a time
// out.
const auto kWall0 = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
const auto kSteady0 = std::chrono::steady_clock::time_point(std::chrono::hours(1000));

// Moves both clocks by the same `s` seconds, so a time shown and an age measured agree: `At(5)` is
// two seconds after `At(3)` on either.
Moment At(int s) {
    return {kWall0 + std::chrono::seconds(s), kSteady0 + std::chrono::seconds(s)};
}

// What can happen to the health in a script. The two pauses differ only in the `StopReason` they
// leave, and `Probe` is an answer heard from a probe, kept apart from `Reply`, the answer to a
// status poll.
enum class Do { Reply, PauseByUser, PauseByFailures, Resume, Probe, Refused, Accepted, Change };

struct Action {
    int at;
    Do what;
};

// An event and the second whose review returned it. The equality lets whole lists be compared, so
// an event that is missing, repeated, late or out of order fails the case.
struct Told {
    int at;
    HealthEvent what;
    friend bool operator==(const Told&, const Told&) = default;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of `Told`. The event
// prints as its number in `HealthEvent`.
void PrintTo(const Told& t, std::ostream* os) {
    *os << "{" << t.at << ", " << static_cast<int>(t.what) << "}";
}

// Reviews every second from 0 to `until`, the actions of a second taking effect before it.
std::vector<Told> Script(const std::vector<Action>& script, int until) {
    HealthState health;
    bool polling = true;
    std::vector<Told> told;
    for (int s = 0; s <= until; ++s) {
        // The whole script is scanned each second, so actions need not be sorted by time, but
        // those of one second take effect in the order listed. An action later than `until` is not
        // played.
        for (const Action& a : script) {
            if (a.at != s) {
                continue;
            }
            switch (a.what) {
                case Do::Reply:
                    NoteStatusReply(health, At(s));
                    break;
                case Do::PauseByUser:
                case Do::PauseByFailures:
                    // A pause has two halves that must change together: the flag handed to
                    // `Review`, and the reason kept in the health. `Resume` undoes both.
                    polling = false;
                    health.Paused =
                        a.what == Do::PauseByUser ? StopReason::User : StopReason::Failures;
                    break;
                case Do::Resume:
                    polling = true;
                    health.Paused.reset();
                    break;
                case Do::Probe:
                    NoteProbeAnswer(health, At(s));
                    break;
                case Do::Refused:
                    NoteConsoleLines(health, true, {kKnownRefusal});
                    break;
                case Do::Accepted:
                    // A listing in place of the refusal ends the refused state, so that a later
                    // refusal is told anew.
                    NoteConsoleLines(health, true, {"#00 Player 192.0.2.1:1234", "-"});
                    break;
                case Do::Change:
                    NoteServerChange(health, At(s));
                    break;
            }
        }
        // Reviewed in paused seconds too, and with no new action: a condition that lasts is seen
        // again and again, which is what shows that it is told once.
        for (HealthEvent e : Review(health, polling, At(s))) {
            told.push_back({s, e});
        }
    }
    return told;
}

// One script and all it may tell. `until` is the last second reviewed, itself included, so the
// quiet seconds up to it are checked as well.
struct Case {
    const char* name;
    std::vector<Action> script;
    int until;
    std::vector<Told> told;
};

TEST(Health, EachChangeIsToldOnceAndNoneForTheFirstReply) {
    using E = HealthEvent;
    // Silence is told nine seconds after the last reply, or after the first review if none came: a
    // reply at 1 gives 10, none gives 9. In the long pause, counting on from the reply at 1 would
    // tell of silence at the resume at 40, so nothing is expected there. The second failure pause,
    // at 6, is not told because no reply came since the first.
    const Case cases[] = {
        {"replies every poll tell nothing",
         {{1, Do::Reply}, {4, Do::Reply}, {7, Do::Reply}},
         9,
         {}},
        {"three silent periods tell once", {{1, Do::Reply}}, 30, {{10, E::StopsAnswering}}},
        {"silent from start-up", {}, 12, {{9, E::StopsAnswering}}},
        {"answers again after the silence",
         {{1, Do::Reply}, {15, Do::Reply}},
         16,
         {{10, E::StopsAnswering}, {15, E::AnswersAgain}}},
        {"a failure pause, then the probe hears it once",
         {{1, Do::Reply},
          {4, Do::PauseByFailures},
          {8, Do::Probe},
          {12, Do::Probe},
          {14, Do::Resume},
          {15, Do::Reply}},
         20,
         {{4, E::PausedByFailures}, {8, E::AnswersAgainWhilePaused}}},
        {"the user's pause and the probe's answer tell nothing",
         {{1, Do::Reply}, {2, Do::PauseByUser}, {5, Do::Probe}},
         30,
         {}},
        {"a pause long after the silence was told, then the probe",
         {{1, Do::Reply}, {12, Do::PauseByUser}, {20, Do::Probe}},
         22,
         {{10, E::StopsAnswering}, {20, E::AnswersAgainWhilePaused}}},
        {"a failure pause again after resuming is not told again",
         {{1, Do::Reply}, {3, Do::PauseByFailures}, {5, Do::Resume}, {6, Do::PauseByFailures}},
         8,
         {{3, E::PausedByFailures}}},
        {"a failure pause told after the silence",
         {{1, Do::Reply}, {16, Do::PauseByFailures}, {20, Do::Resume}, {21, Do::Reply}},
         22,
         {{10, E::StopsAnswering}, {16, E::PausedByFailures}, {21, E::AnswersAgain}}},
        {"a long pause is no silence once resumed",
         {{1, Do::Reply}, {2, Do::PauseByUser}, {40, Do::Resume}, {43, Do::Reply}},
         50,
         {}},
        {"another server: nothing told of the first one's recovery",
         {{1, Do::Reply}, {12, Do::Change}, {13, Do::Reply}},
         15,
         {{10, E::StopsAnswering}}},
        {"a refusal is told once while it lasts",
         {{1, Do::Reply},
          {2, Do::Refused},
          {5, Do::Refused},
          {7, Do::Accepted},
          {8, Do::Refused},
          {8, Do::Reply}},
         8,
         {{2, E::RefusesCommands}, {8, E::RefusesCommands}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Script(c.script, c.until), c.told) << c.name;
    }
}

// Checks which console lines change `Refused`. No lines leave it as it was, and a refusal text
// inside a longer listing does not count as one.
TEST(Health, OnlyTheServersRefusalWhileLoggedInCountsAsRefused) {
    struct Lines {
        const char* name;
        bool before;
        bool loggedIn;
        std::vector<std::string> lines;
        bool refused;
    };
    const Lines cases[] = {
        {"the known refusal", false, true, {"Not logged in"}, true},
        {"the refusal a wrong password got", false, true, {"Wrong password, go away"}, true},
        {"a listing", true, true, {"#00 A 192.0.2.1:1", "Not logged in", "-"}, false},
        {"no reply says nothing", true, true, {}, true},
        {"not logged in, a refusal is expected", false, false, {"Not logged in"}, false},
        {"an empty line", true, true, {""}, false},
    };
    for (const Lines& c : cases) {
        HealthState health;
        // The failed login teaches the health this server's own wording of a refusal, which the
        // second row then expects to be recognised beside the known one.
        NoteLoginReply(health, false, "Wrong password, go away");
        // Set after the login reply, since that call can change the flag too, as the end of this
        // test shows.
        health.Refused = c.before;
        NoteConsoleLines(health, c.loggedIn, c.lines);
        EXPECT_EQ(health.Refused, c.refused) << c.name;
    }
    // A fresh state: refused first, then cleared by the accepted login alone, with no listing in
    // between.
    HealthState health;
    NoteConsoleLines(health, true, {"Not logged in"});
    NoteLoginReply(health, true, "");
    EXPECT_FALSE(health.Refused) << "an accepted login";
}

TEST(Health, StatusLineSaysWhenTheLastReplyCameAndWarnsWhenStale) {
    HealthState health;
    StatusFacts facts;
    facts.Polling = true;
    // The first review starts the count of silence, though no reply has come yet.
    Review(health, true, At(0));
    EXPECT_EQ(DescribeStatus(health, facts, At(2)).Reply, "No reply yet");
    NoteStatusReply(health, At(3));
    NotePlayers(health, 12, 32);
    StatusTexts texts = DescribeStatus(health, facts, At(5));
    EXPECT_EQ(texts.Reply, "Last reply " + ClockText(At(3).Wall) + " (0:02 ago)");
    EXPECT_EQ(texts.Players, "Players: 12/32");
    EXPECT_FALSE(texts.Stale);

    // 77 seconds against a reply at 3 makes 74, shown as 1:14: the age runs from the last reply
    // and not from the moment the silence was noticed, which would give 1:05.
    texts = DescribeStatus(health, facts, At(3 + 9 + 65));
    EXPECT_TRUE(texts.Stale);
    EXPECT_EQ(texts.Reply, "No reply since " + ClockText(At(3).Wall) + " (1:14)");
    // Eight seconds after the reply, one short of the nine that count as silence.
    EXPECT_TRUE(DescribeStatus(health, facts, At(11)).Reply.starts_with("Last reply"));

    facts.Polling = false;  // paused: stale at once
    texts = DescribeStatus(health, facts, At(4));
    EXPECT_TRUE(texts.Stale);
    EXPECT_EQ(texts.Reply, "No reply since " + ClockText(At(3).Wall) + " (0:01)");
    // A probe's answer is added to the line but does not become the last reply: the age still runs
    // from 3, so at 21 it is 0:18.
    NoteProbeAnswer(health, At(20));
    EXPECT_EQ(DescribeStatus(health, facts, At(21)).Reply,
              "No reply since " + ClockText(At(3).Wall) + " (0:18); answers again " +
                  ClockText(At(20).Wall) + " - press Start to resume");
}

TEST(Health, StatusLineNamesConsoleRepetitionAndGreeting) {
    HealthState health;
    struct Row {
        StatusFacts facts;
        bool refused;
        std::vector<std::string> expected;  // console, repeat, greeting
    };
    StatusFacts on;
    on.LoggedIn = true;
    on.Repeating = true;
    on.RepeatCommands = 5;
    on.RepeatSeconds = 30;
    on.RepeatNext = At(40).Wall;
    on.Greeting = true;
    // One command takes the singular, and without a next time the line ends after the interval.
    StatusFacts one = on;
    one.RepeatCommands = 1;
    one.RepeatNext.reset();
    const Row rows[] = {
        {StatusFacts{}, false, {"Console: not logged in", "Repeat: off", "Greeting: off"}},
        {on,
         false,
         {"Console: logged in", "Repeat: 5 commands every 30 s, next at " + ClockText(At(40).Wall),
          "Greeting: on"}},
        {one,
         true,
         {"Console: the server refuses commands", "Repeat: 1 command every 30 s", "Greeting: on"}},
    };
    for (const Row& row : rows) {
        // Only this flag changes in the health between rows. It outranks the login: the last row
        // is logged in, yet its console text names the refusal.
        health.Refused = row.refused;
        const StatusTexts texts = DescribeStatus(health, row.facts, At(1));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<std::string>{texts.Console, texts.Repeat, texts.Greeting}),
                  row.expected);
    }
    // No player count has been noted in this health, so a dash stands in for it.
    EXPECT_EQ(DescribeStatus(health, on, At(1)).Players, "Players: -");
}

// The recorder's part: its start's time of day, with the date when it started another day.
TEST(Health, StatusLineSaysSinceWhenTheRecorderRecordsTheServer) {
    const LocalTime at = ToLocalTime(kWall0);
    // Noon of kWall0's day, local time, so that two hours before is the same day.
    const Moment noon = At(((12 - at.Hour) * 60 - at.Minute) * 60 - at.Second);
    // Builds the expected text from the local time, to the minute and without seconds, so that it
    // holds in whatever zone the test runs.
    const auto text = [](std::chrono::system_clock::time_point when, bool withDate) {
        const LocalTime t = ToLocalTime(when);
        char out[64];
        if (withDate) {
            std::snprintf(out, sizeof out,
                          "Recorded by the recorder since %04d-%02d-%02d %02d:%02d", t.Year,
                          t.Month, t.Day, t.Hour, t.Minute);
        } else {
            std::snprintf(out, sizeof out, "Recorded by the recorder since %02d:%02d", t.Hour,
                          t.Minute);
        }
        return std::string(out);
    };
    // 09:23 on noon's own day, so the date is left out.
    const auto earlier = noon.Wall - (2h + 37min);
    // 10:00 the day before. The date is shown because the day differs, not because of the hours
    // passed.
    const auto yesterday = noon.Wall - 26h;
    struct Row {
        bool recorded;
        std::optional<std::chrono::system_clock::time_point> since;
        std::string expected;
    };
    // A start time is ignored while the server is not recorded, and a recorded one without a start
    // time gets the text without "since".
    const Row rows[] = {
        {false, earlier, ""},
        {true, std::nullopt, "Recorded by the recorder"},
        {true, earlier, text(earlier, false)},
        {true, yesterday, text(yesterday, true)},
    };
    for (const Row& row : rows) {
        StatusFacts facts;
        facts.Recorded = row.recorded;
        facts.RecorderSince = row.since;
        EXPECT_EQ(DescribeStatus(HealthState{}, facts, noon).Recorder, row.expected);
    }
}

// Hours appear from 3600 seconds on, and the minutes are then padded to two digits: 3723 is
// 1:02:03, while 65 is 1:05. A negative age, as when a clock steps back, shows as 0:00.
TEST(Health, AgesInMinutesAndSecondsThenHours) {
    const std::pair<std::chrono::seconds, const char*> ages[] = {
        {0s, "0:00"},     {7s, "0:07"},       {65s, "1:05"},
        {3599s, "59:59"}, {3723s, "1:02:03"}, {-5s, "0:00"}};
    for (const auto& [span, text] : ages) {
        EXPECT_EQ(AgeText(span), text);
    }
}

}  // namespace
}  // namespace tallyhawk

namespace tallyhawk {
namespace {

// Notices go to the desktop as UTF-8, while the server list holds code-page bytes.
TEST(Health, NoticesNameTheServerInUtf8) {
    // The single byte E9 must come out as the two UTF-8 bytes of é. An empty name leaves the
    // address alone, without parentheses.
    EXPECT_EQ(ServerTitle("Caf\xE9", "127.0.0.1:26001"), "Café (127.0.0.1:26001)");
    EXPECT_EQ(ServerTitle("", "127.0.0.1:26001"), "127.0.0.1:26001");
    const HealthState health;
    const Notice notice =
        HealthNotice(HealthEvent::AnswersAgainWhilePaused, "t", "Caf\xE9", health, Moment{});
    // Only the start is compared, as the rest depends on the moment given. The notice has a long
    // dash where the status line has a hyphen, so the two wordings are checked separately.
    EXPECT_TRUE(notice.Body.starts_with("Café answers again — press Start to resume ("))
        << notice.Body;
}

}  // namespace
}  // namespace tallyhawk
