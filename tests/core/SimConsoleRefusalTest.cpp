// The simulated console takes whatever is neither a command nor the password for a failed
// login: the sender is logged out, gets the wrong password's reply, and the text stays out of
// the log.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/UdpSocket.h"
#include "support/SimFixture.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
const std::string kPassword = "Open sesame 7";

std::vector<std::string> Ask(UdpSocket& client, std::uint16_t port, const std::string& text) {
    client.SendTo(ResolveIpv4("127.0.0.1", port), text);
    std::vector<std::string> replies;
    while (auto reply = client.ReceiveFrom(std::chrono::steady_clock::now() + 150ms)) {
        replies.push_back(reply->bytes);
    }
    return replies;
}

TEST(SimConsoleRefusal, NeitherCommandNorPasswordLogsOutWithTheWrongPasswordsReply) {
    // A wrong password of 20 characters once got a 65-byte echo, an accepted login's length.
    const std::vector<std::string> attempts = {
        "Open sesame 8 please", "", "open sesame 7", "svfinger", "HELP", "loannounce x",
        std::string(300, 'p')};
    for (const std::string& attempt : attempts) {
        SCOPED_TRACE(attempt);
        TempDir dir;
        sim::SimOptions options;
        options.Password = kPassword;
        options.LogFile = (dir / "sim.log").string();
        std::vector<std::string> refusal;
        {
            SimFixture sim(options);
            UdpSocket admin, stranger;
            admin.Bind("127.0.0.1", 0);
            stranger.Bind("127.0.0.1", 0);
            refusal = Ask(stranger, sim.Port(), "/" + attempt);
            ASSERT_EQ(refusal.size(), 1u);
            EXPECT_NE(refusal[0].size(), 65u);

            ASSERT_EQ(Ask(admin, sim.Port(), "/" + kPassword).at(0).size(), 65u);
            EXPECT_EQ(Ask(admin, sim.Port(), "/" + attempt), refusal);
            EXPECT_FALSE(sim.Server().IsLoggedIn(ResolveIpv4("127.0.0.1", admin.LocalPort())));
            EXPECT_EQ(Ask(admin, sim.Port(), "/sv finger"), refusal);
        }
        const std::string log = ReadRawBytes(dir / "sim.log");
        const std::string hidden = "/<" + std::to_string(attempt.size()) + " bytes hidden>";
        EXPECT_NE(log.find(hidden), std::string::npos) << log;
        if (attempt.size() > 3) {
            EXPECT_EQ(log.find(attempt), std::string::npos) << log;
        }
    }
}

}  // namespace
}  // namespace tallyhawk
