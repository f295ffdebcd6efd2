// What earlier requests left on the endpoint's socket (late or doubled replies, refusals) is
// discarded before each send and never taken as a later request's answer; the refusal of the
// request itself is still reported. Winsock's own ways of reporting a refusal, which neither
// Linux nor wine shows, are scripted through net/SocketScript.h.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/SocketScript.h"
#include "net/UdpEndpoint.h"
#include "support/LoopbackPeer.h"
#include "support/Wine.h"

namespace tallyhawk {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class EarlierRepliesTest : public ::testing::Test {
  protected:
    ~EarlierRepliesTest() override { net::ClearSocketScript(); }

    void AimAt(std::uint16_t port) {
        u.SetHost("127.0.0.1");
        u.SetPort(port);
    }

    // Sends through u, checks that the server got exactly this and how long the send took.
    Ipv4Address Request(std::string_view text) {
        const auto start = Clock::now();
        u.Send(text);
        EXPECT_LT(Clock::now() - start, milliseconds(300)) << "the send waited";
        const Datagram got = server.Next();
        EXPECT_EQ(got.bytes, text);
        return got.from;
    }

    // Replies the server sends now without u reading them; they are queued once this returns.
    void LeaveUnread(const Ipv4Address& us, const std::vector<std::string>& replies) {
        for (const std::string& reply : replies) {
            server.SendTo(us, reply);
        }
        std::this_thread::sleep_for(milliseconds(30));
    }

    std::string ReceiveError() {
        try {
            const std::string got = u.Receive();
            ADD_FAILURE() << "Receive gave '" << got << "'";
        } catch (const NetError& error) {
            return error.what();
        }
        return "";
    }

    UdpEndpoint u;
    LoopbackPeer server;
};

// Each exchange as the program makes them: a status query whose reply came late or twice, a
// login, greetings whose replies nobody reads, a command, a poll.
TEST_F(EarlierRepliesTest, RepliesLeftUnreadNeverAnswerALaterRequest) {
    struct Step {
        const char* request;
        std::vector<std::string> leftUnread;  // sent after the request, never read
        const char* answer;                   // "": none is read
    };
    const Step steps[] = {
        {"\\status\\", {"\\late status\\"}, ""},
        {"/letmein", {}, "65-byte login reply"},
        {"/lo announce (\"Hello A !!\")", {"announced A"}, ""},
        {"/lo announce (\"Hello B !!\")", {"announced B", "announced B again"}, ""},
        {"\\status\\", {}, "\\fresh status\\"},
        {"/sv finger", {}, "listing"},
        {"\\status\\", {"\\doubled\\", "\\doubled\\"}, ""},
        {"/help", {}, "help"},
    };
    AimAt(server.Port());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.request);
        const Ipv4Address us = Request(step.request);
        if (*step.answer != '\0') {
            server.SendTo(us, step.answer);
            EXPECT_EQ(u.Receive(), step.answer);
        }
        LeaveUnread(us, step.leftUnread);
    }
}

TEST_F(EarlierRepliesTest, AFullQueueIsDiscardedWithoutWaiting) {
    AimAt(server.Port());
    const Ipv4Address us = Request("\\status\\");
    for (int i = 0; i < 300; ++i) {
        server.SendTo(us, "reply " + std::to_string(i));
    }
    std::this_thread::sleep_for(milliseconds(50));
    Request("/letmein");
    server.SendTo(us, "login");
    EXPECT_EQ(u.Receive(), "login");
}

TEST_F(EarlierRepliesTest, TheRefusalOfTheRequestItselfIsStillReported) {
    SKIP_UNDER_WINE("it reports a refused port only through SO_ERROR, never to select or recv");
    std::uint16_t closing = 0;
    {
        LoopbackPeer soonClosed;
        closing = soonClosed.Port();
        AimAt(closing);
        u.Send("\\status\\");
        const Datagram query = soonClosed.Next();
        soonClosed.SendTo(query.from, "\\late status\\");
        std::this_thread::sleep_for(milliseconds(30));
    }
    u.Send("/letmein");
    const std::string message = ReceiveError();
    EXPECT_NE(message.find("127.0.0.1:" + std::to_string(closing)), std::string::npos) << message;
    EXPECT_NE(message.find("port is closed"), std::string::npos) << message;
}

