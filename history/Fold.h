#pragma once
// Text as a search compares it: lower case and without accents, so "angel" finds "Angélica".
#include <string>
#include <string_view>

namespace tallyhawk {

// UTF-8 in, UTF-8 out. Latin letters lose their accents (ß and æ become two letters), Latin,
// Greek and Cyrillic capitals become small; any other character, and any byte that is not part
// of a whole UTF-8 character, is kept as it is.
std::string FoldForSearch(std::string_view utf8);

// Whether the folded form of needle occurs in the folded form of haystack; an empty needle
// occurs everywhere.
bool FoldedContains(std::string_view haystack, std::string_view needle);

}  // namespace tallyhawk
