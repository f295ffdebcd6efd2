/*
 * Finds, in the console's answer to an action by number, the first line that reads as one word,
 * "#" with the number and a name, so that the caller can compare this name with the player it
 * aimed at.
 */
#include "actions/ActionAnswer.h"

#include <string_view>

#include "model/IntConvert.h"

namespace tallyhawk {

namespace {

std::optional<NamedPlayer> Named(const std::string& line, int number) {
    const std::size_t hash = line.find(" #");
    // The first blank must be the one before "#": "Was Kicked #7 Rusty" is passed over, as is a
    // line that starts with " #".
    if (hash == std::string::npos || hash == 0 ||
        line.find(' ') < hash) {  // one word before the number
        return std::nullopt;
    }
    // In "Kicked #7 Rusty" hash is 6, digits is 8 and blank is 9, so the name starts at 10.
    const std::size_t digits = hash + 2;
    const std::size_t blank = line.find(' ', digits);
    if (blank == std::string::npos || blank == digits || blank + 1 >= line.size()) {
        return std::nullopt;
    }
    const std::string_view shown(line.data() + digits, blank - digits);
    if (shown.size() > 3 || shown.find_first_not_of("0123456789") != std::string_view::npos ||
        TryStrToInt(std::string(shown)) != number) {
        return std::nullopt;
    }
    return NamedPlayer{line.substr(0, hash), {}, line.substr(blank + 1), line};
}

}  // namespace

std::optional<NamedPlayer> NamedInAnswer(const std::vector<std::string>& lines,
                                         const std::string& number) {
    const std::optional<int> wanted = TryStrToInt(number);
    if (!wanted) {
        return std::nullopt;
    }
    for (const std::string& line : lines) {
        if (auto named = Named(line, *wanted)) {
            named->Number = number;
            return named;
        }
    }
    return std::nullopt;
}

}  // namespace tallyhawk
