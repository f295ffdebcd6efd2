/*
 * Narrows a block of raw log to the lines worth parsing for a folded search text. The constructor
 * settles once how to look: for a run without letters, for the whole text in either case, or not
 * at all. Candidates then passes over the block for that pattern, for escapes and, where letters
 * matter, for accented letters, gathering line starts that it sorts and cuts into lines. The byte
 * search below it goes from 32 places at a time to 16 to one, each step going on where the wider
 * one stopped. A line too many costs a parse, but a line missed is lost to the search.
 */
#include "history/LogPrefilter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "history/Fold.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tallyhawk {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are above
// 0x7F). A backslash is refused because the log writes it as an escape, so it does not stand in
// the file as it does in the text.
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; });
}

// The longest run of characters other than letters.
std::string_view LongestRun(std::string_view text) {
    std::string_view best;
    std::size_t start = 0;
    // One step past the end closes a run that reaches it. Of two equally long runs the first
    // stays: "ab12cd34" gives "12".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsLetter(text[i])) {
            if (i - start > best.size()) {
                best = text.substr(start, i - start);
            }
            start = i + 1;
        }
    }
    return best;
}

// The caller sees to it that pattern.size() bytes can be read at at. Only the raw byte is lowered,
// so with anyCase a capital in the pattern would never match.
bool SameAt(const char* at, std::string_view pattern, bool anyCase) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = at[i];
        const char lower = anyCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
        if (lower != pattern[i]) {
            return false;
        }
    }
    return true;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define TALLYHAWK_WIDE_FIND 1
// FindFast's first step 32 places at a time, where the processor can: the first place from
// from on where the whole pattern stands, or where fewer than 32 places are left to look at.
__attribute__((target("avx2"))) std::size_t FindWide(std::string_view bytes,
                                                     std::string_view pattern, bool anyCase,
                                                     std::size_t i, bool& found) {
    const std::size_t last = pattern.size() - 1;
    // Setting bit 0x20 makes 'A' into 'a', and only the two cases of a letter end up as that
    // letter. For other bytes it would do harm: '@' would become '`' and no longer be found, so
    // they are compared as they are.
    const bool foldFirst = anyCase && IsLetter(pattern[0]);
    const bool foldLast = anyCase && IsLetter(pattern[last]);
    const __m256i first = _mm256_set1_epi8(pattern[0]);
    const __m256i end = _mm256_set1_epi8(pattern[last]);
    const __m256i firstCase = _mm256_set1_epi8(foldFirst ? 0x20 : 0);
    const __m256i endCase = _mm256_set1_epi8(foldLast ? 0x20 : 0);
    // The second load reads up to byte i + last + 31, which this bound keeps inside bytes.
    for (; i + last + 32 <= bytes.size(); i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes.data() + i));
        const __m256i b =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes.data() + i + last));
        auto marks = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, firstCase), first),
                             _mm256_cmpeq_epi8(_mm256_or_si256(b, endCase), end))));
        // Lowest bit first, so the place returned is the earliest; marks & (marks - 1) drops the
        // one just tried.
        for (; marks != 0; marks &= marks - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(marks));
            if (SameAt(bytes.data() + at, pattern, anyCase)) {
                found = true;
                return at;
            }
        }
    }
    // Every place before i is ruled out, so the caller can go on from here.
    return i;
}

// Asked once and remembered. FindWide is built for AVX2 whatever the rest is built for, so calling
// it on a processor without that would stop the program.
bool WideFind() {
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
}
#endif

// The first and the last byte of the pattern, sixteen places at a time (32 where the
// processor can): the rest is compared only where both stand.
std::size_t FindFast(std::string_view bytes, std::string_view pattern, bool anyCase,
                     std::size_t from) {
    // The pattern must not be empty, or this wraps round; FindBytes sees to that.
    const std::size_t last = pattern.size() - 1;
    std::size_t i = from;
#if defined(TALLYHAWK_WIDE_FIND)
    if (WideFind()) {
        bool found = false;
        i = FindWide(bytes, pattern, anyCase, i, found);
        if (found) {
            return i;
        }
    }
#endif
#if defined(__SSE2__)
    const bool foldFirst = anyCase && IsLetter(pattern[0]);
    const bool foldLast = anyCase && IsLetter(pattern[last]);
    const __m128i first = _mm_set1_epi8(pattern[0]);
    const __m128i end = _mm_set1_epi8(pattern[last]);
    const __m128i firstCase = _mm_set1_epi8(foldFirst ? 0x20 : 0);
    const __m128i endCase = _mm_set1_epi8(foldLast ? 0x20 : 0);
    for (; i + last + 16 <= bytes.size(); i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        const __m128i b =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i + last));
        auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstCase), first),
                                            _mm_cmpeq_epi8(_mm_or_si128(b, endCase), end))));
        for (; found != 0; found &= found - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(found));
            if (SameAt(bytes.data() + at, pattern, anyCase)) {
                return at;
            }
        }
    }
#endif
    // The places too near the end for a full load. With 100 bytes and a pattern of 4, the 32-wide
    // loop covers places 0 to 95, the 16-wide one has no room, and place 96, the last possible, is
    // tried here.
    for (; i + last < bytes.size(); ++i) {
        if (SameAt(bytes.data() + i, pattern, anyCase)) {
            return i;
        }
    }
    return std::string_view::npos;
}

