#include "os/Utf16Fit.h"

#include "os/Utf8.h"

namespace tallyhawk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEllipsis = 0x2026;

// The code point at the front of text and its length in bytes; a malformed sequence gives
// U+FFFD for its first byte.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text) {
    const Utf8Char c = NextUtf8(text);
    return c.Length == 0 ? std::pair<char32_t, std::size_t>{kReplacement, 1}
                         : std::pair<char32_t, std::size_t>{c.Point, c.Length};
}

void Append(std::u16string& out, char32_t point) {
    if (point < 0x10000) {
        out += static_cast<char16_t>(point);
        return;
    }
    point -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (point >> 10));
    out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        const auto [point, length] = NextCodePoint(utf8);
        Append(out, point);
        utf8.remove_prefix(length);
    }
    return out;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf16Within(std::string_view utf8, std::size_t capacity) {
    if (capacity < 2) {
        return {};
    }
    std::u16string text = ToUtf16(utf8);
    const std::size_t most = capacity - 1;
    if (text.size() <= most) {
        return text;
    }
    // Room for the ellipsis, and never half of a surrogate pair before it.
    std::size_t keep = most - 1;
    if (keep > 0 && IsLowSurrogate(text[keep])) {
        --keep;
    }
    text.resize(keep);
    text += kEllipsis;
    return text;
}

}  // namespace tallyhawk
