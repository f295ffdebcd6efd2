#pragma once
#include <string_view>

namespace tallyhawk {

// The one- or two-digit number that starts at character `position` (from 1) of text;
// fallback when neither two characters nor one convert.
int ReadPlayerNumber(std::string_view text, int position, int fallback);

}  // namespace tallyhawk
