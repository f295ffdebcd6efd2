/*
 * Converts single-byte text to UTF-8 and maps single characters to and from Windows-1252. On
 * Windows the text conversion is left to the system, in two steps through UTF-16; elsewhere each
 * byte goes through Windows1252Char and is then encoded by PutUtf8. Both directions of the mapping
 * read the one table kHigh, so a change there affects both.
 */
#include "os/CodePageText.h"

#include <array>

#include "os/WindowsApi.h"

namespace tallyhawk {
namespace {

// 0x80 to 0x9F; the rest of the bytes are the code points of the same value.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  //
};

}  // namespace

char32_t Windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char32_t{byte};
}

// Code points 0x80 to 0x9F cannot pass straight through: U+0081 is found in the table and gives
// 0x81, but U+0080 gives -1, because byte 0x80 stands for U+20AC.
int Windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

#ifdef _WIN32

std::string CodePageToUtf8(std::string_view bytes) {
    // MultiByteToWideChar fails for a length of zero, so empty text is answered here.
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

namespace {

// Three bytes are enough, since no value from Windows1252Char exceeds 0x2122. Byte 0x80 becomes
// U+20AC and is written as E2 82 AC.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string CodePageToUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char c : bytes) {
        PutUtf8(utf8, Windows1252Char(static_cast<unsigned char>(c)));
    }
    return utf8;
}

#endif

}  // namespace tallyhawk
