/*
 * Resolves a host by the cheapest means first: as a dotted address, then from the kept answers,
 * then by a lookup on a detached thread that the caller waits for until a deadline. The thread and
 * its waiters share one Lookup, guarded by its own mutex, while lookupsMutex guards the kept
 * answers, the replacements and the latest lookup. Where both are needed, lookupsMutex is taken
 * first.
 */
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "net/HostLookup.h"
#include "net/NetError.h"
#include "net/SocketApi.h"
#include "net/SocketOs.h"
#include "net/UdpSocket.h"
#include "net/Wait.h"

namespace tallyhawk {

namespace {

using Clock = std::chrono::steady_clock;

// getaddrinfo's first IPv4 answer; `numericOnly` asks no name server at all.
std::optional<std::uint32_t> AskSystem(const std::string& host, bool numericOnly, int& result) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = numericOnly ? AI_NUMERICHOST : 0;
    addrinfo* found = nullptr;
    result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0 || found == nullptr) {
        return std::nullopt;
    }
    // Frees the list on return, after the address has been copied out of it. The cast below holds
    // because the hints ask for AF_INET only.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, &::freeaddrinfo);
    return ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
}

std::uint32_t SystemLookup(const std::string& host) {
    int result = 0;
    if (const auto ip = AskSystem(host, false, result)) {
        return *ip;
    }
    const LookupFailure why =
        net::IsNoSuchName(result) ? LookupFailure::NoSuchName : LookupFailure::Other;
    throw LookupError(why, "Cannot resolve host '" + host + "': " + net::ResolveErrorText(result));
}

// One lookup on its own thread. The sender may give up on it; the thread finishes on its own.
struct Lookup {
    // Host and generation are set before the thread starts and not changed after; the fields from
    // done on are read and written under mutex.
    std::string host;
    std::uint64_t generation = 0;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::uint32_t ip = 0;
    std::optional<std::string> error;
    LookupFailure why = LookupFailure::Other;
};

std::mutex lookupsMutex;
HostLookup replacement;
LookupClock lookupClock;
LookupCache answers;
// Answers of lookups started before the last SetHostLookup are not kept.
std::uint64_t generation = 0;
std::shared_ptr<Lookup>
    latest;  // a name server that never answers costs one thread, not one per send

// With lookupsMutex held.
Clock::time_point Now() {
    // A replaced clock runs under lookupsMutex, so it must not call anything that takes that
    // mutex, such as SetLookupClock.
    return lookupClock ? lookupClock() : Clock::now();
}

std::optional<std::uint32_t> KeptAnswer(const std::string& host) {
    const std::lock_guard lock(lookupsMutex);
    return answers.Find(host, Now());
}

// Kept when it comes, also after the sender gave up waiting: the next send finds it.
void Keep(const Lookup& lookup, std::uint32_t ip) {
    const std::lock_guard lock(lookupsMutex);
    // A lookup started under generation 0 that ends after SetHostLookup has made it 1 is not
    // stored.
    if (lookup.generation == generation) {
        answers.Store(lookup.host, ip, Now());
    }
}

void Run(const std::shared_ptr<Lookup>& lookup, const HostLookup& ask) {
    std::uint32_t ip = 0;
    std::optional<std::string> error;
    LookupFailure why = LookupFailure::Other;
    try {
        ip = ask(lookup->host);
        // Stored before done is set, so a waiter that wakes can rely on the answer having been
        // offered to the cache already. Keep has also released lookupsMutex by the time
        // lookup->mutex is taken, which avoids the reverse of StartLookup's lock order.
        Keep(*lookup, ip);
    } catch (const LookupError& failure) {
        error = failure.what();
        why = failure.Why();
    } catch (const std::exception& failure) {
        // An exception leaving the thread's function would end the program, so it is carried to
        // the waiter as text; why stays Other.
        error = failure.what();
    }
    {
        const std::lock_guard done(lookup->mutex);
        lookup->ip = ip;
        lookup->error = std::move(error);
        lookup->why = why;
        lookup->done = true;
    }
    lookup->finished.notify_all();
}

bool Done(Lookup& lookup) {
    const std::lock_guard lock(lookup.mutex);
    return lookup.done;
}

std::shared_ptr<Lookup> StartLookup(const std::string& host) {
    const std::lock_guard lock(lookupsMutex);
    // A second send for the same host joins the running lookup. A finished one is not joined, so a
    // failure is asked again.
    if (latest && latest->host == host && !Done(*latest)) {
        return latest;
    }
    auto lookup = std::make_shared<Lookup>();
    lookup->host = host;
    lookup->generation = generation;
    HostLookup ask = replacement ? replacement : HostLookup(&SystemLookup);
    // The thread holds its own reference to the Lookup, which therefore outlives a sender that
    // gave up. Should starting the thread throw, latest is left unchanged.
    std::thread([lookup, ask = std::move(ask)] { Run(lookup, ask); }).detach();
    latest = lookup;
    return lookup;
}

}  // namespace

void SetHostLookup(HostLookup lookup) {
    const std::lock_guard lock(lookupsMutex);
    replacement = std::move(lookup);
    // Later sends must not join a lookup that runs the old function. A sender already waiting
    // holds its own reference and still gets that result.
    latest.reset();
    answers.Clear();
    ++generation;
}

void SetLookupClock(LookupClock replacementClock) {
    const std::lock_guard lock(lookupsMutex);
    lookupClock = std::move(replacementClock);
    answers.Clear();  // their ages were told by the other clock
}

Ipv4Address ResolveIpv4(const std::string& host, std::uint16_t port) {
    // Winsock must be started before getaddrinfo is called.
    net::StartSockets();
    int result = 0;
    if (const auto ip = AskSystem(host, true, result)) {
        return {*ip, port};  // a dotted address needs no name server
    }
    if (const auto ip = KeptAnswer(host)) {
        return {*ip, port};
    }
    const std::shared_ptr<Lookup> lookup = StartLookup(host);
    // Measured with the real clock, not the replaceable one, so a test's time jump does not cut
    // the wait short. A sender that joins a running lookup gets the full time from its own start.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLookupTimeoutMs);
    const bool answered = WaitSliced(
        [&lookup](std::chrono::milliseconds slice) {
            std::unique_lock lock(lookup->mutex);
            // Checking done covers both a spurious wake and a result that came before the wait
            // began.
            return lookup->finished.wait_for(lock, slice, [&lookup] { return lookup->done; });
        },
        deadline);
    if (!answered) {
        throw LookupError(LookupFailure::NoAnswer, "Cannot resolve host '" + host +
                                                       "': no answer from the name server within " +
                                                       std::to_string(kLookupTimeoutMs / 1000) +
                                                       " s");
    }
    const std::lock_guard lock(lookup->mutex);
    if (lookup->error) {
        // Whatever the lookup threw reaches the caller as a LookupError with its original text.
        throw LookupError(lookup->why, *lookup->error);
    }
    return {lookup->ip, port};
}

}  // namespace tallyhawk
