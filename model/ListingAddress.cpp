/*
 * Splits a line into unbroken runs of digits and dots and returns the first run that is an IPv4
 * address as a whole.
 */
#include "model/ListingAddress.h"

namespace tallyhawk {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits and dots make one run; an address must be the whole run.
bool IsRunChar(char c) {
    return IsDigit(c) || c == '.';
}

bool IsIpv4(std::string_view run) {
    int parts = 0;
    std::size_t at = 0;
    while (true) {
        const std::size_t dot = run.find('.', at);
        // After the last dot, dot is npos and the length is huge; substr cuts it to the rest of
        // the run.
        const std::string_view part = run.substr(at, dot - at);
        // At most three digits keep value under 1000, so it cannot overflow; "0" passes but "01"
        // does not.
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) {
            return false;
        }
        int value = 0;
        for (const char c : part) {
            value = value * 10 + (c - '0');
        }
        if (value > 255 || ++parts > 4) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return parts == 4;
        }
        at = dot + 1;
    }
}

}  // namespace

std::string ListingIpv4(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (!IsRunChar(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && IsRunChar(line[end])) {
            ++end;
        }
        const std::string_view run = line.substr(at, end - at);
        if (IsIpv4(run)) {
            return std::string(run);
        }
        at = end;
    }
    return {};
}

}  // namespace tallyhawk
