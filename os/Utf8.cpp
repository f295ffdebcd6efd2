/*
 * Decodes UTF-8 strictly, one character per call; the check of a whole text is the same decoder
 * run from front to back.
 */
#include "os/Utf8.h"

namespace tallyhawk {

Utf8Char NextUtf8(std::string_view text) {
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
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (next & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below the 0x800 a
    // three-byte form must reach.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {};
    }
    return {point, length};
}

bool IsUtf8(std::string_view text) {
    // An empty text passes. A refused character has length 0, so every step forward is at least 1.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = NextUtf8(text.substr(i)).Length;
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace tallyhawk
