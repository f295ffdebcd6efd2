// The quiet probe against the simulator on loopback: it hears a server that answers, never one
// that is silent, from a socket of its own, and stops at once.
#include <gtest/gtest.h>

#include <chrono>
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

constexpr auto kPeriod = 100ms;

// Waits for the probe's first answer, up to `limit`.
std::optional<Moment> AnswerWithin(const StatusProbe& probe, Clock::duration limit) {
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
    const std::size_t queries = sim.Server().StatusQueries();
    sim.Server().SetSilent(false);
    const auto answer = AnswerWithin(probe, 3s);
    ASSERT_TRUE(answer);
    EXPECT_GE(answer->Steady - started, kPeriod) << "the first query waits one period";
    EXPECT_GT(sim.Server().StatusQueries(), queries);

    const auto stopping = Clock::now();
    probe.Stop();
    EXPECT_LT(Clock::now() - stopping, 500ms);
    const std::size_t after = sim.Server().StatusQueries();
    std::this_thread::sleep_for(3 * kPeriod);
    EXPECT_EQ(sim.Server().StatusQueries(), after) << "nothing is sent once stopped";
}

// Polling paused by failures, the probe hears the server again: one notification naming the
// server, the window's state untouched.
TEST(StatusProbe, AnAnswerWhilePausedByFailuresIsToldOnce) {
    PollScene scene;
    NoticeView view;
    view.texts = scene.view.texts;
    scene.state.Servers.ServerNames = {"Sim"};
    scene.state.Servers.ServerHosts = {"127.0.0.1"};
    scene.state.Servers.ServerPorts = {view.texts[Control::Edit2]};
    view.itemIndex = 0;
    PollTick(scene.state, view);
    scene.sim.Server().SetOversizeStatus(true);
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
    const auto memo = view.memos;
    for (int i = 0; i < 2; ++i) {
        NoteProbeAnswer(scene.state.Session.Health, *probe.LastAnswer());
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
    EXPECT_EQ(view.texts[Control::Button2], "Start");
    EXPECT_FALSE(view.timerEnabled[Control::Timer1]);
}

}  // namespace
}  // namespace tallyhawk
