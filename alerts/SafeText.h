#pragma once
// Texts that leave the program for a chat or a web service: well-formed UTF-8 on one line, so a
// player's name cannot break a JSON body or forge a second line of a message.
#include <cstddef>
#include <string>
#include <string_view>

namespace tallyhawk {

// Every byte that starts no well-formed character, and every control character (C0, DEL, C1),
// becomes U+FFFD.
std::string SafeText(std::string_view text);
// The first most characters of a safe text, ending in "…" when cut.
std::string CutChars(std::string_view safe, std::size_t most);
// A JSON string literal, quotes included, of a safe text.
std::string JsonString(std::string_view text);

}  // namespace tallyhawk
