#pragma once
// The program's one UDP endpoint `u`: one local socket for the whole run, kept across changes
// of host and port, since the game server binds a console login to our address and port.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/NetError.h"

namespace tallyhawk {

class UdpEndpoint {
  public:
    static constexpr int kReceiveTimeoutMs = 700;
    static constexpr std::size_t kReceiveBufferSize = 8192;

    UdpEndpoint();
    ~UdpEndpoint();
    UdpEndpoint(const UdpEndpoint&) = delete;
    UdpEndpoint& operator=(const UdpEndpoint&) = delete;

    void SetHost(std::string host);
    const std::string& Host() const;
    void SetPort(std::int32_t port);  // stored as given; Send fails while outside 0..65535
    std::int32_t Port() const;

    // Resolves the host anew, discards without waiting whatever earlier requests left unread
    // (datagrams, refusals) and sends text as one datagram; throws NetError. A refused port
    // that the send itself reports is left for Receive to report.
    void Send(std::string_view text);
    // The next datagram from the address and port of the latest send, "" when none arrives
    // within 700 ms in total; throws NetError on a receive error (port unreachable, a datagram
    // over 8192 bytes).
    std::string Receive();

    std::uint16_t LocalPort() const;  // 0 before first use

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tallyhawk
