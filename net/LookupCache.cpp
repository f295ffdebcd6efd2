/*
 * Keeps one answer per host together with the time it came, and judges its age only against the
 * time the caller passes in. Find leaves a stale entry in place; Store removes them.
 */
#include "net/LookupCache.h"

#include <iterator>

namespace tallyhawk {

bool LookupCache::Fresh(const Answer& answer, TimePoint now) {
    // An answer aged 29999 ms is still used, one aged 30000 ms is not.
    return now - answer.came < std::chrono::milliseconds(kLookupReuseMs);
}

std::optional<std::uint32_t> LookupCache::Find(const std::string& host, TimePoint now) const {
    const auto found = answers_.find(host);
    if (found == answers_.end() || !Fresh(found->second, now)) {
        return std::nullopt;
    }
    return found->second.ip;
}

void LookupCache::Store(const std::string& host, std::uint32_t ip, TimePoint now) {
    for (auto it = answers_.begin(); it != answers_.end();) {
        it = Fresh(it->second, now) ? std::next(it) : answers_.erase(it);
    }
    answers_[host] = Answer{ip, now};
}

void LookupCache::Clear() {
    answers_.clear();
}

}  // namespace tallyhawk
