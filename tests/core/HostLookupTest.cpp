// Name lookups of the program's sends: a dotted address asks no name server, a name is asked
// on its own thread, its answer is reused for 30 s and a failure never, and a name server that
// never answers fails the send in bounded time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/HostLookup.h"
#include "net/NetError.h"
#include "net/UdpSocket.h"
#include "support/FakeNameServer.h"

namespace tallyhawk {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Reply = FakeNameServer::Reply;

// The failure of one lookup of `host`, which must fail.
LookupError FailureOf(const std::string& host) {
    try {
        ResolveIpv4(host, 26001);
    } catch (const LookupError& error) {
        return error;
    }
    ADD_FAILURE() << host << " was resolved";
    // ADD_FAILURE records the failure but does not leave the function, so a value must still be
    // returned. The empty message then fails the caller's own checks too.
    return LookupError(LookupFailure::Other, "");
}

TEST(HostLookupTest, DottedAddressAsksNoNameServer) {
    FakeNameServer names(milliseconds(0));
    EXPECT_EQ(ResolveIpv4("127.0.0.1", 26001), (Ipv4Address{0x7F000001, 26001}));
    EXPECT_EQ(names.Asked(), 0);
}

// The answer's age runs 0, 0, 29 s and then 30 s, where a second lookup is due: an age of exactly
// 30 s is already too old. The new answer is reused at 20 s and replaced at 30 s, which makes
// three. Reuse at 20 s therefore does not extend an answer's life.
TEST(HostLookupTest, AnAnswerIsReusedForThirtySecondsAndForEveryPort) {
    struct Step {
        milliseconds later;  // clock moved on before this send
        int asked;           // lookups so far, after it
    };
    const Step steps[] = {
        {milliseconds(0), 1},    {milliseconds(0), 1},     {milliseconds(29000), 1},
        {milliseconds(1000), 2}, {milliseconds(20000), 2}, {milliseconds(10000), 3},
    };
    FakeNameServer names(milliseconds(50));
    // Moves the clock that the lookups go by, so the test covers a minute of ages without
    // sleeping.
    LookupTime time;
    std::uint16_t port = 26001;
    for (const Step& step : steps) {
        SCOPED_TRACE(port);
        time.Advance(step.later);
        EXPECT_EQ(ResolveIpv4("game.example", port), (Ipv4Address{0x7F000002, port}));
        EXPECT_EQ(names.Asked(), step.asked);
        // A new port for each step shows that answers are kept by host name alone, while the
        // result still carries the port asked for.
        ++port;
    }
    // Another name is another lookup.
    EXPECT_EQ(ResolveIpv4("other.example", 1), (Ipv4Address{0x7F000002, 1}));
    EXPECT_EQ(names.Asked(), 4);
}

// Each failing send must raise the count by one, giving 1, 2, 3. Once the server answers, the
// fourth lookup succeeds and the send after it reuses that answer, so the count stays at 4. An
// earlier failure does not stand in the way of a later success.
TEST(HostLookupTest, AFailureIsNeverReused) {
    FakeNameServer names(milliseconds(0), Reply::NoSuchName);
    for (int send = 1; send <= 3; ++send) {
        const LookupError error = FailureOf("nowhere.example");
        EXPECT_STREQ(error.what(), "Cannot resolve host 'nowhere.example': no such name");
        EXPECT_EQ(error.Why(), LookupFailure::NoSuchName);
        EXPECT_EQ(names.Asked(), send);
    }
    names.SetReply(Reply::Address);
    EXPECT_EQ(ResolveIpv4("nowhere.example", 1), (Ipv4Address{0x7F000002, 1}));
    EXPECT_EQ(ResolveIpv4("nowhere.example", 2), (Ipv4Address{0x7F000002, 2}));
    EXPECT_EQ(names.Asked(), 4);
}

TEST(HostLookupTest, TheNoteSaysWhyTheLookupFailed) {
    struct Case {
        Reply reply;
        LookupFailure why;
        const char* note;
    };
    const Case cases[] = {
        {Reply::NoSuchName, LookupFailure::NoSuchName, " (no such host name)"},
        {Reply::Broken, LookupFailure::Other, " (host name could not be looked up)"},
    };
    for (const Case& c : cases) {
        FakeNameServer names(milliseconds(0), c.reply);
        const LookupError error = FailureOf("game.example");
        EXPECT_EQ(error.Why(), c.why);
        EXPECT_EQ(LookupNote(error), c.note);
    }
    // Errors that are not lookup failures get an empty note, so a caller can append the note to
    // whatever error it caught.
    EXPECT_EQ(LookupNote(NetError("Send to 127.0.0.1:1 failed")), "");
    EXPECT_EQ(LookupNote(std::runtime_error("'x' is not a valid integer value")), "");
}

// Both sends ask for the same name, and each must wait its own full timeout, though the second
// joins a lookup that is already running. The lower bound catches a send that gives up early, and
// the 1500 ms on top leaves room for a slow machine.
TEST(HostLookupTest, NameServerThatNeverAnswersFailsInBoundedTimeWithOneThread) {
    FakeNameServer names(milliseconds(0), Reply::Never);
    for (int send = 0; send < 2; ++send) {
        const auto start = Clock::now();
        const LookupError error = FailureOf("silent.example");
        EXPECT_STREQ(error.what(),
                     "Cannot resolve host 'silent.example': no answer from the name server "
                     "within 5 s");
        EXPECT_EQ(LookupNote(error), " (name server did not answer in 5 s)");
        const auto took = Clock::now() - start;
        EXPECT_GE(took, milliseconds(kLookupTimeoutMs));
        EXPECT_LT(took, milliseconds(kLookupTimeoutMs + 1500));
    }
    EXPECT_EQ(names.Asked(), 1);  // the second send waits for the lookup still under way
}

// The answer comes 300 ms after the send has given up. Sleeping 600 ms leaves about 300 ms to
// spare for it to arrive and be kept. The next send must then finish within 100 ms and without a
// second lookup, which shows that the abandoned one was not thrown away.
TEST(HostLookupTest, AnAnswerThatCameAfterTheSenderGaveUpServesTheNextSend) {
    FakeNameServer names(milliseconds(kLookupTimeoutMs + 300));
    EXPECT_EQ(FailureOf("late.example").Why(), LookupFailure::NoAnswer);
    std::this_thread::sleep_for(milliseconds(600));
    const auto start = Clock::now();
    EXPECT_EQ(ResolveIpv4("late.example", 1), (Ipv4Address{0x7F000002, 1}));
    EXPECT_LT(Clock::now() - start, milliseconds(100));
    EXPECT_EQ(names.Asked(), 1);
}

}  // namespace
}  // namespace tallyhawk
