/*
 * Checks the layer below the endpoint: printing and resolving IPv4 addresses, and sockets that
 * bind, send and receive until a deadline. The sockets are bound to port 0, so the system picks
 * free ports and runs do not collide.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "net/UdpSocket.h"

namespace tallyhawk {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::uint32_t kLoopback = 0x7F000001;

TEST(Ipv4AddressTest, PrintsDottedAddressAndPort) {
    EXPECT_EQ((Ipv4Address{kLoopback, 26001}).ToString(), "127.0.0.1:26001");
    // Byte by byte, 7F, 01, 02 and FE are 127, 1, 2 and 254.
    EXPECT_EQ((Ipv4Address{0x7F0102FE, 0}).ToString(), "127.1.2.254:0");
}

TEST(ResolveIpv4Test, NamesAndDottedAddresses) {
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        EXPECT_EQ(ResolveIpv4(host, 26001), (Ipv4Address{kLoopback, 26001}));
    }
}

TEST(ResolveIpv4Test, UnknownHostIsNamedInTheError) {
    try {
        ResolveIpv4("nosuch.invalid", 1);
        ADD_FAILURE() << "resolved";
    } catch (const NetError& error) {
        // Searching backwards from position 0 can match only at the start, so the reason after the
        // name may vary.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot resolve host 'nosuch.invalid'", 0), 0u)
            << error.what();
    }
}

TEST(UdpSocketTest, CarriesBytesAndSenderWithTheTrueSize) {
    UdpSocket a;
    UdpSocket b;
    EXPECT_EQ(a.LocalPort(), 0);
    a.Bind("127.0.0.1", 0);
    b.Bind("127.0.0.1", 0);
    EXPECT_NE(a.LocalPort(), 0);
    std::string bytes(20000, 'z');
    // A zero byte inside shows that the length is carried along and the text is not cut at the
    // zero.
    bytes[5] = '\0';
    a.SendTo({kLoopback, b.LocalPort()}, bytes);
    const auto got = b.ReceiveFrom(Clock::now() + milliseconds(2000));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, bytes);
    EXPECT_EQ(got->from, (Ipv4Address{kLoopback, a.LocalPort()}));
}

TEST(UdpSocketTest, NothingByTheDeadline) {
    UdpSocket a;
    a.Bind("127.0.0.1", 0);
    const auto deadline = Clock::now() + milliseconds(100);
    EXPECT_FALSE(a.ReceiveFrom(deadline));
    EXPECT_GE(Clock::now(), deadline);
    EXPECT_LT(Clock::now(), deadline + milliseconds(300));
}

TEST(UdpSocketTest, BindingATakenPortNamesIt) {
    UdpSocket a;
    a.Bind("127.0.0.1", 0);
    UdpSocket b;
    const std::string taken = "127.0.0.1:" + std::to_string(a.LocalPort());
    try {
        // The first socket still holds this port.
        b.Bind("127.0.0.1", a.LocalPort());
        ADD_FAILURE() << "bound twice";
    } catch (const NetError& error) {
        EXPECT_NE(std::string(error.what()).find(taken), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tallyhawk
