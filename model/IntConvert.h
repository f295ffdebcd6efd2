#pragma once
// Integer texts as the program reads them: optional leading blanks, an optional sign, then
// decimal digits or a hexadecimal number introduced by "$", "x" or "0x". A NUL ends the text.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyhawk {

class ConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Lenient conversion: no value when the text is not an integer.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// Strict conversion: throws ConvertError ("'abc' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int64_t value);

}  // namespace tallyhawk
