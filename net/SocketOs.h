#pragma once
// Thin wrappers over the system's datagram socket calls, one POSIX and one Winsock branch.
// They report failures as error codes; the callers know the host and port to name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/SocketHandle.h"
#include "net/UdpSocket.h"

namespace tallyhawk::net {

// errno, or WSAGetLastError() on Windows; 0 means success.
using ErrorCode = int;

// Winsock must be started before any other call; a no-op elsewhere. Throws NetError.
void StartSockets();

ErrorCode LastError();
std::string ErrorText(ErrorCode error);
std::string ResolveErrorText(int getaddrinfoResult);
// The name server answered that the name does not exist (or has no address).
bool IsNoSuchName(int getaddrinfoResult);
// The peer's port was reported unreachable (ICMP), on a connected socket.
bool IsPortUnreachable(ErrorCode error);
// Nothing to read after all, or a signal came in between: simply try again.
bool IsRetryable(ErrorCode error);

SocketHandle OpenUdp(ErrorCode& error);  // kNoSocket on failure
void CloseSocket(SocketHandle socket);

ErrorCode BindTo(SocketHandle socket, const Ipv4Address& local);
ErrorCode ConnectTo(SocketHandle socket, const Ipv4Address& remote);
// Undoes a connect so the next one picks its source address anew. On Windows a connected
// datagram socket is connected anew directly, so there it does nothing.
ErrorCode Dissolve(SocketHandle socket);
std::uint16_t LocalPortOf(SocketHandle socket);  // 0 while unbound
// Discards, without waiting, every datagram and refusal report that earlier requests left on
// the socket; buffer is scratch space for the datagrams. In PendingError.cpp.
void DiscardQueued(SocketHandle socket, char* buffer, std::size_t capacity);

// The one send of the endpoint `u`; tests can script its result (SocketScript.h).
ErrorCode SendConnected(SocketHandle socket, std::string_view bytes);
ErrorCode SendDatagramTo(SocketHandle socket, const Ipv4Address& to, std::string_view bytes);

struct Received {
    std::size_t size = 0;
    Ipv4Address from;
    ErrorCode error = 0;
};
// Takes one datagram if one is queued, without blocking where the system allows it.
Received ReceiveNow(SocketHandle socket, char* buffer, std::size_t capacity);

}  // namespace tallyhawk::net
