#pragma once
// UTF-8 read one character at a time: well-formed only, without overlong forms, surrogates or
// points beyond U+10FFFF.
#include <cstddef>
#include <string_view>

namespace tallyhawk {

struct Utf8Char {
    char32_t Point = 0;
    std::size_t Length = 0;  // in bytes; 0 for a byte that starts no well-formed character
};

// The character at the front of text (not empty).
Utf8Char NextUtf8(std::string_view text);
// Every byte of text belongs to a well-formed character.
bool IsUtf8(std::string_view text);

}  // namespace tallyhawk
