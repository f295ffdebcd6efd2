/*
 * Owns one datagram socket from construction to destruction and turns the error codes of the net
 * calls into NetError messages that name the address or local port. Receiving waits for the socket
 * to become readable, then reads into a buffer that belongs to the object, so two threads must not
 * receive through the same object at once.
 */
#include "net/UdpSocket.h"

#include <vector>

#include "net/SocketOs.h"
#include "net/Wait.h"

namespace tallyhawk {

namespace {

// Larger than any IPv4 datagram, so a receiver always sees the true size.
constexpr std::size_t kMaxDatagram = 65536;

}  // namespace

struct UdpSocket::Impl {
    SocketHandle handle = kNoSocket;
    std::vector<char> buffer = std::vector<char>(kMaxDatagram);
};

UdpSocket::UdpSocket() : impl_(std::make_unique<Impl>()) {
    net::ErrorCode error = 0;
    impl_->handle = net::OpenUdp(error);
    // A constructor that throws gets no destructor call; here no socket was opened, so nothing is
    // left to close.
    if (impl_->handle == kNoSocket) {
        throw NetError("Cannot open a UDP socket: " + net::ErrorText(error));
    }
}

UdpSocket::~UdpSocket() {
    net::CloseSocket(impl_->handle);
}

void UdpSocket::Bind(const std::string& host, std::uint16_t port) {
    // An empty host skips name resolution and binds to IP 0, which means every local interface.
    const Ipv4Address local = host.empty() ? Ipv4Address{0, port} : ResolveIpv4(host, port);
    if (const net::ErrorCode error = net::BindTo(impl_->handle, local)) {
        throw NetError("Cannot bind a UDP socket to " + local.ToString() + ": " +
                       net::ErrorText(error));
    }
}

std::uint16_t UdpSocket::LocalPort() const {
    return net::LocalPortOf(impl_->handle);
}

void UdpSocket::SendTo(const Ipv4Address& to, std::string_view bytes) {
    if (const net::ErrorCode error = net::SendDatagramTo(impl_->handle, to, bytes)) {
        throw NetError("Send to " + to.ToString() + " failed: " + net::ErrorText(error));
    }
}

// The deadline is a fixed point in time, so going round again after an ignored error does not
// lengthen the wait.
std::optional<Datagram> UdpSocket::ReceiveFrom(std::chrono::steady_clock::time_point deadline) {
    while (WaitReadable(impl_->handle, deadline)) {
        const net::Received got =
            net::ReceiveNow(impl_->handle, impl_->buffer.data(), impl_->buffer.size());
        if (got.error == 0) {
            // The bytes are copied out because the next receive overwrites the buffer. A datagram
            // of zero length is returned with empty bytes, which differs from the nullopt of a
            // time-out.
            return Datagram{got.from, std::string(impl_->buffer.data(), got.size)};
        }
        // An unconnected socket serves many peers: one of them being unreachable (which
        // Winsock reports on receive) is no failure of this socket.
        if (!net::IsRetryable(got.error) && !net::IsPortUnreachable(got.error)) {
            throw NetError("Receive on local UDP port " + std::to_string(LocalPort()) +
                           " failed: " + net::ErrorText(got.error));
        }
    }
    return std::nullopt;
}

}  // namespace tallyhawk
