#pragma once
// Text as a search compares it: lower case and without accents, so "angel" finds "Angélica".
#include <string>
#include <string_view>

namespace tallyhawk {

// UTF-8 in, UTF-8 out, through the Unicode library utf8proc: case folding ("ẞ" and "ß" become
// "ss", "ς" becomes "σ"), compatibility forms taken apart ("ﬁ" is "fi", full-width "Ａ" is "a")
// and marks removed, however the text spells them ("é" or "e" and a combining accent are both
// "e"). Latin letters that Unicode gives no base letter to are spelled with ones that it does
// ("ø" is "o", "æ" is "ae", "ı" is "i"). A byte that is not part of a whole UTF-8 character is
// kept as it is, and so is ASCII but for its capitals: an address folds to itself.
std::string FoldForSearch(std::string_view utf8);

// Whether the folded form of needle occurs in the folded form of haystack; an empty needle
// occurs everywhere.
bool FoldedContains(std::string_view haystack, std::string_view needle);

}  // namespace tallyhawk
