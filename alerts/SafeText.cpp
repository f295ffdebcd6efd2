/*
 * Cleans text for sending, shortens it and quotes it for JSON. The three walk the bytes from front
 * to back, and JsonString runs SafeText itself, so its callers may pass raw text. CutChars does no
 * cleaning and expects text that has been through SafeText.
 */
#include "alerts/SafeText.h"

#include <cstdio>

#include "os/Utf8.h"

namespace tallyhawk {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool Control(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

}  // namespace

std::string SafeText(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char next = NextUtf8(text.substr(i));
        if (next.Length == 0 || Control(next.Point)) {
            safe += kReplacement;
            // A malformed byte reports length 0; stepping over one byte keeps the loop moving and
            // lets the next byte start a character.
            i += next.Length == 0 ? 1 : next.Length;
            continue;
        }
        safe += text.substr(i, next.Length);
        i += next.Length;
    }
    return safe;
}

std::string CutChars(std::string_view safe, std::size_t most) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < safe.size(); ++chars) {
        const std::size_t length = NextUtf8(safe.substr(i)).Length;
        // The ellipsis takes the place of the last allowed character, and only when more text
        // follows: with most at 3, "abcd" becomes "ab…" while "abc" stays whole.
        if (chars + 1 == most && i + length < safe.size()) {
            return std::string(safe.substr(0, i)) + "\u2026";
        }
        i += length == 0 ? 1 : length;
    }
    return std::string(safe);
}

std::string JsonString(std::string_view text) {
    const std::string safe = SafeText(text);
    std::string json = "\"";
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const char c = safe[i];
        // Only these two need a backslash: SafeText has already replaced the control characters
        // that JSON forbids in a string.
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (safe.compare(i, 3, "\u2028") == 0 || safe.compare(i, 3, "\u2029") == 0) {
            // valid JSON already, but not valid JavaScript: some readers choke on them
            json += safe[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // Both separators are three bytes long in UTF-8; the loop's own step skips the third.
            i += 2;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

}  // namespace tallyhawk
