#pragma once
// Every wait of the program for an incoming datagram goes through this one function, so what
// the window does while a receive blocks is decided in one place.
#include <chrono>

#include "net/SocketHandle.h"

namespace tallyhawk {

// True once a datagram or a pending error can be read from the socket, false at the deadline;
// throws NetError when the wait itself fails.
bool WaitReadable(SocketHandle socket, std::chrono::steady_clock::time_point deadline);

}  // namespace tallyhawk
