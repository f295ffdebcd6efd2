#include "status/ReadPlayerNumber.h"

#include <string_view>

#include "model/IntConvert.h"

namespace tallyhawk {

namespace {

// The characters at positions position .. position + count - 1 (from 1) that lie inside text.
std::string_view CharactersAt(std::string_view text, int position, int count) {
    // Worked out in long long so that the sum cannot overflow int. For "player_7" at position 8,
    // the range 8 to 9 is cut to 8 to 8 and gives "7".
    const long long first = position;
    const long long last = first + count - 1;
    const long long from = first < 1 ? 1 : first;
    const long long to =
        last > static_cast<long long>(text.size()) ? static_cast<long long>(text.size()) : last;
    if (from > to) {
        return {};
    }
    return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

}  // namespace

int ReadPlayerNumber(std::string_view text, int position, int fallback) {
    // Two characters go first; otherwise "12" would be read as 1.
    if (const auto twoDigits = TryStrToInt(CharactersAt(text, position, 2))) {
        return *twoDigits;
    }
    if (const auto oneDigit = TryStrToInt(CharactersAt(text, position, 1))) {
        return *oneDigit;
    }
    return fallback;
}

}  // namespace tallyhawk
