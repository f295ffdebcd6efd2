#pragma once
// Name lookups of the program's sends. A name server that answers slowly, or never, must not
// stall the thread that sends: the lookup runs on a thread of its own while the sender waits as
// it waits for a datagram, and is given up after kLookupTimeoutMs as an unresolvable host. An
// answer is reused for kLookupReuseMs (LookupCache.h), so the sends of one poll, and the polls
// and commands that follow within that time, wait for one lookup at most.
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "net/LookupCache.h"
#include "net/NetError.h"

namespace tallyhawk {

inline constexpr int kLookupTimeoutMs = 5000;

// Why a lookup failed, for the texts that tell the user.
enum class LookupFailure {
    NoAnswer,    // the name server did not answer within kLookupTimeoutMs
    NoSuchName,  // the name server knows no such name
    Other,       // anything else the system reported
};

class LookupError : public NetError {
  public:
    LookupError(LookupFailure why, const std::string& what) : NetError(what), why_(why) {}
    LookupFailure Why() const { return why_; }

  private:
    LookupFailure why_;
};

// What follows a connection failure's text when the lookup is what failed, such as
// " (no such host name)"; "" for any other failure.
std::string LookupNote(const std::exception& error);

// A lookup of a host name: its first IPv4 address in host byte order; throws NetError, or
// LookupError to say why.
using HostLookup = std::function<std::uint32_t(const std::string& host)>;

// Replaces the system's lookup (tests: a name server that answers late or never); {} restores it.
// Either way, the answers kept so far are forgotten.
void SetHostLookup(HostLookup lookup);

// Replaces the clock that ages kept answers (tests: time that jumps); {} restores steady_clock.
// Either way, the answers kept so far are forgotten.
using LookupClock = std::function<std::chrono::steady_clock::time_point()>;
void SetLookupClock(LookupClock clock);

}  // namespace tallyhawk
