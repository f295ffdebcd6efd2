/*
 * Converts text to a field that fits on one line and back, byte by byte. Unescaping restores
 * exactly what escaping wrote, but accepts more: raw control characters pass through, and \x may
 * encode any byte.
 */
#include "notes/NoteField.h"

#include <cstdio>

#include "history/LogLine.h"

namespace tallyhawk {

std::string EscapeNoteField(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // being below 0x20; the unsigned copy keeps them out of the escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            char text[8];
            // Byte 0x07 becomes the four characters \x07, which fit the array with their
            // terminator.
            std::snprintf(text, sizeof text, "\\x%02X", byte);
            out += text;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapeNoteField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the field is a
        // broken escape.
        if (++i >= field.size()) {
            return std::nullopt;
        }
        switch (field[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 'x': {
                // A digit beyond the end counts as invalid, so a cut-off \x1 is refused. For \x1B,
                // high is 1 and low is 11, giving 16 + 11 = 27.
                const int high = i + 1 < field.size() ? HexValue(field[i + 1]) : -1;
                const int low = i + 2 < field.size() ? HexValue(field[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    return std::nullopt;
                }
                out += static_cast<char>(high * 16 + low);
                // Moves to the second digit; the loop's own increment then steps past it.
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace tallyhawk
