/*
 * Wraps console text for sending and unwraps the replies, which are read until an empty datagram
 * or a limit ends the drain.
 */
#include "console/ConsoleReply.h"

#include <chrono>

namespace tallyhawk {

std::string ConsoleDatagram(std::string_view text) {
    std::string datagram;
    datagram.reserve(text.size() + 1);
    datagram += '/';
    datagram += text;
    return datagram;
}

std::string TrimConsoleReply(std::string_view datagram) {
    // A datagram shorter than the tail keeps its end and loses only head bytes.
    if (datagram.size() >= kConsoleTailBytes) {
        datagram.remove_suffix(kConsoleTailBytes);
    }
    // The minimum keeps the cut within the view; removing more than its size is undefined.
    datagram.remove_prefix(std::min(kConsoleHeadBytes, datagram.size()));
    return std::string(datagram);
}

void DrainConsoleReplies(UdpEndpoint& u, const std::function<void(const std::string&)>& line) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDrainMaxMs);
    // Both limits end the loop even if datagrams keep coming; the deadline is tested between
    // receives, not during one.
    for (int taken = 0; taken < kDrainMaxDatagrams && Clock::now() < deadline; ++taken) {
        const std::string datagram = u.Receive();
        if (datagram.empty()) {
            return;
        }
        line(TrimConsoleReply(datagram));
    }
}

}  // namespace tallyhawk