// An LF belongs to the line it ends, so the search backwards starts one before at. In "ab\ncd\n"
// place 4 gives 3, and place 2, the LF itself, gives 0.
std::size_t LineStart(std::string_view block, std::size_t at) {
    const std::size_t newline = block.rfind('\n', at == 0 ? 0 : at - 1);
    return at == 0 || newline == std::string_view::npos ? 0 : newline + 1;
}

// One past the LF, so it is also the start of the next line.
std::size_t LineEnd(std::string_view block, std::size_t at) {
    const std::size_t newline = block.find('\n', at);
    return newline == std::string_view::npos ? block.size() : newline + 1;
}

// Calls hit(at) at each place of pattern; hit returns where to look on from.
template <class Hit>
void EachPlace(std::string_view block, std::string_view pattern, bool anyCase, Hit&& hit) {
    for (std::size_t at = FindBytes(block, pattern, anyCase); at != std::string_view::npos;
         at = FindBytes(block, pattern, anyCase, hit(at))) {
    }
}

}  // namespace

std::size_t FindBytes(std::string_view bytes, std::string_view pattern, bool anyCase,
                      std::size_t from) {
    if (pattern.empty()) {
        return from <= bytes.size() ? from : std::string_view::npos;
    }
    // The first test keeps the subtraction in the second from wrapping.
    if (from >= bytes.size() || bytes.size() - from < pattern.size()) {
        return std::string_view::npos;
    }
    return FindFast(bytes, pattern, anyCase, from);
}

// An empty or unprintable text leaves the mode at Every.
LinePrefilter::LinePrefilter(std::string_view folded) : text_(folded) {
    if (folded.empty() || !Printable(folded)) {
        return;
    }
    const std::string_view run = LongestRun(folded);
    // A single character, such as the space in "a b", would stand in too many lines to narrow
    // much, so the whole text is sought instead. The run points into the caller's bytes; find_
    // takes a copy.
    if (run.size() >= 2) {
        mode_ = Mode::Run;
        find_ = run;
    } else {
        mode_ = Mode::Letters;
        find_ = folded;
    }
}

// Skips only a repeat of the start just added; what several passes find twice is removed in
// Candidates.
void LinePrefilter::Add(std::string_view block, std::size_t at,
                        std::vector<std::size_t>& starts) const {
    const std::size_t start = LineStart(block, at);
    if (starts.empty() || starts.back() != start) {
        starts.push_back(start);
    }
}

// Two-byte Latin letters fold to ASCII letters: where one stands, the text may be made of it
// and its neighbours, each at most two bytes.
void LinePrefilter::Accented(std::string_view block, std::vector<std::size_t>& starts) const {
    // For "renee" the reach is 10: up to 10 bytes before the lead byte and 12 from it on are
    // folded, never past the line's own ends. A hit skips to the next line, a miss only to the
    // next byte.
    const std::size_t reach = 2 * text_.size();
    std::size_t i = 0;
    auto look = [&](std::size_t at) {
        const std::size_t start = LineStart(block, at);
        const std::size_t from = std::max(start, at >= reach ? at - reach : 0);
        const std::size_t to = std::min(LineEnd(block, at), at + 2 + reach);
        if (FoldForSearch(block.substr(from, to - from)).find(text_) != std::string::npos) {
            starts.push_back(start);
            return LineEnd(block, at);
        }
        return at + 1;
    };
#if defined(__SSE2__)
    const __m128i lead = _mm_set1_epi8(static_cast<char>(0xC3));
    const __m128i two = _mm_set1_epi8(2);
    for (; i + 16 <= block.size();) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.data() + i));
        // The subtraction wraps, so C2 becomes FF. SSE2 has no unsigned "at most" for bytes; a
        // minimum with 2 that changes nothing says the same.
        const __m128i above = _mm_sub_epi8(v, lead);  // C3, C4, C5 become 0, 1, 2
        auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(above, two), above)));
        if (found == 0) {
            i += 16;
            continue;
        }
        // Only the first mark is used, as look may jump past the others; the next load starts
        // where it says.
        i = look(i + static_cast<std::size_t>(std::countr_zero(found)));
    }
#endif
    while (i < block.size()) {
        const auto byte = static_cast<unsigned char>(block[i]);
        i = byte >= 0xC3 && byte <= 0xC5 ? look(i) : i + 1;
    }
}

// The lines are views into block, each with its LF, and last only as long as its bytes do.
std::vector<std::string_view> LinePrefilter::Candidates(std::string_view block) const {
    std::vector<std::size_t> starts;
    if (mode_ == Mode::Every) {
        for (std::size_t at = 0; at < block.size(); at = LineEnd(block, at)) {
            starts.push_back(at);
        }
    } else {
        auto line = [&](std::size_t at) {
            Add(block, at, starts);
            return LineEnd(block, at);
        };
        EachPlace(block, find_, mode_ == Mode::Letters, line);
        EachPlace(block, "\\x", false, line);
        if (mode_ == Mode::Letters) {
            Accented(block, starts);
        }
        // Each pass goes forward, but one after the other they are out of order and may name the
        // same line.
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    }
    std::vector<std::string_view> lines;
    for (const std::size_t start : starts) {
        lines.push_back(block.substr(start, LineEnd(block, start) - start));
    }
    return lines;
}

}  // namespace tallyhawk
