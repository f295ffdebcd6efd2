// Windows-1252, the code page of IGI-2's servers: every byte has a character and comes back from
// it, and outside Windows it is the code page the players log is written from.
#include "os/CodePageText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

TEST(CodePageTextTest, EveryByteComesBackFromItsCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = Windows1252Char(static_cast<unsigned char>(byte));
        EXPECT_EQ(Windows1252Byte(c), byte) << byte;
    }
}

TEST(CodePageTextTest, CharactersOfTheBytesWindowsAdds) {
    struct Case {
        unsigned char byte;
        char32_t c;
    };
    const std::vector<Case> cases = {
        {0x41, U'A'},      {0x80, U'\u20AC'}, {0x81, U'\u0081'}, {0x85, U'\u2026'},
        {0x8A, U'\u0160'}, {0x8C, U'\u0152'}, {0x8D, U'\u008D'}, {0x8E, U'\u017D'},
        {0x8F, U'\u008F'}, {0x90, U'\u0090'}, {0x99, U'\u2122'}, {0x9A, U'\u0161'},
        {0x9D, U'\u009D'}, {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'},
        {0xFF, U'\u00FF'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252Char(c.byte), c.c) << int{c.byte};
    }
    // Latin-1's controls that Windows-1252 gives letters to, and what it lacks, have no byte.
    for (const char32_t none :
         {U'\u0080', U'\u008A', U'\u009F', U'\u0141', U'\u03A9', U'\u670D', U'\U0001F600'}) {
        EXPECT_EQ(Windows1252Byte(none), -1) << static_cast<unsigned>(none);
    }
}

#ifndef _WIN32
TEST(CodePageTextTest, ServerTextBecomesUtf8) {
    EXPECT_EQ(CodePageToUtf8("\x8Aimon \x8C"
                             "uvre \x80"
                             "5 \x99 \xE9\xFF"),
              "Šimon Œuvre €5 ™ éÿ");
    EXPECT_EQ(CodePageToUtf8(std::string("\x81\x8D\x8F\x90\x9D\x00", 6)),
              std::string("\u0081\u008D\u008F\u0090\u009D\0", 11));
}
#endif

}  // namespace
}  // namespace tallyhawk
