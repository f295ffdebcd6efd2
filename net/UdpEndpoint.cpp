#include "net/UdpEndpoint.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "net/SocketOs.h"
#include "net/UdpSocket.h"
#include "net/Wait.h"

namespace tallyhawk {

namespace {

// Larger than any IPv4 datagram, so an oversized one is seen with its true size.
constexpr std::size_t kMaxDatagram = 65536;

struct Target {
    std::string host;
    Ipv4Address address;
};

// "127.0.0.1:26001", or "localhost:26001 (127.0.0.1:26001)" when a name was resolved.
std::string Describe(const Target& target) {
    const std::string given = target.host + ":" + std::to_string(target.address.port);
    const std::string resolved = target.address.ToString();
    return given == resolved ? given : given + " (" + resolved + ")";
}

std::uint16_t CheckedPort(std::int32_t port) {
    if (port < 0 || port > 65535) {
        throw NetError("Port " + std::to_string(port) + " is outside 0 to 65535");
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace

struct UdpEndpoint::Impl {
    std::string host;
    std::int32_t port = 0;
    SocketHandle socket = kNoSocket;
    std::uint16_t localPort = 0;
    std::optional<Ipv4Address> connectedTo;
    std::optional<Target> lastSent;
    std::optional<net::ErrorCode> refusedSend;  // for the next receive to report
    std::vector<char> buffer;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { net::CloseSocket(socket); }

    void EnsureSocket();
    void Aim(const Target& target);
    void DiscardEarlierReplies();
    void SendNow(const Target& target, std::string_view text);
    std::string ReceiveFailure(net::ErrorCode error) const;
};

void UdpEndpoint::Impl::EnsureSocket() {
    if (socket != kNoSocket) {
        return;
    }
    net::ErrorCode error = 0;
    const SocketHandle opened = net::OpenUdp(error);
    if (opened == kNoSocket) {
        throw NetError("Cannot open the UDP socket: " + net::ErrorText(error));
    }
    if (const net::ErrorCode bindError = net::BindTo(opened, {0, 0})) {
        net::CloseSocket(opened);
        throw NetError("Cannot give the UDP socket a local port: " + net::ErrorText(bindError));
    }
    socket = opened;
    localPort = net::LocalPortOf(socket);
    buffer.resize(kMaxDatagram);
}

// Connecting lets the system report a closed port and drop other senders' datagrams. A switch
// of target must keep the local port (the server ties a console login to it) while the source
// address is chosen anew for the new target.
void UdpEndpoint::Impl::Aim(const Target& target) {
    if (connectedTo == target.address) {
        return;
    }
    const std::string where = Describe(target);
    if (connectedTo) {
        if (const net::ErrorCode error = net::Dissolve(socket)) {
            throw NetError("Cannot switch the UDP socket to " + where + ": " +
                           net::ErrorText(error));
        }
        connectedTo.reset();
    }
    // Dissolving releases a port the system picked; bound by number, it stays from then on.
    if (net::LocalPortOf(socket) != localPort) {
        if (const net::ErrorCode error = net::BindTo(socket, {0, localPort})) {
            throw NetError("Cannot keep local UDP port " + std::to_string(localPort) + " for " +
                           where + ": " + net::ErrorText(error));
        }
    }
    if (const net::ErrorCode error = net::ConnectTo(socket, target.address)) {
        throw NetError("Cannot direct the UDP socket to " + where + ": " + net::ErrorText(error));
    }
    connectedTo = target.address;
}

// Replies are not matched to requests: what an earlier request left unread (a reply later
// than its time-out, a second copy, a refusal no receive picked up) would be taken as this
// request's answer.
void UdpEndpoint::Impl::DiscardEarlierReplies() {
    net::DiscardQueued(socket, buffer.data(), buffer.size());
    refusedSend.reset();
}

// Winsock may report a refusal of an earlier datagram from the send itself (Linux too, when it
// comes in just before). The port is closed then: that is reported by the receive, as it would
// be for this datagram, not as a failed send.
void UdpEndpoint::Impl::SendNow(const Target& target, std::string_view text) {
    const net::ErrorCode error = net::SendConnected(socket, text);
    if (error != 0 && !net::IsPortUnreachable(error)) {
        throw NetError("Send to " + Describe(target) + " failed: " + net::ErrorText(error));
    }
    if (error != 0) {
        refusedSend = error;
    }
    lastSent = target;
}

std::string UdpEndpoint::Impl::ReceiveFailure(net::ErrorCode error) const {
    std::string reason = net::ErrorText(error);
    if (net::IsPortUnreachable(error)) {
        reason += " (the server's port is closed)";
    }
    if (!lastSent) {
        return "Receive on local UDP port " + std::to_string(localPort) + " failed: " + reason;
    }
    return "Receive from " + Describe(*lastSent) + " failed: " + reason;
}

UdpEndpoint::UdpEndpoint() : impl_(std::make_unique<Impl>()) {}

UdpEndpoint::~UdpEndpoint() = default;

void UdpEndpoint::SetHost(std::string host) {
    impl_->host = std::move(host);
}

const std::string& UdpEndpoint::Host() const {
    return impl_->host;
}

void UdpEndpoint::SetPort(std::int32_t port) {
    impl_->port = port;
}

std::int32_t UdpEndpoint::Port() const {
    return impl_->port;
}

std::uint16_t UdpEndpoint::LocalPort() const {
    return impl_->localPort;
}

void UdpEndpoint::Send(std::string_view text) {
    impl_->EnsureSocket();
    const std::uint16_t port = CheckedPort(impl_->port);
    const Target target{impl_->host, ResolveIpv4(impl_->host, port)};
    impl_->Aim(target);
    impl_->DiscardEarlierReplies();
    impl_->SendNow(target, text);
}

std::string UdpEndpoint::Receive() {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kReceiveTimeoutMs);
    impl_->EnsureSocket();
    if (const auto refused = std::exchange(impl_->refusedSend, std::nullopt)) {
        throw NetError(impl_->ReceiveFailure(*refused));
    }
    while (WaitReadable(impl_->socket, deadline)) {
        const net::Received got =
            net::ReceiveNow(impl_->socket, impl_->buffer.data(), impl_->buffer.size());
        if (got.error != 0) {
            if (net::IsRetryable(got.error)) {
                continue;
            }
            throw NetError(impl_->ReceiveFailure(got.error));
        }
        // The system filters a connected socket, and each send discards what came before;
        // this drops everything while unaimed. A sender faster than this loop must not keep
        // it past the deadline.
        if (!impl_->lastSent || got.from != impl_->lastSent->address) {
            if (std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            continue;
        }
        if (got.size > kReceiveBufferSize) {
            throw NetError("Receive from " + Describe(*impl_->lastSent) +
                           " failed: a datagram of " + std::to_string(got.size) +
                           " bytes is larger than the " + std::to_string(kReceiveBufferSize) +
                           "-byte receive buffer");
        }
        return std::string(impl_->buffer.data(), got.size);
    }
    return "";
}

}  // namespace tallyhawk
