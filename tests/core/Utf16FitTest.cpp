#include "os/Utf16Fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

struct FitCase {
    std::string Utf8;
    std::size_t Capacity;
    std::u16string Expected;
};

TEST(Utf16FitTest, KeepsWhatFitsAndCutsAtAWholeCharacter) {
    const std::vector<FitCase> cases = {
        {"Sim down", 64, u"Sim down"},
        {"", 64, u""},
        {"abcd", 5, u"abcd"},                  // exactly fills, the zero included
        {"abcde", 5, u"abc\u2026"},            // one too many: cut, ellipsis in the last place
        {"Żółw 服务器", 64, u"Żółw 服务器"},   // two- and three-byte characters
        {"ab\U0001F600", 5, u"ab\U0001F600"},  // a pair that fits
        {"abc\U0001F600x", 6, u"abc\u2026"},   // the pair would be split: both halves go
        {"a\U0001F600\U0001F600", 5, u"a\U0001F600\u2026"},
        {"abc", 1, u""},
        {"abc", 0, u""},
        {"ab", 2, u"\u2026"},
    };
    for (const FitCase& c : cases) {
        const std::u16string fitted = Utf16Within(c.Utf8, c.Capacity);
        EXPECT_EQ(fitted, c.Expected) << c.Utf8 << " in " << c.Capacity;
        EXPECT_LT(fitted.size(), std::max<std::size_t>(c.Capacity, 1)) << c.Utf8;
    }
}

TEST(Utf16FitTest, ReplacesWhatIsNotAWholeUtf8Character) {
    const std::vector<FitCase> cases = {
        {"a\xC3", 64, u"a\uFFFD"},                    // cut short at the end
        {"\xC3Xz", 64, u"\uFFFDXz"},                  // lead byte without its continuation
        {"\x80\xBF", 64, u"\uFFFD\uFFFD"},            // lone continuation bytes
        {"\xC0\xAF", 64, u"\uFFFD\uFFFD"},            // overlong "/"
        {"\xED\xA0\x80", 64, u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", 64, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"Ren\xE9", 64, u"Ren\uFFFD"},                          // a Latin-1 byte
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(Utf16Within(c.Utf8, c.Capacity), c.Expected) << c.Utf8;
    }
}

// The balloon's own sizes: a title of 64 and a text of 256 wide characters.
TEST(Utf16FitTest, LongServerNamesFitTheBalloon) {
    std::string name;
    for (int i = 0; i < 40; ++i) {
        name += "服\U0001F600";  // one unit and two units, 3 and 4 bytes
    }
    const std::u16string title = Utf16Within(name, 64);
    ASSERT_EQ(title.size(), 62u);  // 61 units and the ellipsis
    EXPECT_EQ(title.back(), u'\u2026');
    // 62 units before the ellipsis: 20 whole pairs of 服 and 😀 and one more 服, 61 units;
    // the next 😀 would not fit whole.
    EXPECT_EQ(title.substr(0, 61), Utf16Within(name.substr(0, 21 * 3 + 20 * 4), 64));
    EXPECT_EQ(Utf16Within(std::string(300, 'x'), 256), std::u16string(254, u'x') + u'\u2026');
}

}  // namespace
}  // namespace tallyhawk
