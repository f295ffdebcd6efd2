/*
 * Folds UTF-8 text in one pass so that a plain find can compare it. ASCII capitals become small
 * directly; a well-formed two-byte character is decoded, looked up in kLatin and, if it is not
 * there, passed through Small and encoded again. Other bytes are copied unchanged, so broken input
 * is neither refused nor lost. FoldedContains folds both sides the same way before it searches.
 */
#include "history/Fold.h"

#include <array>
#include <cstdint>

namespace tallyhawk {
namespace {

// Runs of accented Latin letters and what each letter of the run folds to.
struct Run {
    char32_t first;
    char32_t last;
    const char* base;
};

// Both ends of a run belong to it, and no runs overlap. Capitals and small letters both stand here
// because Small knows no Latin. The multiplication and division signs, 0xD7 and 0xF7, are in no
// run and so stay as they are.
constexpr std::array kLatin{
    Run{0xC0, 0xC5, "a"},    Run{0xC6, 0xC6, "ae"},  Run{0xC7, 0xC7, "c"},
    Run{0xC8, 0xCB, "e"},    Run{0xCC, 0xCF, "i"},   Run{0xD0, 0xD0, "d"},
    Run{0xD1, 0xD1, "n"},    Run{0xD2, 0xD6, "o"},   Run{0xD8, 0xD8, "o"},
    Run{0xD9, 0xDC, "u"},    Run{0xDD, 0xDD, "y"},   Run{0xDE, 0xDE, "th"},
    Run{0xDF, 0xDF, "ss"},   Run{0xE0, 0xE5, "a"},   Run{0xE6, 0xE6, "ae"},
    Run{0xE7, 0xE7, "c"},    Run{0xE8, 0xEB, "e"},   Run{0xEC, 0xEF, "i"},
    Run{0xF0, 0xF0, "d"},    Run{0xF1, 0xF1, "n"},   Run{0xF2, 0xF6, "o"},
    Run{0xF8, 0xF8, "o"},    Run{0xF9, 0xFC, "u"},   Run{0xFD, 0xFD, "y"},
    Run{0xFE, 0xFE, "th"},   Run{0xFF, 0xFF, "y"},   Run{0x100, 0x105, "a"},
    Run{0x106, 0x10D, "c"},  Run{0x10E, 0x111, "d"}, Run{0x112, 0x11B, "e"},
    Run{0x11C, 0x123, "g"},  Run{0x124, 0x127, "h"}, Run{0x128, 0x131, "i"},
    Run{0x132, 0x133, "ij"}, Run{0x134, 0x135, "j"}, Run{0x136, 0x138, "k"},
    Run{0x139, 0x142, "l"},  Run{0x143, 0x14B, "n"}, Run{0x14C, 0x151, "o"},
    Run{0x152, 0x153, "oe"}, Run{0x154, 0x159, "r"}, Run{0x15A, 0x161, "s"},
    Run{0x162, 0x167, "t"},  Run{0x168, 0x173, "u"}, Run{0x174, 0x175, "w"},
    Run{0x176, 0x178, "y"},  Run{0x179, 0x17E, "z"}, Run{0x17F, 0x17F, "s"},
};

const char* LatinBase(char32_t c) {
    for (const Run& run : kLatin) {
        if (c >= run.first && c <= run.last) {
            return run.base;
        }
    }
    return nullptr;
}

// Capitals of Greek and Cyrillic; everything else is left alone.
char32_t Small(char32_t c) {
    // The small letters lie 0x20 above these capitals: 0x410 becomes 0x430. 0x3A2 is an unassigned
    // code amid the Greek capitals and is left out.
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
}

bool Continuation(std::string_view s, std::size_t i) {
    return i < s.size() && (static_cast<std::uint8_t>(s[i]) & 0xC0) == 0x80;
}

}  // namespace

std::string FoldForSearch(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, since a two-byte character folds to at most two bytes.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead);
            ++i;
            continue;
        }
        // Only two-byte characters fold; a longer or broken one is copied byte by byte.
        if ((lead & 0xE0) != 0xC0 || lead < 0xC2 || !Continuation(utf8, i + 1)) {
            // Lead bytes 0xC0 and 0xC1 end here too, as they could only begin overlong forms of
            // ASCII. Moving on by one byte lets the next one be judged afresh.
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The bytes C3 89 give (3 << 6) | 9 = 0xC9, which lies in the run 0xC8 to 0xCB and folds
        // to e.
        const char32_t c =
            (char32_t{lead & 0x1Fu} << 6) | (static_cast<std::uint8_t>(utf8[i + 1]) & 0x3Fu);
        i += 2;
        if (const char* base = LatinBase(c)) {
            out += base;
        } else {
            PutUtf8(out, Small(c));
        }
    }
    return out;
}

bool FoldedContains(std::string_view haystack, std::string_view needle) {
    return FoldForSearch(haystack).find(FoldForSearch(needle)) != std::string::npos;
}

}  // namespace tallyhawk
