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
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = numericOnly ? AI_NUMERICHOST : 0;
    addrinfo* found = nullptr;
    result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0 || found == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, &::freeaddrinfo);
    return ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
}

std::uint32_t SystemLookup(const std::string& host) {
    int result = 0;
    if (const auto ip = AskSystem(host, false, result)) {
        return *ip;
    }
    throw NetError("Cannot resolve host '" + host + "': " + net::ResolveErrorText(result));
}

// One lookup on its own thread. The sender may give up on it; the thread finishes on its own.
struct Lookup {
    std::string host;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::uint32_t ip = 0;
    std::optional<std::string> error;
};

std::mutex lookupsMutex;
HostLookup replacement;
std::shared_ptr<Lookup>
    latest;  // a name server that never answers costs one thread, not one per send

bool Done(Lookup& lookup) {
    const std::lock_guard lock(lookup.mutex);
    return lookup.done;
}

std::shared_ptr<Lookup> StartLookup(const std::string& host) {
    const std::lock_guard lock(lookupsMutex);
    if (latest && latest->host == host && !Done(*latest)) {
        return latest;
    }
    auto lookup = std::make_shared<Lookup>();
    lookup->host = host;
    HostLookup ask = replacement ? replacement : HostLookup(&SystemLookup);
    std::thread([lookup, ask = std::move(ask)] {
        std::uint32_t ip = 0;
        std::optional<std::string> error;
        try {
            ip = ask(lookup->host);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        {
            const std::lock_guard done(lookup->mutex);
            lookup->ip = ip;
            lookup->error = std::move(error);
            lookup->done = true;
        }
        lookup->finished.notify_all();
    }).detach();
    latest = lookup;
    return lookup;
}

}  // namespace

void SetHostLookup(HostLookup lookup) {
    const std::lock_guard lock(lookupsMutex);
    replacement = std::move(lookup);
    latest.reset();
}

Ipv4Address ResolveIpv4(const std::string& host, std::uint16_t port) {
    net::StartSockets();
    int result = 0;
    if (const auto ip = AskSystem(host, true, result)) {
        return {*ip, port};  // a dotted address needs no name server
    }
    const std::shared_ptr<Lookup> lookup = StartLookup(host);
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLookupTimeoutMs);
    const bool answered = WaitSliced(
        [&lookup](std::chrono::milliseconds slice) {
            std::unique_lock lock(lookup->mutex);
            return lookup->finished.wait_for(lock, slice, [&lookup] { return lookup->done; });
        },
        deadline);
    if (!answered) {
        throw NetError("Cannot resolve host '" + host +
                       "': no answer from the name server within " +
                       std::to_string(kLookupTimeoutMs / 1000) + " s");
    }
    const std::lock_guard lock(lookup->mutex);
    if (lookup->error) {
        throw NetError(*lookup->error);
    }
    return {lookup->ip, port};
}

}  // namespace tallyhawk
