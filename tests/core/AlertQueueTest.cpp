// One alert output's queue on a clock of the test's: the token bucket, a 429's wait, bursts
// folded, the cap of 100 waiting, the time-out and the bounded tries with their pauses.
#include "alerts/OutputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Tests that want alerts kept apart pass different hosts, since alerts of one kind on one host may
// be folded together.
AlertFacts Event(AlertKind kind, const std::string& name, const std::string& host = "h:1") {
    return {kind, "Clan Night", host, name, "192.0.2.7", "Watched: " + name + " joined Clan Night"};
}

// The name "clan" is what problem reports may quote; the URL must stay out of them.
AlertOutput Output(OutputKind kind = OutputKind::Json) {
    return {"clan", kind, "https://example.invalid/hook", {AlertKind::Watched}, false};
}

// Drives one queue by hand: tests move now forward, take a request with Next and report its
// outcome with Answer. The queue is built with the same start time as now, so no time has passed
// for it when a test begins.
struct Fixture {
    Clock::time_point now = Clock::time_point{} + 1h;
    OutputQueue queue;
    std::uint64_t id = 0;
    std::uint64_t sent = 0;
    explicit Fixture(QueueRules rules = RulesFor(OutputKind::Json),
                     OutputKind kind = OutputKind::Json)
        : queue(Output(kind), rules, Clock::time_point{} + 1h) {}

    // Each call uses up an id, but sent changes only when a request was handed out. Answer can
    // therefore still name the request in flight after a Next that gave nothing.
    std::optional<AlertRequest> Next() {
        std::optional<AlertRequest> request = queue.Next(++id, now);
        sent = request ? id : sent;
        return request;
    }
    // Status 0 stands for a try that got no HTTP answer, and only then is an error text filled in.
    void Answer(int status, const std::string& retryAfter = {}, const std::string& body = {}) {
        queue.Answered({sent, status, body, retryAfter, status == 0 ? "refused" : ""}, now);
    }
    // Sends and answers 2xx until nothing more is due now; how many went.
    int Drain() {
        // This count hides the member of the same name; Next and Answer go on using the member.
        int sent = 0;
        while (Next()) {
            Answer(204);
            ++sent;
        }
        return sent;
    }
    // The wall-clock time is the same for every alert, so the differences in timing that the tests
    // rely on come from now alone.
    void Add(AlertKind kind, const std::string& name, const std::string& host = "h:1") {
        queue.Add(Event(kind, name, host), std::chrono::system_clock::time_point{}, now);
    }
};

// Every alert has its own host, so none are folded and each costs one token. 40 are enough: the
// JSON case sends 10, 1 and 10, the Discord case 5, 1 and 5.
TEST(AlertQueue, TheBucketLetsTheBurstGoAtOnceThenTheRate) {
    struct Case {
        OutputKind kind;
        int burst;
        Clock::duration perToken;
    };
    for (const Case& c : {Case{OutputKind::Json, 10, 1s}, Case{OutputKind::Discord, 5, 2s}}) {
        Fixture f(RulesFor(c.kind), c.kind);
        for (int i = 0; i < 40; ++i) {
            f.Add(AlertKind::Watched, "p" + std::to_string(i), "h:" + std::to_string(i));
        }
        EXPECT_EQ(f.Drain(), c.burst);
        // One millisecond short of a token nothing may go; the next millisecond completes it.
        f.now += c.perToken - 1ms;
        EXPECT_EQ(f.Drain(), 0);
        f.now += 1ms;
        EXPECT_EQ(f.Drain(), 1);
        // A minute would earn 60 tokens at one per second, or 30 at one per two seconds, but the
        // bucket holds no more than the burst.
        f.now += 60s;
        // a minute's worth, never more than the burst at once
        EXPECT_EQ(f.Drain(), c.burst);
    }
}

TEST(AlertQueue, A429IsHonouredFromTheHeaderOrDiscordsBody) {
    struct Case {
        std::string header;
        std::string body;
        Clock::duration wait;
    };
    for (const Case& c :
         {Case{"7", "", 7s}, Case{"", R"({"retry_after": 2.5, "global": false})", 2500ms},
          Case{"", "", 60s}}) {
        Fixture f;
        f.Add(AlertKind::Watched, "Rusty");
        ASSERT_TRUE(f.Next());
        f.Answer(429, c.header, c.body);
        EXPECT_EQ(f.queue.Waiting(), 1U);
        f.now += c.wait - 1ms;
        EXPECT_FALSE(f.Next()) << c.header << c.body;
        f.now += 1ms;
        const std::optional<AlertRequest> again = f.Next();
        ASSERT_TRUE(again);
        EXPECT_NE(again->Body.find("Rusty"), std::string::npos);
        f.Answer(200);
        EXPECT_EQ(f.queue.Waiting(), 0U);
    }
}

