#pragma once
// Texts are bytes of the system's single-byte code page (Latin-1 outside Windows, the ANSI code
// page on Windows); files meant for any reader take them as UTF-8.
#include <string>
#include <string_view>

namespace tallyhawk {

std::string CodePageToUtf8(std::string_view bytes);

}  // namespace tallyhawk
