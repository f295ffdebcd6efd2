// The simulator's controls take effect at once, whether it is idle or busy answering clients
// and however many cores share the work: each is done within one slice of its receive loop,
// far inside the bound measured here.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "support/SimBusyClients.h"
#include "support/SimFixture.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using sim::Misbehaviour;
using Kind = sim::Misbehaviour::Kind;

constexpr auto kBound = 2000ms;

// How long control took. A control still waiting at the bound stops the server, which lets it
// through: the test then fails on the time instead of hanging.
std::chrono::milliseconds Timed(sim::SimServer& server, const std::function<void()>& control) {
    const auto start = Clock::now();
    auto done = std::async(std::launch::async, control);
    if (done.wait_for(kBound) != std::future_status::ready) {
        server.Stop();
    }
    done.get();
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

struct Control {
    const char* name;
    std::function<void(sim::SimServer&)> apply;
};

const std::vector<Control>& Controls() {
    static const std::vector<Control> controls = {
        {"silent", [](sim::SimServer& s) { s.SetSilent(true); }},
        {"speaks", [](sim::SimServer& s) { s.SetSilent(false); }},
        {"port closed", [](sim::SimServer& s) { s.ClosePort(); }},
        {"port reopened", [](sim::SimServer& s) { s.ReopenPort(); }},
        {"other port", [](sim::SimServer& s) { s.SetReplyFromOtherPort(true); }},
        {"own port", [](sim::SimServer& s) { s.SetReplyFromOtherPort(false); }},
        {"misbehave closed", [](sim::SimServer& s) { s.Misbehave({Kind::Closed}); }},
        {"misbehave late",
         [](sim::SimServer& s) {
             s.Misbehave({Kind::Late, 800});
         }},
        {"misbehave other port", [](sim::SimServer& s) { s.Misbehave({Kind::OtherPort}); }},
        {"misbehave normal", [](sim::SimServer& s) { s.Misbehave(Misbehaviour{}); }},
        {"churn", [](sim::SimServer& s) { s.ChurnStep(); }},
        {"roster of 20", [](sim::SimServer& s) { s.SetRosterSize(20); }},
    };
    return controls;
}

TEST(SimServerControls, EachTakesEffectWithinTwoSecondsIdleOrBusy) {
    for (const int clients : {0, 4}) {
        SCOPED_TRACE(std::to_string(clients) + " busy clients");
        SimFixture sim;
        std::optional<SimBusyClients> busy;
        if (clients > 0) {
            busy.emplace(sim.Port(), clients);
            ASSERT_TRUE(busy->WaitForReplies(100)) << "the clients keep it busy";
        }
        for (const Control& control : Controls()) {
            const auto took = Timed(sim.Server(), [&] { control.apply(sim.Server()); });
            EXPECT_LT(took, kBound) << control.name << " took " << took.count() << " ms";
        }
        EXPECT_EQ(sim.Server().CurrentMisbehaviour(), Misbehaviour{});
        EXPECT_EQ(sim.Server().OtherPort(), 0);
        EXPECT_EQ(sim.Server().Players().size(), 20u);
        if (busy) {
            EXPECT_TRUE(busy->WaitForReplies(100)) << "answering again on its own port";
        }
    }
}

}  // namespace
}  // namespace tallyhawk
