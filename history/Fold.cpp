#include "history/Fold.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tallyhawk {
namespace {

// Case folded, compatibility forms taken apart, marks and invisible characters (a soft hyphen,
// a zero-width joiner) dropped, dashes, blanks and quotes lumped with ASCII's; composed again
// after, so that a Hangul syllable stays one character and matches only itself.
constexpr auto kFolding =
    static_cast<utf8proc_option_t>(UTF8PROC_COMPAT | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD |
                                   UTF8PROC_STRIPMARK | UTF8PROC_IGNORE | UTF8PROC_LUMP);

// Small Latin letters without a decomposition, as names are typed on a keyboard without them.
struct Spelling {
    utf8proc_int32_t letter;
    const char* spelled;
};

constexpr std::array kSpellings{
    Spelling{0xE6, "ae"}, Spelling{0xF0, "d"},  Spelling{0xF8, "o"},   Spelling{0xFE, "th"},
    Spelling{0x111, "d"}, Spelling{0x127, "h"}, Spelling{0x131, "i"},  Spelling{0x138, "k"},
    Spelling{0x142, "l"}, Spelling{0x14B, "n"}, Spelling{0x153, "oe"}, Spelling{0x167, "t"},
};

const char* Spelled(utf8proc_int32_t c) {
    for (const Spelling& s : kSpellings) {
        if (s.letter == c) {
            return s.spelled;
        }
    }
    return nullptr;
}

const utf8proc_uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

// How many bytes at the start of text are whole UTF-8 characters other than ASCII. An ASCII
// character folds on its own: once marks are gone nothing composes with it.
std::size_t WholeNonAscii(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<std::uint8_t>(text[i]) >= 0x80) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(
            Bytes(text.substr(i)), static_cast<utf8proc_ssize_t>(text.size() - i), &c);
        if (used <= 0) {
            break;
        }
        i += static_cast<std::size_t>(used);
    }
    return i;
}

// The library's work on runs of whole characters, its buffers kept from run to run.
class Folding {
  public:
    // Appends text folded, or as it is should the library fail.
    void Run(std::string_view text, std::string& out) {
        if (!Decompose(text)) {
            out += text;
            return;
        }
        folded_.clear();
        for (const utf8proc_int32_t c : points_) {
            if (const char* spelled = Spelled(c)) {
                for (; *spelled != '\0'; ++spelled) {
                    folded_.push_back(*spelled);
                }
            } else {
                folded_.push_back(c);
            }
        }
        const auto count = static_cast<utf8proc_ssize_t>(folded_.size());
        folded_.push_back(0);  // the UTF-8 written in place may need one byte more, its terminator
        const utf8proc_ssize_t bytes = utf8proc_reencode(folded_.data(), count, kFolding);
        if (bytes < 0) {
            out += text;
            return;
        }
        out.append(reinterpret_cast<const char*>(folded_.data()), static_cast<std::size_t>(bytes));
    }

  private:
    // points_: the code points of text, decomposed, folded and without marks.
    bool Decompose(std::string_view text) {
        points_.resize(std::max(points_.capacity(), text.size() + 8));
        for (;;) {
            const utf8proc_ssize_t count = utf8proc_decompose(
                Bytes(text), static_cast<utf8proc_ssize_t>(text.size()), points_.data(),
                static_cast<utf8proc_ssize_t>(points_.size()), kFolding);
            if (count < 0) {
                return false;
            }
            const auto needed = static_cast<std::size_t>(count);
            const bool fitted = needed <= points_.size();
            points_.resize(needed);  // or to what it said it needs, and once more
            if (fitted) {
                return true;
            }
        }
    }

    std::vector<utf8proc_int32_t> points_;
    std::vector<utf8proc_int32_t> folded_;
};

}  // namespace

std::string FoldForSearch(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Folding folding;
    while (!utf8.empty()) {
        const char c = utf8.front();
        if (static_cast<std::uint8_t>(c) < 0x80) {
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
            utf8.remove_prefix(1);
            continue;
        }
        const std::size_t whole = WholeNonAscii(utf8);
        if (whole == 0) {
            out += c;  // not part of a whole character
            utf8.remove_prefix(1);
            continue;
        }
        folding.Run(utf8.substr(0, whole), out);
        utf8.remove_prefix(whole);
    }
    return out;
}

bool FoldedContains(std::string_view haystack, std::string_view needle) {
    return FoldForSearch(haystack).find(FoldForSearch(needle)) != std::string::npos;
}

}  // namespace tallyhawk
