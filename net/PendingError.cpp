// Clearing what earlier requests left on the socket before the next one goes out: queued
// datagrams (a late or doubled reply) and reports of a refused port. The systems keep such a
// report in different places. Nothing here may wait.
#include "net/SocketApi.h"
#include "net/SocketOs.h"
#include "net/SocketScript.h"

namespace tallyhawk::net {

namespace {

// More than a receive buffer holds of short replies; a server that never stops sending cannot
// hold a request back for long.
constexpr int kMostDiscarded = 4096;

// Reading SO_ERROR hands over the socket's stored error and resets it. Linux and the BSDs keep
// an ICMP refusal there, and so does wine.
void TakeStoredError(SocketHandle socket) {
    int error = 0;
#ifdef _WIN32
    int length = sizeof error;
    ::getsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                 &length);
#else
    socklen_t length = sizeof error;
    ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length);
#endif
}

#ifdef _WIN32

// Winsock has no flag that keeps one receive from waiting, so the socket itself is made
// non-blocking for the discard, and blocking again after it for the sends.
class NonBlocking {
  public:
    explicit NonBlocking(SocketHandle socket) : socket_(static_cast<SOCKET>(socket)) {
        u_long on = 1;
        on_ = ::ioctlsocket(socket_, FIONBIO, &on) == 0;
    }
    ~NonBlocking() {
        if (on_) {
            u_long off = 0;
            ::ioctlsocket(socket_, FIONBIO, &off);
        }
    }
    NonBlocking(const NonBlocking&) = delete;
    NonBlocking& operator=(const NonBlocking&) = delete;
    bool On() const { return on_; }

  private:
    SOCKET socket_;
    bool on_ = false;
};

#else

// ReceiveNow passes MSG_DONTWAIT, which keeps each receive from waiting.
class NonBlocking {
  public:
    explicit NonBlocking(SocketHandle) {}
    bool On() const { return true; }
};

#endif

Received ReceiveForDiscard(SocketHandle socket, char* buffer, std::size_t capacity) {
    Received scripted;
    if (TakeScriptedReceive(scripted)) {
        return scripted;
    }
    return ReceiveNow(socket, buffer, capacity);
}

}  // namespace

// Winsock (with SIO_UDP_CONNRESET left on, as by default) queues an ICMP port unreachable as
// one WSAECONNRESET among the datagrams, taken by one receive; Linux gives a refusal that came
// after SO_ERROR was read as ECONNREFUSED before any datagram. Both are taken here like the
// datagrams; the discard ends at the first other result (nothing left, or another failure).
void DiscardQueued(SocketHandle socket, char* buffer, std::size_t capacity) {
    TakeStoredError(socket);
    const NonBlocking mode(socket);
    if (!mode.On()) {
        return;
    }
    for (int i = 0; i < kMostDiscarded; ++i) {
        const Received got = ReceiveForDiscard(socket, buffer, capacity);
        if (got.error != 0 && !IsPortUnreachable(got.error)) {
            return;
        }
    }
}

}  // namespace tallyhawk::net
