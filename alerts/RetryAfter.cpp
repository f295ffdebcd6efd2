/*
 * Reads a wait in seconds from the header first and falls back to the body when the header does
 * not start with a number, as when it holds a date. The result is capped, then rounded up to whole
 * milliseconds.
 */
#include "alerts/RetryAfter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tallyhawk {

namespace {

constexpr double kMostSeconds = 3600;

// A non-negative number at the front of text, after blanks.
std::optional<double> Number(const std::string& text, std::size_t from) {
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) {
        ++from;
    }
    // Asking for a digit first keeps out signs and the words "inf" and "nan", which strtod would
    // accept.
    if (from >= text.size() || text[from] < '0' || text[from] > '9') {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str() + from, &end);
    // Digits can still overflow: "1e999" comes back as infinity.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A plain text search, not a JSON parse: the first "retry_after" key counts, at whatever depth it
// stands.
std::optional<double> FromBody(const std::string& body) {
    const std::size_t key = body.find("\"retry_after\"");
    if (key == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t colon = body.find(':', key);
    return colon == std::string::npos ? std::nullopt : Number(body, colon + 1);
}

}  // namespace

std::optional<std::chrono::milliseconds> RetryAfter(const std::string& header,
                                                    const std::string& body) {
    std::optional<double> seconds = Number(header, 0);
    if (!seconds) {
        seconds = FromBody(body);
    }
    if (!seconds) {
        return std::nullopt;
    }
    // The cap comes before the multiplication, so the cast stays in range. Rounding up avoids
    // asking too early: 1.2345 s becomes 1235 ms.
    return std::chrono::milliseconds(
        static_cast<long long>(std::ceil(std::min(*seconds, kMostSeconds) * 1000)));
}

}  // namespace tallyhawk
