#pragma once
// A code-page text shown so that the eye can tell every byte apart, for the last look at what
// goes to the server: a character that shows nothing or looks like another (a control character,
// a soft hyphen, a no-break space, a combining mark) as "\xNN" with its byte, a backslash as
// "\\", and every blank that does not stand alone between two other characters (a run of two or
// more, one at either end) as "·", whose own byte is then written "\xNN" too.
#include <QString>
#include <string>

namespace tallyhawk {

inline constexpr char16_t kShownBlank = u'\u00B7';

QString VisibleBytes(const std::string& bytes);

}  // namespace tallyhawk
