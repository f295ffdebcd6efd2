#pragma once
// How long a service that answered 429 asks to be left alone: the Retry-After header's seconds,
// or the body's "retry_after" (Discord's, in seconds with a fraction).
#include <chrono>
#include <optional>
#include <string>

namespace tallyhawk {

// Nothing when neither says; never more than an hour, so a wrong answer cannot stop an output.
std::optional<std::chrono::milliseconds> RetryAfter(const std::string& header,
                                                    const std::string& body);

}  // namespace tallyhawk
