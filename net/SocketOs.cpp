/*
 * Wraps the system's UDP calls behind one set of functions, written once for Winsock and once for
 * POSIX sockets. Calls report failure as an error code, with 0 for success, and the predicates
 * sort those codes so that callers need not know either system's values. Addresses are in host
 * byte order on the caller's side and are converted on the way in and out. SendConnected is common
 * to both branches and consults the test script before the real send.
 */
#include "net/SocketOs.h"

#include <cerrno>
#include <system_error>

#include "net/NetError.h"
#include "net/SocketApi.h"
#include "net/SocketScript.h"

namespace tallyhawk::net {

namespace {

// The zeroed start clears the padding bytes of sockaddr_in. Address and port go to network order:
// port 80 (0x0050) is stored as the bytes 00 50.
sockaddr_in ToSockaddr(const Ipv4Address& address) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address.ip);
    result.sin_port = htons(address.port);
    return result;
}

Ipv4Address FromSockaddr(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

// The error must be fetched right after the failed call, before another system call can overwrite
// it.
ErrorCode ResultOf(int callResult) {
    return callResult == 0 ? 0 : LastError();
}

}  // namespace

#ifdef _WIN32

namespace {

// Pairs WSAStartup with WSACleanup, which is called only if the start succeeded.
struct Winsock {
    bool started = false;
    Winsock() {
        WSADATA data;
        started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~Winsock() {
        if (started) {
            ::WSACleanup();
        }
    }
};

SOCKET Native(SocketHandle socket) {
    return static_cast<SOCKET>(socket);
}

}  // namespace

void StartSockets() {
    // The static is built once, on the first call, even when threads race to it. A failed start is
    // remembered, so later calls throw too without trying again.
    static const Winsock winsock;
    if (!winsock.started) {
        throw NetError("Cannot start Windows sockets (WSAStartup failed)");
    }
}

ErrorCode LastError() {
    return ::WSAGetLastError();
}

std::string ErrorText(ErrorCode error) {
    char text[512] = {};
    // System messages may contain placeholders; ignoring inserts leaves them as text, as no
    // arguments are passed. On failure the length is 0, which leads to the "error N" fallback.
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
    std::string result(text, length);
    // System messages usually end in a period and a line break, which would spoil a text they are
    // embedded in.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == ' ' || result.back() == '.')) {
        result.pop_back();
    }
    return result.empty() ? "error " + std::to_string(error) : result;
}

std::string ResolveErrorText(int getaddrinfoResult) {
    // On Windows getaddrinfo returns Winsock error codes, so the system message table covers them.
    return ErrorText(getaddrinfoResult);
}

bool IsNoSuchName(int getaddrinfoResult) {
    // WSANO_DATA is a name that exists but has no address of the requested kind; it is reported
    // like an unknown name.
    return getaddrinfoResult == WSAHOST_NOT_FOUND || getaddrinfoResult == WSANO_DATA;
}

bool IsPortUnreachable(ErrorCode error) {
    return error == WSAECONNRESET;
}

bool IsRetryable(ErrorCode error) {
    return error == WSAEWOULDBLOCK || error == WSAEINTR;
}

SocketHandle OpenUdp(ErrorCode& error) {
    StartSockets();
    const SOCKET socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    // Success sets error to 0, so the caller need not clear it first.
    error = socket == INVALID_SOCKET ? LastError() : 0;
    return socket == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(socket);
}

void CloseSocket(SocketHandle socket) {
    if (socket != kNoSocket) {
        ::closesocket(Native(socket));
    }
}

