#pragma once
// A notice's texts fitted for the desktop: a server's name can be thousands of bytes, and a
// notification that long pushes its own text off the screen.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/Notice.h"

namespace tallyhawk {

inline constexpr std::size_t kNoticeTitleChars = 80;
inline constexpr std::size_t kNoticeBodyChars = 300;

// The UTF-8 text at most `most` characters long: a longer one is cut between two characters and
// ends in "…" (within the count). A byte that is no part of a whole character counts as one and
// becomes U+FFFD, so what leaves is well-formed.
std::string FitChars(std::string_view utf8, std::size_t most);

// The title within 80 characters and the body within 300; line breaks and other control
// characters of the title show as blanks, the body keeps its line breaks.
Notice FitNotice(const Notice& notice);

// "<", ">" and "&" as the entities a markup reader shows as those characters.
std::string EscapeMarkup(std::string_view text);

}  // namespace tallyhawk
