#include "health/StatusProbe.h"

#include <algorithm>
#include <exception>

#include "model/PollTiming.h"
#include "net/UdpSocket.h"
#include "status/DecodeStatus.h"

namespace tallyhawk {

namespace {

using Clock = std::chrono::steady_clock;

// A reply comes within the program's own receive time-out or not at all; a wait this short
// lets Stop end the thread at once.
constexpr std::chrono::milliseconds kReplyWindow{700};
constexpr std::chrono::milliseconds kReceiveSlice{50};

// Only a reply the poll would show means the server answers; any other bytes from its address
// (a console's refusal, junk) do not.
bool IsStatusReply(const std::string& bytes) {
    if (bytes.size() < kMinStatusReplyBytes) {
        return false;
    }
    PlayerTable scratch;
    try {
        DecodeStatus(bytes, scratch);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

StatusProbe::~StatusProbe() {
    Stop();
}

void StatusProbe::Start(const std::string& host, std::uint16_t port) {
    if (Running() && host == host_ && port == port_) {
        return;
    }
    Stop();
    host_ = host;
    port_ = port;
    {
        const std::lock_guard lock(mutex_);
        stop_ = false;
        answer_.reset();
    }
    thread_ = std::thread([this, host, port] { Run(host, port); });
}

void StatusProbe::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex free, as the thread needs it in Idle to see stop_.
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::optional<Moment> StatusProbe::LastAnswer() const {
    const std::lock_guard lock(mutex_);
    return answer_;
}

bool StatusProbe::Idle(Clock::time_point until) {
    std::unique_lock lock(mutex_);
    // wait_until gives the value of stop_, also at a time-out. A time already past makes this a
    // plain check without sleep, which is how Query uses it.
    return !wake_.wait_until(lock, until, [this] { return stop_; });
}

void StatusProbe::Run(std::string host, std::uint16_t port) {
    for (auto next = Clock::now() + period_; Idle(next); next += period_) {
        try {
            Query(host, port);
        } catch (const std::exception&) {
            // no answer this time: an unknown host, a failed send
        }
        // With a period of 15 s, a query due at 15 s that ends at 15.7 s moves the next to 30.7 s,
        // so late queries do not pile up.
        next = std::max(next, Clock::now());
    }
}

void StatusProbe::Query(const std::string& host, std::uint16_t port) {
    UdpSocket socket;
    const Ipv4Address server = ResolveIpv4(host, port);
    socket.SendTo(server, kStatusQuery);
    const auto deadline = Clock::now() + std::min<Clock::duration>(kReplyWindow, period_);
    for (auto now = Clock::now(); now < deadline && Idle(now); now = Clock::now()) {
        const auto reply = socket.ReceiveFrom(std::min(deadline, now + kReceiveSlice));
        if (reply && reply->from == server && IsStatusReply(reply->bytes)) {
            const std::lock_guard lock(mutex_);
            answer_ = Moment::Now();
            return;
        }
    }
}

}  // namespace tallyhawk
