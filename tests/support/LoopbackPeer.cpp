/*
 * Lets a test play the remote end of a UDP exchange through one bound socket, and names the
 * platform's error codes.
 */
#include "support/LoopbackPeer.h"

#include <chrono>
#include <stdexcept>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#endif

namespace tallyhawk {

using Clock = std::chrono::steady_clock;

LoopbackPeer::LoopbackPeer(const std::string& host, std::uint16_t port) {
    socket_.Bind(host, port);
}

Datagram LoopbackPeer::Next() {
    auto datagram = NextWithin(2000);
    if (!datagram) {
        throw std::runtime_error("peer got no datagram");
    }
    return *datagram;
}

std::optional<Datagram> LoopbackPeer::NextWithin(int ms) {
    // The wait becomes a fixed point on the steady clock, so a change of the system time cannot
    // stretch or shorten it.
    return socket_.ReceiveFrom(Clock::now() + std::chrono::milliseconds(ms));
}

#ifdef _WIN32
int SocketCodes::Refused() {
    // Winsock reports an ICMP port unreachable on a UDP socket as a connection reset.
    return WSAECONNRESET;
}
int SocketCodes::NothingQueued() {
    return WSAEWOULDBLOCK;
}
int SocketCodes::NetworkDown() {
    return WSAENETDOWN;
}
#else
int SocketCodes::Refused() {
    return ECONNREFUSED;
}
int SocketCodes::NothingQueued() {
    return EAGAIN;
}
int SocketCodes::NetworkDown() {
    return ENETDOWN;
}
#endif

}  // namespace tallyhawk
