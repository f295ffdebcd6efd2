// The quiet probe against the simulator on loopback: it hears a server that answers, never one
// that is silent, from a socket of its own, and stops at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "health/Health.h"
#include "health/HealthTick.h"
#include "health/StatusProbe.h"
#include "program/Handlers.h"
#include "status/PauseResume.h"
#include "status/PollCycle.h"
#include "support/PollScene.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The waits for silence below are multiples of this period, while the 3 s allowed for an answer
// and the 500 ms allowed for Stop are fixed, so a much longer period would need those raised too.
constexpr auto kPeriod = 100ms;

// Waits for the probe's first answer, up to `limit`.
std::optional<Moment> AnswerWithin(const StatusProbe& probe, Clock::duration limit) {
    // Looks at the probe every 10 ms and returns as soon as an answer is there, so a generous
    // limit costs time only when none comes; running out gives an empty optional.
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (auto answer = probe.LastAnswer()) {
            return answer;
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

class NoticeView : public FakeView {
  public:
    void Notify(const Notice& notice) override { notices.push_back(notice); }
    std::vector<Notice> notices;
};

TEST(StatusProbe, HearsAnAnsweringServerOnlyFromItsOwnSocketAndStopsAtOnce) {
    SimFixture sim;
    sim.Server().SetSilent(true);
    StatusProbe probe(kPeriod);
    const auto started = Clock::now();
    probe.Start("127.0.0.1", sim.Port());
    EXPECT_FALSE(AnswerWithin(probe, 5 * kPeriod)) << "a silent server";
    // Taken while the server is still silent, as the base for showing below that the probe went on
    // asking.
    const std::size_t queries = sim.Server().StatusQueries();
    sim.Server().SetSilent(false);
    const auto answer = AnswerWithin(probe, 3s);
    ASSERT_TRUE(answer);
    EXPECT_GE(answer->Steady - started, kPeriod) << "the first query waits one period";
    EXPECT_GT(sim.Server().StatusQueries(), queries);

    const auto stopping = Clock::now();
    probe.Stop();
    EXPECT_LT(Clock::now() - stopping, 500ms);
    // A probe still running would send about three more queries in the 300 ms that follow, so an
    // equal count shows that Stop ended the sending.
    const std::size_t after = sim.Server().StatusQueries();
    std::this_thread::sleep_for(3 * kPeriod);
    EXPECT_EQ(sim.Server().StatusQueries(), after) << "nothing is sent once stopped";
}

// Polling paused by failures, the probe hears the server again: one notification naming the
// server, the window's state untouched.
TEST(StatusProbe, AnAnswerWhilePausedByFailuresIsToldOnce) {
    PollScene scene;
    NoticeView view;
    // The polls below run on this view instead of the scene's own, so it needs the scene's texts,
    // among them the simulator's port in Edit2. The server list repeats that address, which lets
    // the notice title carry the name "Sim".
    view.texts = scene.view.texts;
    scene.state.Servers.ServerNames = {"Sim"};
    scene.state.Servers.ServerHosts = {"127.0.0.1"};
    scene.state.Servers.ServerPorts = {view.texts[Control::Edit2]};
    view.itemIndex = 0;
    // One poll is answered before the failures begin, so the pause follows a server that was
    // heard.
    PollTick(scene.state, view);
    scene.sim.Server().SetOversizeStatus(true);
    // Counting from 0 with <= makes one poll more than kMaxFailedReceives, after which the timer
    // must be off.
    for (int i = 0; i <= kMaxFailedReceives; ++i) {
        PollTick(scene.state, view);
    }
    ASSERT_FALSE(view.timerEnabled[Control::Timer1]);
    HealthTick(scene.state, view, {}, Moment::Now());
    ASSERT_EQ(view.notices.size(), 1u);
    const std::string title = "Sim (127.0.0.1:" + view.texts[Control::Edit2] + ")";
    EXPECT_EQ(view.notices[0].Title, title);
    EXPECT_TRUE(view.notices[0].Body.starts_with("Polling paused after failures at "))
        << view.notices[0].Body;

    scene.sim.Server().SetOversizeStatus(false);
    StatusProbe probe(kPeriod);
    probe.Start("127.0.0.1", scene.sim.Port());
    const auto answer = AnswerWithin(probe, 3s);
    ASSERT_TRUE(answer);
    // Kept to show that noting the probe's answer and reviewing it write nothing to the memos.
    const auto memo = view.memos;
    // The probe is still running, so the second round may bring a newer answer. The status text
    // must say "answers again" in both rounds, but the notices may grow only from one to two.
    for (int i = 0; i < 2; ++i) {
        NoteProbeAnswer(scene.state.Shown().Health, *probe.LastAnswer());
        const StatusTexts texts = HealthTick(scene.state, view, {}, Moment::Now());
        EXPECT_NE(texts.Reply.find("answers again"), std::string::npos) << texts.Reply;
        EXPECT_TRUE(texts.Stale);
    }
    ASSERT_EQ(view.notices.size(), 2u);
    EXPECT_EQ(view.notices[1].Title, title);
    EXPECT_TRUE(
        view.notices[1].Body.starts_with("Sim answers again \u2014 press Start to resume ("))
        << view.notices[1].Body;
    EXPECT_EQ(view.memos, memo);
    // Hearing the server does not resume polling: the button still offers Start and the timer
    // stays off.
    EXPECT_EQ(view.texts[Control::Button2], "Start");
    EXPECT_FALSE(view.timerEnabled[Control::Timer1]);
}

const std::string kJunk = "\\junk\\junk\\";  // 11 bytes, no status reply

// Polled once, then paused by the failures of status receives, each reviewed.
void PauseByFailures(PollScene& scene) {
    PollTick(scene.state, scene.view);
    scene.sim.Server().SetOversizeStatus(true);
    for (int i = 0; i <= kMaxFailedReceives; ++i) {
        PollTick(scene.state, scene.view);
        HealthTick(scene.state, scene.view, {}, Moment::Now());
    }
    ASSERT_FALSE(scene.view.timerEnabled[Control::Timer1]);
    // Ends the failures, so what the server sends next depends only on the caller's override.
    scene.sim.Server().SetOversizeStatus(false);
}

// Eleven bytes of junk from the server's address are no answer for the probe; a status reply is.
TEST(StatusProbe, WhilePausedOnlyAStatusReplyAnswersAgain) {
    // An empty reply sets no override, so the simulator answers with its own status.
    const struct {
        const char* what;
        std::optional<std::string> reply;
        bool answers;
    } cases[] = {{"junk", kJunk, false}, {"a status reply", std::nullopt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PollScene scene;
        PauseByFailures(scene);
        scene.sim.Server().SetStatusOverride(c.reply);
        const std::size_t queries = scene.sim.Server().StatusQueries();
        StatusProbe probe(kPeriod);
        probe.Start("127.0.0.1", scene.sim.Port());
        // Junk must go unheard for the full 800 ms, whereas a real answer ends its wait early.
        const auto answer = AnswerWithin(probe, c.answers ? 3s : 8 * kPeriod);
        EXPECT_EQ(answer.has_value(), c.answers);
        // Eight periods leave room for several queries, so asking for three allows for a slow
        // machine and still shows that the probe kept asking and turned the junk down.
        EXPECT_GE(scene.sim.Server().StatusQueries(), queries + (c.answers ? 1 : 3));
        if (answer) {
            NoteProbeAnswer(scene.state.Shown().Health, *answer);
        }
        const StatusTexts texts = HealthTick(scene.state, scene.view, {}, Moment::Now());
        EXPECT_EQ(texts.Reply.find("answers again") != std::string::npos, c.answers) << texts.Reply;
    }
}

// After the failures' pause, polling resumed: junk is no answer, a status reply is told.
TEST(StatusProbe, APollAnswersAgainOnlyWithAStatusReply) {
    PollScene scene;
    PauseByFailures(scene);
    PauseResume(scene.state, scene.view);
    ASSERT_TRUE(scene.view.timerEnabled[Control::Timer1]);
    // Drops the notices gathered during the pause, so only those from the resumed polls are
    // searched.
    scene.view.notices.clear();
    // Each call also runs a HealthTick, which may add a notice, and then searches all notices
    // since the clearing. Junk therefore has to be tried before the status reply.
    auto toldAgain = [&] {
        HealthTick(scene.state, scene.view, {}, Moment::Now());
        return std::any_of(scene.view.notices.begin(), scene.view.notices.end(),
                           [](const Notice& n) { return n.Body.starts_with("Answers again"); });
    };
    scene.sim.Server().SetStatusOverride(kJunk);
    PollTick(scene.state, scene.view);
    EXPECT_FALSE(toldAgain());
    scene.sim.Server().SetStatusOverride(std::nullopt);
    PollTick(scene.state, scene.view);
    EXPECT_TRUE(toldAgain());
}

}  // namespace
}  // namespace tallyhawk