// The 10 s run from the first alert of a message, not from the latest. Bob comes at 0 s, Ann at 3,
// Zed at 6 and Late at 9, so they share one message; Later, at 11 s, is only 2 s after Late but
// starts a new one.
TEST(AlertQueue, ABurstOfOneEventOnOneServerIsFoldedIntoOneMessage) {
    Fixture f;
    f.Add(AlertKind::Watched, "Rusty");
    ASSERT_TRUE(f.Next());  // on its way: what follows folds into the next message
    for (const char* name : {"Bob", "Ann", "Zed"}) {
        f.Add(AlertKind::Watched, name);
        f.now += 3s;
    }
    f.Add(AlertKind::Watched, "Late");          // 9 s after Bob: still within 10 s
    f.Add(AlertKind::Watched, "Other", "h:2");  // another server
    f.now += 2s;
    f.Add(AlertKind::Watched, "Later");  // 11 s after Bob: a message of its own
    f.Answer(204);
    // Three messages are left: the folded four, the one for h:2, and Later's.
    EXPECT_EQ(f.queue.Waiting(), 3U);
    const std::optional<AlertRequest> folded = f.Next();
    ASSERT_TRUE(folded);
    EXPECT_NE(folded->Body.find("Watched: 4 players joined Clan Night: Bob, Ann, Zed, Late"),
              std::string::npos)
        << folded->Body;
    EXPECT_NE(folded->Body.find("\"count\":4"), std::string::npos);
    // A folded message speaks of several players, so it carries no single player's address.
    EXPECT_EQ(folded->Body.find("192.0.2.7"), std::string::npos);
}

TEST(AlertQueue, AtMost100WaitAndTheRestAreCountedInOneLaterMessage) {
    QueueRules rules;
    // With no folding and a host for each alert, 130 alerts make 130 messages: 100 wait, and the
    // other 30 are only counted.
    rules.FoldWithin = 0ms;
    Fixture f(rules);
    for (int i = 0; i < 130; ++i) {
        f.Add(AlertKind::Watched, "p" + std::to_string(i), "h:" + std::to_string(i));
    }
    EXPECT_EQ(f.queue.Waiting(), 100U);
    std::string last;
    // The limit of 200 simulated seconds ends the loop if the queue ever stops draining; the check
    // after it then fails.
    for (int second = 0; second < 200 && f.queue.Waiting() > 0; ++second) {
        while (std::optional<AlertRequest> request = f.Next()) {
            last = request->Body;
            f.Answer(200);
        }
        f.now += 1s;
    }
    EXPECT_EQ(f.queue.Waiting(), 0U);
    EXPECT_NE(last.find("30 more alerts were dropped"), std::string::npos) << last;
    EXPECT_NE(last.find("\"event\":\"dropped\""), std::string::npos);
}

// A try is given up 5 s after it was sent, not a millisecond sooner. The message then gets three
// more tries, after pauses that double from 2 s to 8 s.
TEST(AlertQueue, ATimeOutOrFailureIsTriedAgainAfterGrowingPausesThenGivenUp) {
    Fixture f;
    f.Add(AlertKind::Watched, "Rusty");
    ASSERT_TRUE(f.Next());
    f.now += 5s - 1ms;
    f.queue.Expire(f.now);
    EXPECT_TRUE(f.queue.InFlight());
    f.now += 1ms;
    f.queue.Expire(f.now);  // the service never answered
    EXPECT_FALSE(f.queue.InFlight());
    // Kept because the next request overwrites sent, and the late answer below must carry the
    // first try's id.
    const std::uint64_t timedOut = f.sent;
    // pauses of 2, 4 and 8 s between the four tries
    for (Clock::duration pause : {2s, 4s, 8s}) {
        f.now += pause - 1ms;
        EXPECT_FALSE(f.Next());
        f.now += 1ms;
        ASSERT_TRUE(f.Next());
        // The middle retry fails without an HTTP answer and the others with a 503, so both kinds
        // of failure lead to another try.
        f.Answer(pause == 4s ? 0 : 503);
    }
    f.queue.Answered({timedOut, 204, {}, {}, {}}, f.now);  // late: ignored
    EXPECT_EQ(f.queue.Waiting(), 0U);
    const std::vector<std::string> problems = f.queue.TakeProblems();
    // One report for the whole message, not one per try, giving the last failure.
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems[0].find("'clan' gave up a message: tried 4 times, last: HTTP 503"),
              std::string::npos)
        << problems[0];
    EXPECT_EQ(problems[0].find("example.invalid"), std::string::npos);
}

// A 404 ends the message at once, unlike a 503 or a time-out, and the next one can go straight
// away.
TEST(AlertQueue, ARefusalIsNotTriedAgainAndOneRequestIsInFlightAtATime) {
    Fixture f;
    f.Add(AlertKind::Watched, "Rusty");
    // Another kind of event on the same host, so it is not folded into Rusty's message and waits
    // behind it.
    f.Add(AlertKind::Back, "", "h:1");
    ASSERT_TRUE(f.Next());
    EXPECT_FALSE(f.Next());  // the first is not answered yet
    f.Answer(404);
    EXPECT_EQ(f.queue.Waiting(), 1U);
    const std::optional<AlertRequest> next = f.Next();
    ASSERT_TRUE(next);
    EXPECT_NE(next->Body.find("\"event\":\"back\""), std::string::npos);
    EXPECT_NE(f.queue.TakeProblems().at(0).find("HTTP 404"), std::string::npos);
}

}  // namespace
}  // namespace tallyhawk
