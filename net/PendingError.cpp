// Clearing a refusal that an earlier datagram left behind, so that it does not fail the receive
// after the next send. The systems keep such a report in different places.
#include "net/SocketApi.h"
#include "net/SocketOs.h"

namespace tallyhawk::net {

namespace {

// Reading SO_ERROR hands over the socket's stored error and resets it.
ErrorCode TakeStoredError(SocketHandle socket) {
    int error = 0;
#ifdef _WIN32
    int length = sizeof error;
    ::getsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                 &length);
#else
    socklen_t length = sizeof error;
    ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length);
#endif
    return error;
}

}  // namespace

#ifdef _WIN32

namespace {

constexpr int kMostRefusals = 64;

bool ReadableNow(SOCKET socket) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval immediately{0, 0};
    return ::select(0, &readable, nullptr, nullptr, &immediately) == 1;
}

// What the next receive would give, without taking a datagram: 0 for a datagram (of any size),
// else the error it would fail with.
ErrorCode PeekAtNext(SOCKET socket) {
    char byte = 0;
    if (::recv(socket, &byte, 1, MSG_PEEK) != SOCKET_ERROR) {
        return 0;
    }
    const ErrorCode error = LastError();
    return error == WSAEMSGSIZE ? 0 : error;
}

}  // namespace

// Winsock reports an ICMP port unreachable (with SIO_UDP_CONNRESET left on, as by default) as
// WSAECONNRESET from a later receive, not through SO_ERROR. Such reports at the head of the
// receive queue are taken here; datagrams are left for Receive, as elsewhere. Whether a peek
// takes the report is not documented, so a report is taken with a real receive only when a
// second peek still sees it. Nothing here blocks: each call follows a readable select.
ErrorCode TakePendingError(SocketHandle handle) {
    const SOCKET socket = static_cast<SOCKET>(handle);
    ErrorCode taken = TakeStoredError(handle);
    for (int i = 0; i < kMostRefusals && ReadableNow(socket); ++i) {
        const ErrorCode head = PeekAtNext(socket);
        if (!IsPortUnreachable(head)) {
            break;
        }
        taken = head;
        if (ReadableNow(socket) && IsPortUnreachable(PeekAtNext(socket))) {
            char byte = 0;
            ::recv(socket, &byte, 1, 0);
        }
    }
    return taken;
}

#else

// Linux and the BSDs store an ICMP refusal as the socket's error, which SO_ERROR takes.
ErrorCode TakePendingError(SocketHandle socket) {
    return TakeStoredError(socket);
}

#endif

}  // namespace tallyhawk::net