// A greeting to a server that was down leaves a refusal behind; the server is back for the
// next poll, on the same port.
TEST_F(EarlierRepliesTest, ARefusalLeftBehindDoesNotFailTheNextRequest) {
    std::uint16_t port = 0;
    {
        LoopbackPeer down;
        port = down.Port();
    }
    AimAt(port);
    u.Send("/lo announce (\"Hello A !!\")");
    std::this_thread::sleep_for(milliseconds(30));
    LoopbackPeer back("127.0.0.1", port);
    u.Send("\\status\\");
    const Datagram query = back.Next();
    EXPECT_EQ(query.bytes, "\\status\\");
    back.SendTo(query.from, "\\status reply\\");
    EXPECT_EQ(u.Receive(), "\\status reply\\");
}

// Winsock may report an earlier datagram's refusal from the send itself: the port is closed,
// which the receive reports once; any other failed send stays a failed send.
TEST_F(EarlierRepliesTest, ASendThatReportsARefusalFailsTheReceiveInstead) {
    AimAt(server.Port());
    const Ipv4Address us = Request("\\status\\");

    net::FailNextSend(SocketCodes::Refused());
    EXPECT_NO_THROW(u.Send("\\status\\"));
    EXPECT_FALSE(server.NextWithin(100)) << "nothing went out";
    const std::string message = ReceiveError();
    EXPECT_NE(message.find(server.Address().ToString()), std::string::npos) << message;
    EXPECT_NE(message.find("port is closed"), std::string::npos) << message;

    Request("\\status\\");  // reported once: the next exchange goes through
    server.SendTo(us, "\\reply\\");
    EXPECT_EQ(u.Receive(), "\\reply\\");

    // A refusal reported by a send that no receive read is stale at the next send.
    net::FailNextSend(SocketCodes::Refused());
    u.Send("/lo announce (\"Hello A !!\")");
    Request("\\status\\");
    server.SendTo(us, "\\reply\\");
    EXPECT_EQ(u.Receive(), "\\reply\\");

    net::FailNextSend(SocketCodes::NetworkDown());
    try {
        u.Send("\\status\\");
        ADD_FAILURE() << "the send succeeded";
    } catch (const NetError& error) {
        EXPECT_NE(std::string(error.what()).find("Send to " + server.Address().ToString()),
                  std::string::npos)
            << error.what();
    }
}

// Winsock queues one report per refused datagram among the datagrams. The discard takes them
// all, stops at the first receive that finds nothing (never asking again, so never waiting)
// or at another failure, and gives up on a queue that never empties.
TEST_F(EarlierRepliesTest, TheDiscardTakesRefusalsAmongDatagramsAndStopsWhenNothingIsLeft) {
    const net::Received datagram{7, {kLoopback, 1}, 0};
    const net::Received refusal{0, {}, SocketCodes::Refused()};
    const net::Received nothing{0, {}, SocketCodes::NothingQueued()};
    const net::Received failure{0, {}, SocketCodes::NetworkDown()};
    struct Case {
        const char* name;
        std::vector<net::Received> script;
        std::size_t left;
    };
    const Case cases[] = {
        {"refusals among datagrams",
         {datagram, refusal, refusal, datagram, refusal, nothing, datagram},
         1},
        {"nothing queued", {nothing, refusal}, 1},
        {"another failure", {refusal, failure, datagram, datagram}, 2},
    };
    AimAt(server.Port());
    const Ipv4Address us = Request("\\status\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::ScriptDiscardReceives(c.script);
        Request("\\status\\");
        EXPECT_EQ(net::ScriptedReceivesLeft(), c.left);
        net::ClearSocketScript();
        server.SendTo(us, "\\reply\\");
        EXPECT_EQ(u.Receive(), "\\reply\\") << "a discarded refusal came back";
    }

    const std::size_t endless = 20000;
    net::ScriptDiscardReceives(std::vector<net::Received>(endless, datagram));
    Request("\\status\\");
    EXPECT_GT(net::ScriptedReceivesLeft(), 0u);
    EXPECT_LT(net::ScriptedReceivesLeft(), endless);
}

}  // namespace
}  // namespace tallyhawk
