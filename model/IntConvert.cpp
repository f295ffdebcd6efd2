#include "model/IntConvert.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk {

namespace {

constexpr std::uint64_t kMaxDecimalMagnitude = 2147483648ULL;  // |INT32_MIN|
constexpr std::uint64_t kMaxHexValue = 0xFFFFFFFFULL;

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hex && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (hex && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads at least one digit up to the end of digits; stops early once the value exceeds
// limit, so long texts cannot overflow.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, bool hex, std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = DigitValue(c, hex);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + static_cast<std::uint64_t>(digit);
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

// Strips a hex introducer ("$", "x", "0x", x in either case); tells whether there was one.
bool StripHexPrefix(std::string_view& text) {
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        text.remove_prefix(1);
        return true;
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    // Only what comes before the first NUL counts.
    text = text.substr(0, text.find('\0'));
    const auto firstNonBlank = text.find_first_not_of(' ');
    if (firstNonBlank == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(firstNonBlank);

    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }

    if (StripHexPrefix(text)) {
        const auto value = ReadDigits(text, true, kMaxHexValue);
        if (!value) {
            return std::nullopt;
        }
        // A 32-bit pattern; negation wraps around like 32-bit arithmetic.
        std::uint32_t bits = static_cast<std::uint32_t>(*value);
        if (negative) {
            bits = 0U - bits;
        }
        return static_cast<std::int32_t>(bits);
    }

    const auto magnitude = ReadDigits(text, false, kMaxDecimalMagnitude);
    if (!magnitude || (!negative && *magnitude == kMaxDecimalMagnitude)) {
        return std::nullopt;
    }
    const auto signedValue = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -signedValue : signedValue);
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = TryStrToInt(text)) {
        return *value;
    }
    // The message shows the text as the conversion saw it, up to a NUL.
    const std::string shown(text.substr(0, text.find('\0')));
    throw ConvertError("'" + shown + "' is not a valid integer value");
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace tallyhawk
