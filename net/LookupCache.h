#pragma once
// Answers of name lookups kept for a while, as a system's resolver cache keeps them, so that a
// slow name server costs one wait per kLookupReuseMs instead of one per send. Failures are
// never kept: the next send asks again.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tallyhawk {

inline constexpr int kLookupReuseMs = 30000;

class LookupCache {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The address found for `host` less than kLookupReuseMs before `now`.
    std::optional<std::uint32_t> Find(const std::string& host, TimePoint now) const;
    // Keeps an answer that came at `now`; answers too old to be reused are dropped.
    void Store(const std::string& host, std::uint32_t ip, TimePoint now);
    void Clear();

  private:
    struct Answer {
        std::uint32_t ip = 0;
        TimePoint came;
    };
    static bool Fresh(const Answer& answer, TimePoint now);

    std::map<std::string, Answer> answers_;
};

}  // namespace tallyhawk
