// Alerts over the real transport (Qt Network on its thread) to a web service of the test's on
// 127.0.0.1: the recorder's watched, down and back, its end's gaps and their bounded flush; a
// time-out, a 429 and a burst; the command line's --test-alert; and an alerts.cfg others may
// read, refused.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "LoopbackHttp.h"
#include "alerts/AlertCenter.h"
#include "app/QtAlertTransport.h"
#include "record/Recorder.h"
#include "support/SimFixture.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The default mode is 0600, for the owner alone; a file with wider read rights is refused, as the
// last test shows.
void WriteSecret(const std::filesystem::path& file, const std::string& text,
                 std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write) {
    WriteRawBytes(file, text);
    std::filesystem::permissions(file, mode);
}

// The first request whose body holds part, waiting for it up to within.
std::optional<LoopbackHttp::Request> Await(const LoopbackHttp& http, const std::string& part,
                                           std::chrono::milliseconds within,
                                           const std::function<void()>& meanwhile = {}) {
    // The requests are looked through before the time is checked, so a wait of 0 ms still takes
    // one look. The tests use that to ask whether something has already arrived. The function
    // meanwhile runs between looks, for callers who must keep the sender going on this same
    // thread.
    const auto until = Clock::now() + within;
    for (;;) {
        for (const LoopbackHttp::Request& request : http.Requests()) {
            if (Holds(request.Body, part)) {
                return request;
            }
        }
        if (Clock::now() >= until) {
            return std::nullopt;
        }
        if (meanwhile) {
            meanwhile();
        }
        std::this_thread::sleep_for(20ms);
    }
}

// One server listed as "night", calling itself "Clan Night", with a player; a web service of the
// test's own beside it.
sim::SimOptions OnePlayerClanNight() {
    sim::SimOptions options;
    options.Players = 1;
    options.HostName = "Clan Night";
    return options;
}

// The members are built before the constructor's body runs, so the simulator's port is known when
// config.cfg is written: the list's name, the address and the port, a line each.
struct NightServer {
    NightServer() {
        WriteRawBytes(dir / "config.cfg",
                      "night\r\n127.0.0.1\r\n" + std::to_string(sim.Port()) + "\r\n");
    }
    TempDir dir;
    LoopbackHttp http;
    SimFixture sim{OnePlayerClanNight()};
};

