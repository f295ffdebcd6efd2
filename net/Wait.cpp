#include "net/Wait.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <thread>

#include "net/NetError.h"
#include "net/SocketApi.h"
#include "net/SocketOs.h"

namespace tallyhawk {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<void (*)()> idleHook{nullptr};
std::atomic<std::thread::id> idleThread{};

// The hook to call between slices of a wait on this thread, or nullptr.
void (*IdleHere())() {
    void (*idle)() = idleHook.load();
    return idle != nullptr && idleThread.load() == std::this_thread::get_id() ? idle : nullptr;
}

// Calls the hook when a slice has passed since its last call, also while datagrams keep
// arriving, so a server that never stops talking cannot starve the window.
void IdleWhenDue(void (*idle)()) {
    static Clock::time_point last{};
    if (idle != nullptr && Clock::now() - last >= std::chrono::milliseconds(kWaitSliceMs)) {
        idle();
        last = Clock::now();
    }
}

// Rounded up, so a wait never ends before its deadline.
long long RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return std::clamp<long long>(left.count(), 0, INT_MAX);
}

// 1: readable, 0: timed out, -1: failed with net::LastError().
int WaitOnce(SocketHandle socket, long long timeoutMs) {
#ifdef _WIN32
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(static_cast<SOCKET>(socket), &readable);
    timeval timeout{static_cast<long>(timeoutMs / 1000),
                    static_cast<long>(timeoutMs % 1000) * 1000};
    const int n = ::select(0, &readable, nullptr, nullptr, &timeout);
    return n == SOCKET_ERROR ? -1 : (n > 0 ? 1 : 0);
#else
    pollfd entry{socket, POLLIN, 0};
    const int n = ::poll(&entry, 1, static_cast<int>(timeoutMs));
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
#endif
}

}  // namespace

void SetWaitIdle(void (*idle)()) {
    idleThread.store(std::this_thread::get_id());
    idleHook.store(idle);
}

bool WaitSliced(const std::function<bool(std::chrono::milliseconds)>& step,
                Clock::time_point deadline) {
    void (*const idle)() = IdleHere();
    for (;;) {
        IdleWhenDue(idle);
        const long long leftMs = RemainingMs(deadline);
        const long long sliceMs =
            idle != nullptr ? std::min<long long>(leftMs, kWaitSliceMs) : leftMs;
        if (step(std::chrono::milliseconds(sliceMs))) {
            return true;
        }
        if (leftMs == 0 || Clock::now() >= deadline) {
            return false;
        }
    }
}

bool WaitReadable(SocketHandle socket, Clock::time_point deadline) {
    return WaitSliced(
        [socket](std::chrono::milliseconds slice) {
            const int result = WaitOnce(socket, slice.count());
            if (result < 0) {
                const net::ErrorCode error = net::LastError();
                if (!net::IsRetryable(error)) {
                    throw NetError("Waiting for a datagram failed: " + net::ErrorText(error));
                }
            }
            return result > 0;
        },
        deadline);
}

}  // namespace tallyhawk
