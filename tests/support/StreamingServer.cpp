/*
 * Sends numbered lines over UDP from a background thread, paced by the interval given at
 * construction. The socket is bound before the thread starts, so the port is known as soon as the
 * constructor returns. The destructor sets the stop flag and joins, so it may wait for the current
 * round to finish.
 */
#include "support/StreamingServer.h"

#include <optional>
#include <string>

namespace tallyhawk {

namespace {
constexpr auto kLongestStream = std::chrono::seconds(60);
}

StreamingServer::StreamingServer(std::chrono::milliseconds every) : every_(every) {
    socket_.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { Run(); });
}

StreamingServer::~StreamingServer() {
    stopping_ = true;
    thread_.join();
}

void StreamingServer::Run() {
    using Clock = std::chrono::steady_clock;
    std::optional<Ipv4Address> client;
    const auto end = Clock::now() + kLongestStream;
    while (!stopping_ && Clock::now() < end) {
        const auto next = Clock::now() + every_;
        if (const auto got = socket_.ReceiveFrom(next)) {
            client = got->from;
        }
        if (client) {
            const std::string line = "line " + std::to_string(sent_.load());
            socket_.SendTo(*client, std::string(24, '\xFE') + line + std::string(4, '\0'));
            ++sent_;
        }
        // A datagram that arrives early leaves part of the interval over; sleeping until its end
        // keeps client traffic from speeding up the stream.
        std::this_thread::sleep_until(next);
    }
}

}  // namespace tallyhawk
