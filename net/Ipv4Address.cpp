#include <string>

#include "net/UdpSocket.h"

namespace tallyhawk {

std::string Ipv4Address::ToString() const {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += std::to_string((ip >> shift) & 0xFFu);
        text += shift > 0 ? '.' : ':';
    }
    return text + std::to_string(port);
}

}  // namespace tallyhawk
