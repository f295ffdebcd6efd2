/*
 * Converts code page bytes to UTF-8: on Windows by way of UTF-16, where each system call runs once
 * for the size and once to fill the buffer, elsewhere byte by byte as Latin-1.
 */
#include "os/CodePageText.h"

#include "os/WindowsApi.h"

namespace tallyhawk {

#ifdef _WIN32

std::string CodePageToUtf8(std::string_view bytes) {
    // MultiByteToWideChar refuses a length of zero.
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), wide);
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

#else

// Latin-1: every byte is the code point of the same value.
std::string CodePageToUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // From 0x80 up a byte becomes two: E9 gives C3 from its top two bits and A9 from the
            // lower six.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

#endif

}  // namespace tallyhawk
