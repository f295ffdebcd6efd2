#pragma once
// A player name the game's console might not take as one argument: whether its console splits
// a line at ';' or reads a leading '/' as a command of its own is not known, so a datagram that
// carries such a name is refused unless the admin turned the refusal off.
#include <string_view>

namespace tallyhawk {

constexpr bool RiskyName(std::string_view name) {
    return name.find(';') != std::string_view::npos || (!name.empty() && name.front() == '/');
}

// Why an action or a greeting with such a name is not sent.
inline constexpr std::string_view kRiskyNameRefusal =
    "The player's name holds a ';' or starts with '/', which the server's console might take "
    "as a command of its own. Nothing was sent. (The tables' menu: Refuse names with ';' or a "
    "leading '/'.)";

}  // namespace tallyhawk
