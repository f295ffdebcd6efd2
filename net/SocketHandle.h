#pragma once
// The operating system's handle of one socket, without pulling in the system headers.
#include <cstdint>

namespace tallyhawk {

#ifdef _WIN32
using SocketHandle = std::uintptr_t;                         // SOCKET
inline constexpr SocketHandle kNoSocket = ~SocketHandle{0};  // INVALID_SOCKET
#else
using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;
#endif

}  // namespace tallyhawk
