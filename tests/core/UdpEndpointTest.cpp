/*
 * Drives one UdpEndpoint against peers on the loopback address. A test first sends, because the
 * peer learns the endpoint's address from the datagram it gets; the peer then answers to that
 * address and Receive is checked. Around this exchange the tests cover datagrams from the wrong
 * sender, silence, sizes, closed ports, bad targets and a change of target. Most go through the
 * fixture's helpers, which also time the wait and collect error texts.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "net/UdpEndpoint.h"
#include "net/UdpSocket.h"
#include "support/LoopbackPeer.h"
#include "support/Wine.h"

namespace tallyhawk {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using Peer = LoopbackPeer;

class UdpEndpointTest : public ::testing::Test {
  protected:
    void Aim(const std::string& host, const Peer& peer) {
        u.SetHost(host);
        u.SetPort(peer.Port());
    }

    // Sends to the peer and hands back where the peer saw the datagram come from.
    Ipv4Address SendTo(Peer& peer, std::string_view text, const std::string& host = "127.0.0.1") {
        Aim(host, peer);
        u.Send(text);
        const Datagram got = peer.Next();
        EXPECT_EQ(got.bytes, text);
        return got.from;
    }

    long long TimedReceive(std::string& text) {
        const auto start = Clock::now();
        text = u.Receive();
        return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
    }

    void ExpectTimeOut() {
        // Not empty at first, so the empty text must have come from Receive.
        std::string text = "unset";
        const long long elapsed = TimedReceive(text);
        EXPECT_EQ(text, "");
        // The wait must neither end early nor run on: 650 ms is the least accepted, and 1000 ms is
        // already too long.
        EXPECT_GE(elapsed, 650);
        EXPECT_LT(elapsed, 1000);
    }

    // Another sender keeps sending to us all through the receive (and then some).
    void ExpectTimeOutUnderFlood(const Ipv4Address& us) {
        std::atomic<bool> stop{false};
        std::atomic<int> sent{0};
        std::thread flood([&] {
            // A peer of its own gives the noise a different source port from the server's.
            Peer intruder;
            // At 300 microseconds or more apart, 4000 rounds last at least 1.2 seconds, longer
            // than the longest wait ExpectTimeOut accepts. The stop flag ends them sooner.
            for (int i = 0; i < 4000 && !stop; ++i) {
                intruder.SendTo(us, "noise");
                ++sent;
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
        // The wait is timed only once noise is on its way, so a slow thread start cannot leave the
        // receive undisturbed.
        while (sent == 0) {
            std::this_thread::yield();
        }
        ExpectTimeOut();
        // Set before the join, which would otherwise last until the sender has used up its rounds.
        stop = true;
        flood.join();
    }

    std::string ReceiveError() {
        try {
            u.Receive();
        } catch (const NetError& error) {
            return error.what();
        }
        ADD_FAILURE() << "Receive did not fail";
        return "";
    }

    UdpEndpoint u;
    Peer server;
};

TEST_F(UdpEndpointTest, EchoRoundTrip) {
    const Ipv4Address us = SendTo(server, "\\status\\");
    EXPECT_EQ(us.port, u.LocalPort());
    server.SendTo(us, "\\hostname\\test\\");
    EXPECT_EQ(u.Receive(), "\\hostname\\test\\");
}

TEST_F(UdpEndpointTest, DropsDatagramsFromOtherSenders) {
    const Ipv4Address us = SendTo(server, "\\status\\");
    Peer otherPort;
    // Sent ahead of the real answer, so a receive that did not check the sender would return this
    // text first.
    otherPort.SendTo(us, "other port");
    server.SendTo(us, "answer");
    EXPECT_EQ(u.Receive(), "answer");
}

// A second loopback address on the server's port; Linux and Windows have all of 127.0.0.0/8.
TEST_F(UdpEndpointTest, DropsDatagramsFromAnotherAddressOnTheServersPort) {
    SKIP_UNDER_WINE("it will not bind 127.0.0.2 to a port that 127.0.0.1 holds");
    const Ipv4Address us = SendTo(server, "\\status\\");
    Peer otherAddress("127.0.0.2", server.Port());
    otherAddress.SendTo(us, "other address");
    server.SendTo(us, "answer");
    EXPECT_EQ(u.Receive(), "answer");
}

TEST_F(UdpEndpointTest, DropsWhatThePreviousTargetQueuedBeforeASwitch) {
    Peer previous;
    const Ipv4Address us = SendTo(previous, "first");
    previous.SendTo(us, "stale");
    // Gives the stale datagram time to reach the endpoint's queue, so that the switch of target
    // meets it there.
    std::this_thread::sleep_for(milliseconds(20));
    SendTo(server, "second");
    server.SendTo(us, "fresh");
    EXPECT_EQ(u.Receive(), "fresh");
}

TEST_F(UdpEndpointTest, SilenceGivesEmptyTextAfterTheTimeOut) {
    SendTo(server, "\\status\\");
    ExpectTimeOut();
}

TEST_F(UdpEndpointTest, FloodFromAnotherSenderDoesNotStretchTheWait) {
    ExpectTimeOutUnderFlood(SendTo(server, "\\status\\"));
}

TEST_F(UdpEndpointTest, ReceiveBeforeAnySendWaitsCreatesTheSocketAndDropsAll) {
    // Port 0 means that no socket exists yet; the receive creates one.
    EXPECT_EQ(u.LocalPort(), 0);
    ExpectTimeOut();
    const std::uint16_t port = u.LocalPort();
    // The flood needs a real port to aim at, so the test cannot go on without one.
    ASSERT_NE(port, 0);
    // Nothing filters an unaimed socket: each datagram reaches the program and is dropped there.
    ExpectTimeOutUnderFlood({kLoopback, port});
    // The first send keeps the socket that the receive made, as the unchanged port shows.
    EXPECT_EQ(SendTo(server, "x").port, port);
}

TEST_F(UdpEndpointTest, DatagramSizesUpToTheBuffer) {
    struct Case {
        std::size_t size;
        bool fits;
    };
    // 8192 bytes is the largest datagram handed over; one byte more is an error. An empty datagram
    // gives the same empty text as a time-out, so only the time taken tells them apart.
    const Case cases[] = {{0, true}, {1, true}, {8192, true}, {8193, false}, {20000, false}};
    const Ipv4Address us = SendTo(server, "\\status\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string payload(c.size, 'p');
        server.SendTo(us, payload);
        if (c.fits) {
            std::string text = "unset";
            EXPECT_LT(TimedReceive(text), 500);  // a datagram, not the time-out
            EXPECT_EQ(text, payload);
        } else {
            const std::string message = ReceiveError();
            // The error gives the datagram's full size, 20000 for the last case, not the part that
            // fits. That case also shows that the failed receive before it left nothing in the
            // queue.
            EXPECT_NE(message.find(std::to_string(c.size) + " bytes"), std::string::npos)
                << message;
            EXPECT_NE(message.find(server.Address().ToString()), std::string::npos) << message;
        }
    }
}

// A loopback port that was just in use and is closed now.
std::uint16_t ClosedPort() {
    Peer gone;
    // The port number is copied out before gone is destroyed at the end of the function.
    return gone.Port();
}

TEST_F(UdpEndpointTest, ClosedPortFailsTheNextReceive) {
    SKIP_UNDER_WINE("it reports a refused port only through SO_ERROR, never to select or recv");
    const std::uint16_t closedPort = ClosedPort();
    u.SetHost("127.0.0.1");
    u.SetPort(closedPort);
    u.Send("\\status\\");
    // UDP has no handshake, so the send itself succeeds; the refusal comes back afterwards and
    // surfaces in the receive.
    const std::string message = ReceiveError();
    EXPECT_NE(message.find("127.0.0.1:" + std::to_string(closedPort)), std::string::npos)
        << message;
    EXPECT_NE(message.find("port is closed"), std::string::npos) << message;
}

TEST_F(UdpEndpointTest, UnreadRefusalDoesNotFollowToTheNextTarget) {
    const std::uint16_t closedPort = ClosedPort();
    u.SetHost("127.0.0.1");
    u.SetPort(closedPort);
    u.Send("announcement");
    // Lets the refusal arrive while the endpoint still aims at the closed port, with no receive to
    // take it up.
    std::this_thread::sleep_for(milliseconds(20));
    const Ipv4Address us = SendTo(server, "\\status\\");
    server.SendTo(us, "reply");
    EXPECT_EQ(u.Receive(), "reply");
}

TEST_F(UdpEndpointTest, PortOutsideTheRangeFailsTheSend) {
    u.SetHost("127.0.0.1");
    // SetPort keeps the number as given and the range is checked at the send. Cut to 16 bits,
    // 70000 would become 4464 and reach some other port.
    for (const std::int32_t port : {-1, 65536, 70000}) {
        u.SetPort(port);
        EXPECT_EQ(u.Port(), port);
        try {
            u.Send("\\status\\");
            ADD_FAILURE() << "port " << port << " was accepted";
        } catch (const NetError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Port " + std::to_string(port) + " is outside 0 to 65535");
        }
    }
}

TEST_F(UdpEndpointTest, UnresolvableHostFailsTheSendNamingTheHost) {
    // The top-level name invalid is reserved and never resolves.
    u.SetHost("nosuch.invalid");
    u.SetPort(26001);
    try {
        u.Send("\\status\\");
        ADD_FAILURE() << "the send succeeded";
    } catch (const NetError& error) {
        EXPECT_NE(std::string(error.what()).find("'nosuch.invalid'"), std::string::npos)
            << error.what();
    }
}

TEST_F(UdpEndpointTest, LocalPortStaysAcrossChangesOfTarget) {
    Peer other;
    const Ipv4Address first = SendTo(server, "one");
    struct Step {
        std::string host;
        Peer* peer;
    };
    // The steps change the peer, then the peer and the spelling of the host, then go back. The
    // source address must stay the same throughout, so a server keeps seeing one client.
    const Step steps[] = {{"127.0.0.1", &other}, {"localhost", &server}, {"127.0.0.1", &other}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.host + ":" + std::to_string(step.peer->Port()));
        const Ipv4Address seen = SendTo(*step.peer, "again", step.host);
        EXPECT_EQ(seen, first);
        EXPECT_EQ(u.LocalPort(), first.port);
        step.peer->SendTo(seen, "reply");
        EXPECT_EQ(u.Receive(), "reply");
    }
}

}  // namespace
}  // namespace tallyhawk
