#include "net/Wait.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include "net/NetError.h"
#include "net/SocketApi.h"
#include "net/SocketOs.h"

namespace tallyhawk {

namespace {

using Clock = std::chrono::steady_clock;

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

bool WaitReadable(SocketHandle socket, Clock::time_point deadline) {
    for (;;) {
        const long long timeoutMs = RemainingMs(deadline);
        const int result = WaitOnce(socket, timeoutMs);
        if (result > 0) {
            return true;
        }
        if (result == 0) {
            if (timeoutMs == 0 || Clock::now() >= deadline) {
                return false;
            }
            continue;
        }
        const net::ErrorCode error = net::LastError();
        if (!net::IsRetryable(error)) {
            throw NetError("Waiting for a datagram failed: " + net::ErrorText(error));
        }
    }
}

}  // namespace tallyhawk
