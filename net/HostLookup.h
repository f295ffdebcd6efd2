#pragma once
// Name lookups of the program's sends. A name server that answers slowly, or never, must not
// stall the thread that sends: the lookup runs on a thread of its own while the sender waits as
// it waits for a datagram, and is given up after kLookupTimeoutMs as an unresolvable host.
#include <cstdint>
#include <functional>
#include <string>

namespace tallyhawk {

inline constexpr int kLookupTimeoutMs = 5000;

// A lookup of a host name: its first IPv4 address in host byte order; throws NetError.
using HostLookup = std::function<std::uint32_t(const std::string& host)>;

// Replaces the system's lookup (tests: a name server that answers late or never); {} restores it.
void SetHostLookup(HostLookup lookup);

}  // namespace tallyhawk
