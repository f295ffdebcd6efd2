#include <memory>

#include "net/NetError.h"
#include "net/SocketApi.h"
#include "net/SocketOs.h"
#include "net/UdpSocket.h"

namespace tallyhawk {

Ipv4Address ResolveIpv4(const std::string& host, std::uint16_t port) {
    net::StartSockets();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0 || found == nullptr) {
        throw NetError("Cannot resolve host '" + host + "': " + net::ResolveErrorText(result));
    }
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, &::freeaddrinfo);
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    return {ntohl(address->sin_addr.s_addr), port};
}

}  // namespace tallyhawk
