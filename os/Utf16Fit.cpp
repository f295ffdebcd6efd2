#include "os/Utf16Fit.h"

namespace tallyhawk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEllipsis = 0x2026;

// The code point at the front of text and its length in bytes; a malformed sequence (overlong,
// a surrogate, beyond U+10FFFF, cut short) gives U+FFFD for its first byte.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (text.size() < length) {
        return {kReplacement, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {kReplacement, 1};
        }
        point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {kReplacement, 1};
    }
    return {point, length};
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
