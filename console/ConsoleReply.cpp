#include "console/ConsoleReply.h"

namespace tallyhawk {

std::string ConsoleDatagram(std::string_view text) {
    std::string datagram;
    datagram.reserve(text.size() + 1);
    datagram += '/';
    datagram += text;
    return datagram;
}

std::string TrimConsoleReply(std::string_view datagram) {
    if (datagram.size() >= kConsoleTailBytes) {
        datagram.remove_suffix(kConsoleTailBytes);
    }
    datagram.remove_prefix(std::min(kConsoleHeadBytes, datagram.size()));
    return std::string(datagram);
}

void DrainConsoleReplies(UdpEndpoint& u, const std::function<void(const std::string&)>& line) {
    for (std::string datagram = u.Receive(); !datagram.empty(); datagram = u.Receive()) {
        line(TrimConsoleReply(datagram));
    }
}

}  // namespace tallyhawk
