#include "support/SimBusyClients.h"

#include <chrono>

#include "net/UdpSocket.h"

namespace tallyhawk {

using namespace std::chrono_literals;

SimBusyClients::SimBusyClients(std::uint16_t port, int count) {
    for (int i = 0; i < count; ++i) {
        threads_.emplace_back([this, port] { Ask(port); });
    }
}

SimBusyClients::~SimBusyClients() {
    stop_ = true;
    for (auto& thread : threads_) {
        thread.join();
    }
}

bool SimBusyClients::WaitForReplies(long more) const {
    const long goal = replies_ + more;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (replies_ < goal && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    return replies_ >= goal;
}

// The next query goes out as soon as a reply came, or after a short wait for a silent or
// late server; a second datagram of a reply counts when the next query waits.
void SimBusyClients::Ask(std::uint16_t port) {
    UdpSocket socket;
    socket.Bind("127.0.0.1", 0);
    const Ipv4Address server = ResolveIpv4("127.0.0.1", port);
    while (!stop_) {
        try {
            socket.SendTo(server, "\\status\\");
            if (socket.ReceiveFrom(std::chrono::steady_clock::now() + 20ms)) {
                ++replies_;
            }
        } catch (const NetError&) {
            std::this_thread::sleep_for(1ms);  // refused while the port is closed
        }
    }
}

}  // namespace tallyhawk
