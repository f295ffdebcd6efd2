// A notice's texts as they leave for the desktop: cut at a whole character to 80 and 300
// characters, well-formed, and escaped for a reader of markup.
#include "model/NoticeFit.h"

#include <gtest/gtest.h>

#include <string>

namespace tallyhawk {
namespace {

// The ellipsis in UTF-8: three bytes but one character, so a text cut to 80 keeps 79 of its own.
const std::string kDots = "\xE2\x80\xA6";

// Repeats a whole string, not a char, so that characters of several bytes can be counted too.
std::string Times(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST(NoticeFitTest, TextsAreCutBetweenCharactersAndEndInDots) {
    // The limit counts characters, not bytes: 81 two-byte characters are 162 bytes, and 79 of them
    // stay before the dots. A byte that belongs to no whole character becomes U+FFFD and counts as
    // one, so the cut-off pair E2 80 gives two. A limit of 1 leaves just the dots, and 0 leaves
    // nothing.
    const struct {
        const char* what;
        std::string text;
        std::size_t most;
        std::string fitted;
    } cases[] = {
        {"short", "Clan Night", 80, "Clan Night"},
        {"exactly the most", Times("a", 80), 80, Times("a", 80)},
        {"one too many", Times("a", 81), 80, Times("a", 79) + kDots},
        {"two-byte characters", Times("\xC3\xA9", 81), 80, Times("\xC3\xA9", 79) + kDots},
        {"four-byte characters", Times("\xF0\x9F\x98\x80", 5), 4,
         Times("\xF0\x9F\x98\x80", 3) + kDots},
        {"a stray byte is one character",
         "ab\xFF"
         "cd",
         80,
         "ab\xEF\xBF\xBD"
         "cd"},
        {"a character cut short at the end", "ab\xE2\x80", 80, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"room for the dots only", "abc", 1, kDots},
        {"nothing at all", "abc", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitChars(c.text, c.most), c.fitted) << c.what;
    }
}

TEST(NoticeFitTest, ANoticeKeepsItsTitleOnOneLineWithin80AndItsBodyWithin300) {
    const std::string server(5000, 'S');
    const Notice fitted = FitNotice({"Watched: Rusty\njoined " + server,
                                     "note: line one\nline\ttwo " + std::string(400, 'x'), true});
    // "Watched: Rusty joined " is 22 characters, 57 of the server's name make 79, and the dots are
    // the 80th. The line break in the title has become a blank.
    EXPECT_EQ(fitted.Title, "Watched: Rusty joined " + std::string(57, 'S') + kDots);
    // The body keeps its line break but its tab turns into a blank. The words before the x's take
    // 24 characters, 275 x's make 299, and the dots are the 300th.
    EXPECT_EQ(fitted.Body, "note: line one\nline two " + std::string(300 - 25, 'x') + kDots);
    EXPECT_TRUE(fitted.Urgent);
    // A title of control characters, as a hostile server names itself, shows as blanks; C1
    // controls too.
    EXPECT_EQ(FitNotice({"\x01\x7F\xC2\x85"
                         "a",
                         "", false})
                  .Title,
              "   a");
}

TEST(NoticeFitTest, MarkupCharactersBecomeEntities) {
    // Just &, < and > change; double quotes and bytes beyond ASCII pass as they are. An ampersand
    // is escaped without a look at what follows it, so a typed "&lt;" is shown as typed and not as
    // a bracket.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"teamkills", "teamkills"},
        {"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"&lt; stays text", "&amp;lt; stays text"},
        {"<a href=\"x\">x</a>", "&lt;a href=\"x\"&gt;x&lt;/a&gt;"},
        {"\xC3\xA9<\xE2\x80\x94>", "\xC3\xA9&lt;\xE2\x80\x94&gt;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeMarkup(c.text), c.escaped) << c.text;
    }
}

}  // namespace
}  // namespace tallyhawk
