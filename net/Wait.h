#pragma once
// Every wait of the program for an incoming datagram goes through this one function, so what
// the window does while a receive blocks is decided in one place.
#include <chrono>
#include <functional>

#include "net/SocketHandle.h"

namespace tallyhawk {

// Longest stretch a wait blocks its thread while an idle hook is installed.
inline constexpr int kWaitSliceMs = 8;

// True once a datagram or a pending error can be read from the socket, false at the deadline;
// throws NetError when the wait itself fails. On the thread that installed the idle hook, the
// wait is cut into slices of at most kWaitSliceMs with the hook called between them.
bool WaitReadable(SocketHandle socket, std::chrono::steady_clock::time_point deadline);

// The same for anything else the thread waits on: `step` blocks for at most the slice it is
// given and says whether the wait is over. False at the deadline.
bool WaitSliced(const std::function<bool(std::chrono::milliseconds slice)>& step,
                std::chrono::steady_clock::time_point deadline);

// Installs `idle` for waits on the calling thread (the window's); nullptr removes it. Waits on
// other threads, such as a simulator's, never call it.
void SetWaitIdle(void (*idle)());

}  // namespace tallyhawk
