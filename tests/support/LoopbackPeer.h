#pragma once
// A stand-in game server on the loopback interface, for tests of the endpoint `u`.
#include <optional>
#include <string>
#include <string_view>

#include "net/UdpSocket.h"

namespace tallyhawk {

inline constexpr std::uint32_t kLoopback = 0x7F000001;

class LoopbackPeer {
  public:
    explicit LoopbackPeer(const std::string& host = "127.0.0.1", std::uint16_t port = 0);

    std::uint16_t Port() const { return socket_.LocalPort(); }
    Ipv4Address Address() const { return {kLoopback, Port()}; }

    // The next datagram, within two seconds; throws when none comes.
    Datagram Next();
    // The next datagram, or nothing within ms.
    std::optional<Datagram> NextWithin(int ms);
    void SendTo(const Ipv4Address& to, std::string_view bytes) { socket_.SendTo(to, bytes); }

  private:
    UdpSocket socket_;
};

// Error codes of the system's sockets, for scripting the socket layer (net/SocketScript.h).
struct SocketCodes {
    static int Refused();        // the peer's port is closed (ICMP port unreachable)
    static int NothingQueued();  // a non-blocking receive found nothing
    static int NetworkDown();    // any other failure
};

}  // namespace tallyhawk