ErrorCode BindTo(SocketHandle socket, const Ipv4Address& local) {
    const sockaddr_in address = ToSockaddr(local);
    return ResultOf(
        ::bind(Native(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

ErrorCode ConnectTo(SocketHandle socket, const Ipv4Address& remote) {
    const sockaddr_in address = ToSockaddr(remote);
    return ResultOf(
        ::connect(Native(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

ErrorCode Dissolve(SocketHandle) {
    return 0;
}

std::uint16_t LocalPortOf(SocketHandle socket) {
    sockaddr_in address{};
    int length = sizeof address;
    // A result of 0 means the port could not be read; an unbound socket has port 0 as well.
    if (::getsockname(Native(socket), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

namespace {

ErrorCode SendNow(SocketHandle socket, std::string_view bytes) {
    const int sent = ::send(Native(socket), bytes.data(), static_cast<int>(bytes.size()), 0);
    return sent == SOCKET_ERROR ? LastError() : 0;
}

}  // namespace

ErrorCode SendDatagramTo(SocketHandle socket, const Ipv4Address& to, std::string_view bytes) {
    const sockaddr_in address = ToSockaddr(to);
    const int sent = ::sendto(Native(socket), bytes.data(), static_cast<int>(bytes.size()), 0,
                              reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return sent == SOCKET_ERROR ? LastError() : 0;
}

// Called after the wait reported the socket readable, or by the discard while the socket is
// non-blocking, so it returns at once.
Received ReceiveNow(SocketHandle socket, char* buffer, std::size_t capacity) {
    sockaddr_in from{};
    int length = sizeof from;
    const int size = ::recvfrom(Native(socket), buffer, static_cast<int>(capacity), 0,
                                reinterpret_cast<sockaddr*>(&from), &length);
    // A datagram longer than capacity also ends here, since Winsock reports WSAEMSGSIZE. A size of
    // 0 is not an error but an empty datagram.
    if (size == SOCKET_ERROR) {
        return {0, {}, LastError()};
    }
    return {static_cast<std::size_t>(size), FromSockaddr(from), 0};
}

#else

void StartSockets() {}

ErrorCode LastError() {
    return errno;
}

std::string ErrorText(ErrorCode error) {
    return std::system_category().message(error);
}

std::string ResolveErrorText(int getaddrinfoResult) {
    // EAI_SYSTEM means the real reason is in errno, so this must run on the thread that called
    // getaddrinfo, before another call changes errno.
    if (getaddrinfoResult == EAI_SYSTEM) {
        return ErrorText(errno);
    }
    return ::gai_strerror(getaddrinfoResult);
}

bool IsNoSuchName(int getaddrinfoResult) {
#ifdef EAI_NODATA
    // Only some systems define EAI_NODATA, hence the preprocessor check; it means a name without a
    // matching address.
    if (getaddrinfoResult == EAI_NODATA) {
        return true;
    }
#endif
    return getaddrinfoResult == EAI_NONAME;
}

bool IsPortUnreachable(ErrorCode error) {
    return error == ECONNREFUSED;
}

bool IsRetryable(ErrorCode error) {
    // EAGAIN and EWOULDBLOCK are the same number on many systems, but POSIX lets them differ.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

SocketHandle OpenUdp(ErrorCode& error) {
    // SOCK_CLOEXEC keeps programs started through exec from inheriting the socket.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    error = socket < 0 ? LastError() : 0;
    return socket < 0 ? kNoSocket : socket;
}

void CloseSocket(SocketHandle socket) {
    if (socket != kNoSocket) {
        ::close(socket);
    }
}

ErrorCode BindTo(SocketHandle socket, const Ipv4Address& local) {
    const sockaddr_in address = ToSockaddr(local);
    return ResultOf(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

ErrorCode ConnectTo(SocketHandle socket, const Ipv4Address& remote) {
    const sockaddr_in address = ToSockaddr(remote);
    return ResultOf(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

ErrorCode Dissolve(SocketHandle socket) {
    // Connecting a datagram socket to AF_UNSPEC removes its peer, after which it can receive from
    // any sender again.
    sockaddr unspecified{};
    unspecified.sa_family = AF_UNSPEC;
    const ErrorCode error = ResultOf(::connect(socket, &unspecified, sizeof unspecified));
    // The BSDs dissolve the association but still report this.
    return error == EAFNOSUPPORT ? 0 : error;
}

std::uint16_t LocalPortOf(SocketHandle socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

namespace {

ErrorCode SendNow(SocketHandle socket, std::string_view bytes) {
    return ::send(socket, bytes.data(), bytes.size(), 0) < 0 ? LastError() : 0;
}

}  // namespace

ErrorCode SendDatagramTo(SocketHandle socket, const Ipv4Address& to, std::string_view bytes) {
    const sockaddr_in address = ToSockaddr(to);
    const auto sent = ::sendto(socket, bytes.data(), bytes.size(), 0,
                               reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return sent < 0 ? LastError() : 0;
}

Received ReceiveNow(SocketHandle socket, char* buffer, std::size_t capacity) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // MSG_DONTWAIT makes an empty queue return at once with EAGAIN or EWOULDBLOCK, which
    // IsRetryable recognises.
    const auto size = ::recvfrom(socket, buffer, capacity, MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    // Only a negative size is a failure; 0 is an empty datagram. A datagram longer than capacity
    // is cut to fit without an error.
    if (size < 0) {
        return {0, {}, LastError()};
    }
    return {static_cast<std::size_t>(size), FromSockaddr(from), 0};
}

#endif

ErrorCode SendConnected(SocketHandle socket, std::string_view bytes) {
    ErrorCode scripted = 0;
    // With a scripted result nothing is sent; the script's code is returned as if the system had
    // reported it.
    if (TakeScriptedSend(scripted)) {
        return scripted;
    }
    return SendNow(socket, bytes);
}

}  // namespace tallyhawk::net
