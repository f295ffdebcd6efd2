// Polls of a server given by name: one lookup serves all sends of a tick and the ticks of the
// next 30 s, a failed lookup is asked again, and the box or the wait line says when the lookup
// is what failed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/ConsoleActions.h"
#include "program/Handlers.h"
#include "status/PollCycle.h"
#include "support/FakeNameServer.h"
#include "support/PollScene.h"

namespace tallyhawk {
namespace {

using std::chrono::milliseconds;
using Reply = FakeNameServer::Reply;

constexpr std::uint32_t kSimAddress = 0x7F000001;  // where the simulator listens
const std::string kPassword = "name-secret";

sim::SimOptions WithConsole() {
    sim::SimOptions options;
    options.Password = kPassword;
    return options;
}

// A scene polling the simulator as "game.example", logged in, the listing answered at once.
struct NamedScene : PollScene {
    NamedScene() : PollScene(WithConsole()) {
        view.texts[Control::Edit1] = "game.example";
        view.texts[Control::Edit6] = kPassword;
        sim.Server().SetConsoleReplyFor("sv finger",
                                        FingerDatagramsEndedAtOnce(sim.Server().Players()));
        state.Shown().u.SetHost("game.example");
        state.Shown().u.SetPort(sim.Port());
    }

    std::size_t Listings() {
        std::size_t n = 0;
        for (const sim::ConsoleRecord& record : sim.Server().ConsoleRecords()) {
            n += record.Text == "sv finger" ? 1 : 0;
        }
        return n;
    }
};

TEST(PollLookupTest, OneLookupServesATicksSendsAndTheTicksOfTheNextThirtySeconds) {
    FakeNameServer names(milliseconds(200), Reply::Address, kSimAddress);
    LookupTime time;
    NamedScene scene;
    Login(scene.state, scene.view);
    ASSERT_TRUE(scene.state.Shown().LoggedIn);
    ASSERT_EQ(names.Asked(), 1);

    struct Step {
        milliseconds later;  // clock moved on before this tick
        int asked;           // lookups so far, after it
    };
    const Step steps[] = {
        {milliseconds(30000), 2}, {milliseconds(3000), 2},  {milliseconds(26000), 2},
        {milliseconds(1000), 3},  {milliseconds(29000), 3},
    };
    std::size_t tick = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++tick);
        time.Advance(step.later);
        const std::size_t queries = scene.sim.Server().StatusQueries();
        const std::size_t listings = scene.Listings();
        scene.TimedTick();
        EXPECT_EQ(names.Asked(), step.asked);
        EXPECT_EQ(scene.sim.Server().StatusQueries(), queries + 1);
        EXPECT_EQ(scene.Listings(), listings + 1);
        EXPECT_EQ(scene.view.memos[Control::Memo1].size(), 11u);
        EXPECT_TRUE(scene.view.messages.empty());
    }
    // A console command within the 30 s sends where the polls' answer said.
    scene.view.texts[Control::Edit7] = "status";
    SendCommand(scene.state, scene.view);
    EXPECT_EQ(names.Asked(), 3);
    EXPECT_EQ(scene.sim.Server().ConsoleRecords().back().Text, "status");
}

TEST(PollLookupTest, AFailedLookupIsAskedAgainOnTheNextTick) {
    FakeNameServer names(milliseconds(0), Reply::NoSuchName, kSimAddress);
    NamedScene scene;
    for (int tick = 1; tick <= 3; ++tick) {
        scene.TimedTick();
        EXPECT_EQ(names.Asked(), tick);
    }
    EXPECT_EQ(scene.view.messages.size(), 3u);
    EXPECT_EQ(scene.sim.Server().StatusQueries(), 0u);

    names.SetReply(Reply::Address);
    scene.TimedTick();
    scene.TimedTick();
    EXPECT_EQ(names.Asked(), 4);
    EXPECT_EQ(scene.sim.Server().StatusQueries(), 2u);
    EXPECT_EQ(scene.view.memos[Control::Memo1].size(), 11u);
}

// Which send's lookup fails: the status query's (the box) or, after the clock jumped past the
// kept answer, the listing's (the wait line).
enum class Failing { StatusQuery, Listing };

TEST(PollLookupTest, TheBoxOrTheWaitLineSaysWhenTheLookupFailed) {
    struct Case {
        Failing failing;
        Reply reply;
        std::string note;
    };
    const std::string timedOut = " (name server did not answer in 5 s)";
    const Case cases[] = {
        {Failing::StatusQuery, Reply::Never, timedOut},
        {Failing::StatusQuery, Reply::NoSuchName, " (no such host name)"},
        {Failing::StatusQuery, Reply::Broken, " (host name could not be looked up)"},
        {Failing::Listing, Reply::Never, timedOut},
        {Failing::Listing, Reply::NoSuchName, " (no such host name)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const bool listing = c.failing == Failing::Listing;
        const std::vector<Reply> first = {listing ? Reply::Address : c.reply};
        FakeNameServer names(milliseconds(0), c.reply, kSimAddress, first);
        LookupTime time;
        NamedScene scene;
        scene.state.Shown().LoggedIn = true;
        if (listing) {
            time.RunFast(milliseconds(kLookupReuseMs));
        }
        scene.TimedTick();
        if (listing) {
            EXPECT_TRUE(scene.view.messages.empty());
            const std::vector<std::string>& memo = scene.view.memos[Control::Memo1];
            ASSERT_EQ(memo.size(), 12u);
            EXPECT_EQ(memo.back(), WaitLine(0) + c.note);
        } else {
            EXPECT_EQ(scene.view.messages,
                      std::vector<std::string>{std::string(kConnectionMessage) + c.note});
            EXPECT_EQ(scene.view.texts[Control::Button2], "Start");
        }
        EXPECT_EQ(names.Asked(), listing ? 2 : 1);
    }
}

}  // namespace
}  // namespace tallyhawk
