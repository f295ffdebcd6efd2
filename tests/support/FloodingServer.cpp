/*
 * Answers status requests from a thread of its own, with replies padded to a fixed size. The
 * constructor binds the socket and starts the thread; the destructor raises a flag and joins. The
 * reply count doubles as the serial that keeps player names from repeating.
 */
#include "support/FloodingServer.h"

#include <chrono>
#include <optional>

#include "support/StatusReplyBuilder.h"

namespace tallyhawk {

namespace {
// Under the 8192 bytes a client takes in one receive.
constexpr std::size_t kReplyBytes = 8000;
}  // namespace

std::string FloodReply(int players, int serial) {
    StatusReplyBuilder builder;
    builder.HostName.clear();
    builder.MaxPlayers = "64";
    for (int i = 0; i < players; ++i) {
        // With 40 players, serial 0 takes numbers 0 to 39, serial 1 takes 40 to 79, and serial 2
        // takes 80 to 99 and then 0 to 19.
        const int number = (serial * players + i) % 100;
        builder.Players.push_back({std::to_string(number),
                                   std::string(8, '\x01') + std::to_string(serial) + "." +
                                       std::to_string(i) + std::string(8, '\x7F'),
                                   std::string(4, '\x02'), std::string(4, '\x03'), "0",
                                   i % 2 == 0 ? "0" : "1"});
    }
    // Built once without a host name to measure the rest: 3000 bytes of it would leave 5000 for
    // the name.
    const std::size_t rest = builder.Build().size();
    builder.HostName = std::string(rest < kReplyBytes ? kReplyBytes - rest : 0, '\x01');
    return builder.Build();
}

FloodingServer::FloodingServer(int players, std::uint16_t port) : players_(players) {
    socket_.Bind("127.0.0.1", port);
    thread_ = std::thread([this] { Run(); });
}

FloodingServer::~FloodingServer() {
    stopping_ = true;
    thread_.join();
}

void FloodingServer::Run() {
    while (!stopping_) {
        // The 50 ms deadline lets the loop see stopping_ even when no datagram comes.
        const auto got =
            socket_.ReceiveFrom(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
        if (got && got->bytes.find("status") != std::string::npos) {
            socket_.SendTo(got->from, FloodReply(players_, replies_.load()));
            ++replies_;
        }
    }
}

}  // namespace tallyhawk
