/*
 * Checks the folding that makes a search blind to case and Latin accents, first on whole texts,
 * then on malformed UTF-8, and last through the substring search that relies on it.
 */
#include "history/Fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

struct FoldCase {
    std::string Text;
    std::string Folded;
};

TEST(FoldTest, DropsCaseAndAccents) {
    // One letter may fold to two, as ß to ss or Þ to th, so lengths can change. Greek and Cyrillic
    // lose only their case (ё keeps its dots), and the signs × and ÷ stay although they sit among
    // the accented letters.
    const std::vector<FoldCase> cases = {
        {"Angélica", "angelica"},
        {"RENÉE", "renee"},
        {"Straße", "strasse"},
        {"ÆLFRED Œuvre", "aelfred oeuvre"},
        {"Łukasz Żółw", "lukasz zolw"},
        {"Ørjan Þór", "orjan thor"},
        {"ŸŹ", "yz"},
        {"ΑΘΗΝΑ", "αθηνα"},
        {"ЖЁЛТЫЙ", "жёлтый"},
        {"a×b÷c", "a×b÷c"},
        {"[SAS]-Rusty_99", "[sas]-rusty_99"},
        {"", ""},
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(FoldForSearch(c.Text), c.Folded) << c.Text;
    }
}

TEST(FoldTest, KeepsWhatIsNotAWholeCharacter) {
    // Broken bytes are copied as they are and folding goes on right behind them: after a stray
    // \xC3 the X still becomes x.
    const std::vector<FoldCase> cases = {
        {"a\xC3", "a\xC3"},                          // cut short at the end
        {"\xC3Xz", "\xC3xz"},                        // lead byte without its continuation
        {"\x80\xBF", "\x80\xBF"},                    // lone continuation bytes
        {"\xC0\x81", "\xC0\x81"},                    // overlong form
        {"€\xF0\x9F\x98\x80", "€\xF0\x9F\x98\x80"},  // three and four bytes pass through
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(FoldForSearch(c.Text), c.Folded);
    }
}

// Text and search term are both folded: "ée_x" becomes "ee_x" and is found in "xx_renee_xx". An
// empty term is found in any text.
TEST(FoldTest, FindsAnyPartOfTheText) {
    EXPECT_TRUE(FoldedContains("Angélica", "angel"));
    EXPECT_TRUE(FoldedContains("Renée", "RENEE"));
    EXPECT_TRUE(FoldedContains("xX_Renée_Xx", "ée_x"));
    EXPECT_TRUE(FoldedContains("anything", ""));
    EXPECT_FALSE(FoldedContains("Angélica", "angela"));
    EXPECT_FALSE(FoldedContains("", "a"));
}

}  // namespace
}  // namespace tallyhawk
