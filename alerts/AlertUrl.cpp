/*
 * Decides whether a URL may be used for alerts and words the reason when it may not. UrlRefusal
 * works through a fixed order: characters, scheme, user part, host, and last whether plain http
 * stays on this computer. Each step relies on those before it, and HostOf in particular expects
 * that no user part is left.
 */
#include "alerts/AlertUrl.h"

#include <string_view>

namespace tallyhawk {

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    // substr shortens itself to the text, so a text shorter than start simply compares unequal.
    return text.substr(0, start.size()) == start;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // ASCII letters only, whatever the locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The host between "//" and the port or path, without brackets.
std::string HostOf(std::string_view rest) {
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // An IPv6 host stands in brackets because it holds colons: "[::1]:8080" gives "::1". Without
    // the closing bracket the host is empty and the URL is refused.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string()
                                               : std::string(authority.substr(1, close - 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}

bool Loopback(const std::string& host) {
    if (host == "localhost" || host == "::1") {
        return true;
    }
    if (!StartsWith(host, "127.")) {
        return false;
    }
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots == 3;
}

}  // namespace

std::string UrlRefusal(const std::string& url) {
    for (const char c : url) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and count as
        // control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7F') {
            return "the URL holds a blank or a control character";
        }
    }
    const std::string lower = Lower(url);
    const bool secure = StartsWith(lower, "https://");
    if (!secure && !StartsWith(lower, "http://")) {
        return "the URL must start with https:// (or http:// to this computer)";
    }
    const std::string_view rest = std::string_view(lower).substr(secure ? 8 : 7);
    if (rest.empty() ||
        rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string_view::npos) {
        return "the URL names no host, or a user before it";
    }
    const std::string host = HostOf(rest);
    if (host.empty()) {
        return "the URL names no host";
    }
    if (!secure && !Loopback(host)) {
        return "http:// goes to this computer only (127.0.0.0/8, ::1, localhost); use https://";
    }
    return {};
}

}  // namespace tallyhawk
