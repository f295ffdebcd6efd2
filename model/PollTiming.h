#pragma once
// The rhythm of polling and what counts as a status reply, as the poll and its watchers see it.
#include <cstddef>

namespace tallyhawk {

inline constexpr int kPollPeriodMs = 3000;
inline constexpr std::size_t kMinStatusReplyBytes = 11;  // 10 bytes or fewer count as none
inline constexpr int kMaxFailedReceives = 5;             // the next one pauses polling

}  // namespace tallyhawk
