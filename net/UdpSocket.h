#pragma once
// One IPv4 datagram socket. All operating-system socket calls of the program live in net/.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/NetError.h"

namespace tallyhawk {

struct Ipv4Address {
    std::uint32_t ip = 0;  // host byte order
    std::uint16_t port = 0;

    std::string ToString() const;  // "127.0.0.1:26001"
    friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

// Resolves host (a name or a dotted address) to its first IPv4 address; throws NetError.
Ipv4Address ResolveIpv4(const std::string& host, std::uint16_t port);

struct Datagram {
    Ipv4Address from;
    std::string bytes;
};

class UdpSocket {
  public:
    UdpSocket();  // opens the socket; throws NetError
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    void Bind(const std::string& host, std::uint16_t port);  // port 0: the system picks one
    std::uint16_t LocalPort() const;                         // 0 while unbound
    void SendTo(const Ipv4Address& to, std::string_view bytes);
    // Next datagram from anyone, or nothing when none arrives before the deadline.
    std::optional<Datagram> ReceiveFrom(std::chrono::steady_clock::time_point deadline);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tallyhawk