TEST(Alerts, TheRecorderSendsAWatchedJoinAndAServerDownWithoutTheAddress) {
    NightServer night;
    TempDir& dir = night.dir;
    LoopbackHttp& http = night.http;
    SimFixture& sim = night.sim;
    WriteRawBytes(dir / "players.notes",
                  "kind\tname or address\twatched\tnote\nname\tRusty\tyes\tteamkills\n");
    // A line holds the output's name, its format, its URL and the events it wants, parted by tabs.
    // The first output takes all events, the second watched joins alone.
    WriteSecret(dir / "alerts.cfg", "bot\tjson\t" + http.Url() + "\tall\nchat\tdiscord\t" +
                                        http.Url("/discord/secret-token") + "\twatched\n");
    std::ostringstream out;
    int step = 0;
    const auto start = Clock::now();
    const auto seen = [&](const std::string& part) { return Await(http, part, 0ms).has_value(); };
    RecordOptions record;
    record.ConfigFile = dir / "config.cfg";
    record.Period = 300ms;
    record.Alerts = std::make_shared<QtAlertTransport>();
    // The recorder asks this whether to stop, and the test also uses it to move the scene on:
    // join, then silence, then the end. Each step waits for the evidence of the one before, so
    // nothing hangs on how fast the polls run.
    const auto done = [&] {
        // Ends a run that is stuck, and the failure names the step it was stuck at.
        if (Clock::now() - start > 20s) {
            ADD_FAILURE() << "step " << step << " never came: " << out.str()
                          << http.Requests().size();
            return true;
        }
        // Rusty may join only after the log shows the first player as seen. Had he been there at
        // the first reply, he would be told as being on the server, not as joining.
        if (step == 0 && std::filesystem::exists(dir / "players.log") &&
            Holds(ReadRawBytes(dir / "players.log"), "\tseen\t")) {
            sim.Server().Join("Rusty", "192.0.2.20:2000", 1);
            ++step;
        } else if (step == 1 && seen(R"("event":"watched")") && seen(R"("content":)")) {
            sim.Server().SetSilent(true);
            ++step;
        }
        // a silent server is asked again only after 30 s, too long here for its "back"
        return step == 2 && seen(R"("event":"down")");
    };
    EXPECT_EQ(RunRecorder(record, out, done), 0);
    // No wait is needed: the recorder stopped because these requests had come.
    const auto watched = Await(http, R"("event":"watched")", 0ms);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(Holds(watched->Body, R"("server":"night","host":"127.0.0.1:)")) << watched->Body;
    EXPECT_TRUE(Holds(watched->Body, R"("name":"Rusty")")) << watched->Body;
    EXPECT_TRUE(Holds(watched->Body,
                      "\"text\":\"Watched: Rusty joined Clan Night \u2014 note: teamkills\""))
        << watched->Body;
    const auto discord = Await(http, R"("content":)", 0ms);
    ASSERT_TRUE(discord);
    // With an empty parse list Discord makes no ping of anything in the text, so a player's name
    // cannot call on people.
    EXPECT_TRUE(Holds(discord->Body, R"("allowed_mentions":{"parse":[]})")) << discord->Body;
    for (const LoopbackHttp::Request& request : http.Requests()) {
        EXPECT_FALSE(Holds(request.Body, "192.0.2.20")) << request.Body;
        EXPECT_FALSE(Holds(request.Body, R"("event":"down")") &&
                     Holds(request.Body, R"("content")"));  // chat wants joins only
    }
    // The token is part of the chat's URL, so this fails if the recorder prints that URL whole.
    EXPECT_FALSE(Holds(out.str(), "secret-token")) << out.str();
}

// A silent server is asked again after the shortened back-off: its down, then its back, reach
// the output; at the end its `recorder stopped` gap goes out before the recorder returns.
TEST(Alerts, TheRecorderSendsDownThenBackAndItsClosingGapBeforeItEnds) {
    NightServer night;
    TempDir& dir = night.dir;
    LoopbackHttp& http = night.http;
    SimFixture& sim = night.sim;
    WriteSecret(dir / "alerts.cfg", "bot\tjson\t" + http.Url() + "\tdown,back,gap\n");
    std::ostringstream out;
    RecordOptions record;
    record.ConfigFile = dir / "config.cfg";
    record.Period = 300ms;
    // One pause of 500 ms in place of the usual 30 s, so the server's return is noticed within the
    // test's 20 s.
    record.SilentBackoff = {500ms};
    record.Alerts = std::make_shared<QtAlertTransport>();
    const auto start = Clock::now();
    const auto seen = [&](const std::string& part) { return Await(http, part, 0ms).has_value(); };
    int step = 0;
    Clock::time_point stopped{};
    const auto done = [&] {
        if (Clock::now() - start > 20s) {
            ADD_FAILURE() << "step " << step << " never came: " << out.str();
            return true;
        }
        if (step == 0 && std::filesystem::exists(dir / "players.log") &&
            Holds(ReadRawBytes(dir / "players.log"), "\tseen\t")) {
            sim.Server().SetSilent(true);
            ++step;
        } else if (step == 1 && seen(R"("event":"down")")) {
            // The server answers again only once its "down" has arrived; sooner, the outage might
            // pass without an alert.
            sim.Server().SetSilent(false);
            ++step;
        } else if (step == 2 && seen(R"("event":"back")")) {
            // Taken as the recorder is told to stop, so the check below measures the ending alone
            // and not the whole run.
            stopped = Clock::now();
            return true;
        }
        return false;
    };
    EXPECT_EQ(RunRecorder(record, out, done), 0);
    EXPECT_LT(Clock::now() - stopped, 2s);
    // Looked for without waiting, since the closing gap must have been sent before RunRecorder
    // returned.
    const auto gap = Await(http, "recorder stopped", 0ms);
    ASSERT_TRUE(gap) << out.str();
    EXPECT_TRUE(Holds(gap->Body, R"("event":"gap","server":"night","host":"127.0.0.1:)"))
        << gap->Body;
    EXPECT_FALSE(Holds(out.str(), "not sent")) << out.str();
}

// A web service that never answers cannot hold the end: what waits is counted instead.
TEST(Alerts, TheRecorderEndsWithinItsBudgetAndCountsTheAlertsNotSent) {
    TempDir dir;
    LoopbackHttp http;
    // Two requests are left without an answer, so a second try would fare no better than the
    // first.
    http.Script({{0, {}, {}, true}, {0, {}, {}, true}});
    SimFixture sim;
    WriteRawBytes(dir / "config.cfg", "sim\r\n127.0.0.1\r\n" + std::to_string(sim.Port()) + "\r\n");
    // With gaps as the one event wanted, the closing gap is the single alert that can be left
    // over, which makes the count below exactly 1.
    WriteSecret(dir / "alerts.cfg", "bot\tjson\t" + http.Url() + "\tgap\n");
    std::ostringstream out;
    RecordOptions record;
    record.ConfigFile = dir / "config.cfg";
    record.Period = 300ms;
    record.Alerts = std::make_shared<QtAlertTransport>();
    const auto start = Clock::now();
    Clock::time_point stopped{};
    const auto done = [&] {
        const bool seen = std::filesystem::exists(dir / "players.log") &&
                          Holds(ReadRawBytes(dir / "players.log"), "\tseen\t");
        if (seen || Clock::now() - start > 10s) {
            stopped = Clock::now();
            return true;
        }
        return false;
    };
    EXPECT_EQ(RunRecorder(record, out, done), 0);
    const auto took = Clock::now() - stopped;
    // The lower bound shows that the recorder does give the service time to answer, the upper one
    // that it then gives up. A request alone would time out only after 5 s.
    EXPECT_GE(took, 1400ms);
    EXPECT_LT(took, 2s);
    EXPECT_TRUE(Holds(out.str(), "tallyhawk: 1 alert not sent\n")) << out.str();
    // The request did reach the service. An alert counts as not sent when its answer is missing,
    // even if its text went out.
    EXPECT_TRUE(Await(http, "recorder stopped", 0ms)) << out.str();
}

// One output on the real transport, pumped by the test as the recorder's loop would.
struct Pumped {
    TempDir dir;
    LoopbackHttp http;
    std::vector<std::string> said;
    // Declared last and so destroyed first, while the lines its callback writes to and the web
    // service still exist.
    std::unique_ptr<AlertCenter> center;
    explicit Pumped(const std::string& events = "all") {
        WriteSecret(dir / "alerts.cfg", "bot\tjson\t" + http.Url() + "\t" + events + "\n");
        // The callback keeps this, so a Pumped has to stay where it was built. What the center
        // reports is gathered in said, where a test can check that it stayed quiet.
        center = std::make_unique<AlertCenter>(
            dir / "alerts.cfg", std::make_shared<QtAlertTransport>(),
            [this](const std::string& line) { said.push_back(line); });
        center->Pump(Clock::now());
    }
    void Raise(const std::string& host, const std::string& name) {
        // The server's name is made from the host, so "h:12" is told as "S h:12" and the alerts of
        // one host can be folded together.
        center->Raise({AlertKind::Watched, "S " + host, host, name, "192.0.2.1", "joined " + name},
                      std::chrono::system_clock::now(), Clock::now());
    }
    std::function<void()> Pump() {
        return [this] { center->Pump(Clock::now()); };
    }
};

TEST(Alerts, ATimeOutIsTriedAgainAndA429sRetryAfterIsHonoured) {
    Pumped p;
    // The first request gets no answer, the second a 429 that asks for one second; the third is
    // beyond the script and ends the exchange.
    p.http.Script({{0, {}, {}, true}, {429, "Retry-After: 1\r\n", {}, false}});
    p.Raise("h:1", "Rusty");
    const auto until = Clock::now() + 15s;
    while (p.http.Requests().size() < 3 && Clock::now() < until) {
        p.center->Pump(Clock::now());
        std::this_thread::sleep_for(20ms);
    }
    const std::vector<LoopbackHttp::Request> got = p.http.Requests();
    ASSERT_EQ(got.size(), 3U);
    // The same alert in all three: it was tried again, neither lost nor replaced.
    for (const auto& request : got) {
        EXPECT_TRUE(Holds(request.Body, "joined Rusty")) << request.Body;
    }
    // 5 s without an answer and the first pause of 2 s; then the second the service asked for
    EXPECT_GE(got[1].At - got[0].At, 6500ms);
    // About 7 s are expected, 5 for the time-out and 2 for the pause; the bounds leave room for a
    // slow machine.
    EXPECT_LT(got[1].At - got[0].At, 10s);
    EXPECT_GE(got[2].At - got[1].At, 950ms);
    EXPECT_LT(got[2].At - got[1].At, 4s);
    // An alert that gets through in the end is not worth a line to the user.
    EXPECT_TRUE(p.said.empty());
}

TEST(Alerts, ABurstIsFoldedPerServerAndPacedByTheBucket) {
    Pumped p;
    p.http.Script({{0, {}, {}, true}});  // holds the first: the rest gather behind it
    p.Raise("h:0", "first");
    ASSERT_TRUE(Await(p.http, "first", 3s, p.Pump()));
    // 36 alerts for 12 servers, raised while the first request is still held, so that they are
    // waiting together and can be folded.
    for (int server = 1; server <= 12; ++server) {
        for (const char* name : {"Ann", "Bob", "Cid"}) {
            p.Raise("h:" + std::to_string(server), name);
        }
    }
    // The server raised last is awaited, as its message is expected to close the burst. The text
    // "S h:12" fits no other server's message.
    const auto last = Await(p.http, "S h:12", 15s, p.Pump());
    ASSERT_TRUE(last);
    const std::vector<LoopbackHttp::Request> got = p.http.Requests();
    // the held one, tried again, then one message per server with its three names
    EXPECT_EQ(got.size(), 14U);
    EXPECT_TRUE(
        Holds(last->Body, R"("text":"Watched: 3 players joined S h:12: Ann, Bob, Cid","count":3)"))
        << last->Body;
    // the time-out and the pause, nine tokens left, then one a second for the last three
    EXPECT_GE(last->At - got[0].At, 5000ms + 2000ms + 2500ms);
}

std::pair<int, std::string> TestAlert(const std::filesystem::path& dir, const std::string& name) {
    QProcess program;
    // Both output streams are read as one, so the comparisons below cover the error texts as well.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(
        QStringLiteral(TALLYHAWK_PROGRAM),
        {QStringLiteral("--test-alert"), QString::fromStdString(name), QStringLiteral("--config"),
         QString::fromStdString((dir / "config.cfg").string())});
    EXPECT_TRUE(program.waitForFinished(15000));
    return {program.exitCode(), program.readAll().toStdString()};
}

TEST(Alerts, TestAlertPrintsTheAnswerAndAFileOthersMayReadIsRefused) {
    TempDir dir;
    LoopbackHttp http;
    WriteSecret(dir / "alerts.cfg", "bot\tjson\t" + http.Url() + "\tall\n");
    // The second body is longer than what is printed of an answer: 2048 of its 3000 bytes are
    // expected below.
    http.Script({{200, {}, "thanks", false}, {500, {}, std::string(3000, 'x'), false}});
    const auto [ok, okText] = TestAlert(dir.Path(), "bot");
    EXPECT_EQ(ok, 0) << okText;
    EXPECT_EQ(okText, "HTTP 200\nthanks\n");
    ASSERT_EQ(http.Requests().size(), 1U);
    EXPECT_TRUE(Holds(http.Requests()[0].Body, R"("event":"test")"));
    // An answer came, but with status 500, so the exit code is 1 although the alert was delivered
    // to the service.
    const auto [failed, failedText] = TestAlert(dir.Path(), "bot");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(failedText, "HTTP 500\n" + std::string(2048, 'x') + "\n");
    const auto [unknown, unknownText] = TestAlert(dir.Path(), "nobody");
    EXPECT_EQ(unknown, 1);
    EXPECT_TRUE(Holds(unknownText, "no output of alerts.cfg is called 'nobody'")) << unknownText;
    using std::filesystem::perms;
    // Read rights for the group and for others turn 0600 into 0644, the mode the refusal has to
    // name.
    std::filesystem::permissions(dir / "alerts.cfg", perms::owner_read | perms::owner_write |
                                                         perms::group_read | perms::others_read);
    const auto [refused, refusedText] = TestAlert(dir.Path(), "bot");
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(Holds(refusedText, "its mode is 0644")) << refusedText;
    EXPECT_FALSE(Holds(refusedText, "secret-token")) << refusedText;
    // Still the two requests of the first two runs: neither the unknown name nor the refused file
    // led to one.
    EXPECT_EQ(http.Requests().size(), 2U);
}

}  // namespace
}  // namespace tallyhawk
