#pragma once
// A UTF-8 text as a fixed-size field of UTF-16 characters takes it (Windows' notification area
// has 64 for a title and 256 for a text, the closing zero included).
#include <cstddef>
#include <string>
#include <string_view>

namespace tallyhawk {

// The text in UTF-16, at most capacity - 1 units long so the zero still fits. A longer text is
// cut at a whole character and ends in "…"; a byte that is not part of a whole UTF-8 character
// becomes U+FFFD. A capacity below 2 gives an empty text.
std::u16string Utf16Within(std::string_view utf8, std::size_t capacity);

}  // namespace tallyhawk
