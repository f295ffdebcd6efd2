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
    const std::vector<FoldCase> cases = {
        {"Angélica", "angelica"},
        {"RENÉE", "renee"},
        {"Straße", "strasse"},
        {"ÆLFRED Œuvre", "aelfred oeuvre"},
        {"Łukasz Żółw", "lukasz zolw"},
        {"Ørjan Þór", "orjan thor"},
        {"ŸŹ", "yz"},
        {"ΑΘΗΝΑ", "αθηνα"},
        {"ЖЁЛТЫЙ", "желтыи"},  // marks go in every script: Ё is Е, Й is И
        {"a×b÷c", "a×b÷c"},
        {"[SAS]-Rusty_99", "[sas]-rusty_99"},
        {"", ""},
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(FoldForSearch(c.Text), c.Folded) << c.Text;
    }
}

// What a player may have typed, and what a search for it types: one table, each pair a name
// and the plain text that must find it.
TEST(FoldTest, NamesAsAUserSearchesForThem) {
    const std::vector<FoldCase> cases = {
        {"Rene\u0301e", "renee"},       // the accent as a combining mark
        {"Ren\u00E9e", "renee"},        // the same accent composed
        {"o\u0308\u0301", "o"},         // two marks on one letter
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευσ"},       // Greek capitals
        {"Οδυσσεύς", "οδυσσευσ"},       // final sigma and tonos
        {"Άρης", "αρησ"},               // capital with tonos
        {"ΐ", "ι"},                     // iota with dialytika and tonos
        {"ﬁre", "fire"},                // the fi ligature
        {"ﬂash ﬀ", "flash ff"},         // fl and ff
        {"ＳＮＩＰＥＲ１", "sniper1"},  // full-width letters and digits
        {"ｓｎｉｐｅｒ", "sniper"},     // full-width small letters
        {"ｶﾀﾅ", "カタナ"},              // half-width katakana
        {"ｶﾞ", "カ"},                   // half-width voiced mark, then no mark
        {"ẞIGI", "ssigi"},              // capital sharp s
        {"ß", "ss"},                    // small sharp s
        {"Nguyễn", "nguyen"},           // two marks on e, Vietnamese
        {"ỄỆ", "ee"},                   // their capitals
        {"Ёлка", "елка"},               // Cyrillic io
        {"ǅemal", "dzemal"},            // the title-case digraph Dž
        {"Ǆ ǆ", "dz dz"},               // its capital and small forms
        {"İstanbul", "istanbul"},       // Turkish dotted capital I
        {"ışık", "isik"},               // Turkish dotless small i
        {"IŞIK", "isik"},               // and its capital
        {"Søren", "soren"},             // ø
        {"ØYSTEIN", "oystein"},         // Ø
        {"Cœur", "coeur"},              // œ
        {"Æsir", "aesir"},              // Æ
        {"Ǽ", "ae"},                    // Æ with an accent
        {"Þórr", "thorr"},              // thorn
        {"Ðuro đak", "duro dak"},       // eth and d with stroke
        {"Ħal Ŧom", "hal tom"},         // Maltese h and t with stroke
        {"ŊŋĸŁł", "nnkll"},             // eng, kra and l with stroke
        {"Ĳssel", "ijssel"},            // the Dutch digraph
        {"ſtar", "star"},               // long s
        {"Čapek Šimon Žižka", "capek simon zizka"},
        {"Ďurica Ťažký Ňuňo", "durica tazky nuno"},
        {"Ångström", "angstrom"},            // ring and diaeresis
        {"François", "francois"},            // cedilla
        {"Ąžuolas Ęglė", "azuolas egle"},    // ogonek
        {"Şahin Ţepeş", "sahin tepes"},      // cedilla under s and t
        {"ЙОШКАР-ОЛА", "иошкар-ола"},        // Cyrillic capitals, breve
        {"Їжак Ґанок", "іжак ґанок"},        // Ukrainian yi; ghe with upturn is a letter of its own
        {"Ўлмас", "улмас"},                  // short u
        {"ÀÉÎÕÜ", "aeiou"},                  // Latin-1 capitals
        {"Ⅻ", "xii"},                        // a Roman numeral
        {"soft\u00ADhyphen", "softhyphen"},  // an invisible soft hyphen
        {"zero\u200Bwidth", "zerowidth"},    // and a zero-width space
        {"x\u2010y\u2013z", "x-y-z"},        // dashes as the keyboard's
        {"O\u2019Neil", "o'neil"},           // a typographic apostrophe
        {"a\u00A0b", "a b"},                 // a no-break space
        {"한국", "한국"},                    // Hangul syllables stay whole
        {"名前", "名前"},                    // and so do ideographs
        {"192.0.2.14:26001", "192.0.2.14:26001"},  // an address is itself
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(FoldForSearch(c.Text), c.Folded) << c.Text;
        EXPECT_TRUE(FoldedContains("[SAS]" + c.Text + "_99", c.Folded)) << c.Text;
    }
}

TEST(FoldTest, KeepsWhatIsNotAWholeCharacter) {
    const std::vector<FoldCase> cases = {
        {"a\xC3", "a\xC3"},                          // cut short at the end
        {"\xC3Xz", "\xC3xz"},                        // lead byte without its continuation
        {"\x80\xBF", "\x80\xBF"},                    // lone continuation bytes
        {"\xC0\x81", "\xC0\x81"},                    // overlong form
        {"€\xF0\x9F\x98\x80", "€\xF0\x9F\x98\x80"},  // three and four bytes pass through
        {"É\xFFÉ",
         "e\xFF"
         "e"},  // folded on both sides of a stray byte
        {"\xED\xA0\x80Ä",
         "\xED\xA0\x80"
         "a"},  // a surrogate is no character
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(FoldForSearch(c.Text), c.Folded);
    }
}

TEST(FoldTest, FindsAnyPartOfTheText) {
    EXPECT_TRUE(FoldedContains("Angélica", "angel"));
    EXPECT_TRUE(FoldedContains("Rene\u0301e", "Renée"));  // both spellings of é
    EXPECT_TRUE(FoldedContains("Šimon", "SIMON"));
    EXPECT_FALSE(FoldedContains("한국", "하"));  // a syllable is not cut into its letters
    EXPECT_TRUE(FoldedContains("Renée", "RENEE"));
    EXPECT_TRUE(FoldedContains("xX_Renée_Xx", "ée_x"));
    EXPECT_TRUE(FoldedContains("anything", ""));
    EXPECT_FALSE(FoldedContains("Angélica", "angela"));
    EXPECT_FALSE(FoldedContains("", "a"));
}

}  // namespace
}  // namespace tallyhawk
