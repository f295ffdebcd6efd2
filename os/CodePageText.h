#pragma once
// Texts are bytes of the system's single-byte code page: on Windows its ANSI code page, elsewhere
// Windows-1252, which IGI-2's servers, Windows programs, send. Files meant for any reader take
// them as UTF-8.
#include <string>
#include <string_view>

namespace tallyhawk {

std::string CodePageToUtf8(std::string_view bytes);

// Windows-1252 as Windows maps it: the five bytes it leaves out (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same value, as in Latin-1, so that every byte has a
// character and comes back from it.
char32_t Windows1252Char(unsigned char byte);

// The byte that stands for c in Windows-1252, or -1 when none does.
int Windows1252Byte(char32_t c);

}  // namespace tallyhawk
