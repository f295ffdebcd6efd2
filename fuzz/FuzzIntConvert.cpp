// Integer texts: the strict conversion throws exactly when the lenient one gives nothing, both
// agree on the value, and both agree with a plain reference built on std::from_chars.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzCheck.h"
#include "model/IntConvert.h"

namespace tallyhawk {
namespace {

using fuzz::Require;

// Removes at most one prefix, so "0xx1" leaves "x1", whose x from_chars then refuses as a digit.
bool StripHex(std::string_view& text) {
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.substr(0, prefix.size()) == prefix) {
            text.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

std::optional<std::int32_t> Reference(std::string_view text) {
    // Only the text before the first NUL counts; without one, find gives npos and substr keeps
    // everything.
    text = text.substr(0, text.find('\0'));
    // For a text of spaces alone the search gives npos, which min turns into the text's size,
    // since remove_prefix past the end is undefined.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        text.remove_prefix(1);
    }
    const bool hex = StripHex(text);
    // An unsigned from_chars takes no sign, so "+-1" and "0x-1" fail here as they should.
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, hex ? 16 : 10);
    // Stopping short of the end is a refusal too: "12 " parses as 12 but leaves the space unread.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // Hexadecimal gives a 32-bit pattern, not a magnitude: "$FFFFFFFF" is -1, and "-$FFFFFFFF" is
    // 0 - 0xFFFFFFFF, which wraps to 1.
    if (hex) {
        if (value > 0xFFFFFFFFULL) {
            return std::nullopt;
        }
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0U - bits : bits);
    }
    if (value > (negative ? 2147483648ULL : 2147483647ULL)) {
        return std::nullopt;
    }
    // 64 bits wide, so that 2147483648 can be held and then negated to the lowest 32-bit value.
    const auto magnitude = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void Check(std::string_view text) {
    const std::optional<std::int32_t> lenient = TryStrToInt(text);
    try {
        const std::int32_t strict = StrToInt(text);
        Require(lenient.has_value(), "strict converts what lenient refuses");
        Require(*lenient == strict, "strict and lenient differ");
    } catch (const ConvertError& error) {
        Require(!lenient.has_value(), "strict refuses what lenient converts");
        // The message must quote the text as given, leading spaces included, but only up to the
        // first NUL.
        const std::string shown(text.substr(0, text.find('\0')));
        Require(error.what() == "'" + shown + "' is not a valid integer value",
                "an unexpected error message");
    }
    Require(lenient == Reference(text), "the conversion differs from the reference");
    if (lenient) {
        Require(TryStrToInt(IntToStr(*lenient)) == lenient, "a value's own text reads differently");
    }
}

}  // namespace
}  // namespace tallyhawk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tallyhawk::Check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
