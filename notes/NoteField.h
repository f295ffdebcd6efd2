#pragma once
// A field of players.notes: UTF-8 in which a backslash, a tab, CR, LF and any other control
// character are written as \\ \t \r \n or \xNN, as the players log writes its fields, so one
// note is always one line.
#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk {

std::string EscapeNoteField(std::string_view utf8);

// The text back; nothing when an escape is broken or unknown.
std::optional<std::string> UnescapeNoteField(std::string_view field);

}  // namespace tallyhawk
