#pragma once
// One line of players.log taken apart in place: its columns, its time and its texts.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "history/PlayerHistory.h"

namespace tallyhawk {

// The columns a line has: eleven for the server's events, twelve with an action's detail.
enum Column {
    kTime,
    kServer,
    kTarget,
    kEvent,
    kNumber,
    kName,
    kTeam,
    kAddress,
    kKills,
    kDeaths,
    kOnline,
    kDetail
};
inline constexpr int kLineColumns = 11;
inline constexpr int kActionColumns = 12;

struct LogColumns {
    std::array<std::string_view, kActionColumns> Text;
    int Count = 0;
};

// Splits the line that starts bytes: the position of its LF, or npos when bytes hold none (then
// the columns are those up to the end). A CR before the LF is no part of the last column. A line
// of more than 12 columns gets none.
std::size_t SplitNextLine(std::string_view bytes, LogColumns& columns);

// False unless the line (without its LF, a CR at its end allowed) has 11 or 12 columns.
bool SplitLogLine(std::string_view line, LogColumns& columns);

// 2026-12-15T17:23:10+01:00; false for anything else.
bool ParseLogStamp(std::string_view text, LogStamp& stamp);

// The seconds since midnight of 17:23:10; -1 for anything else.
int ParseLogClock(std::string_view text);

// 27:00:13; false for anything else.
bool ParseLogDuration(std::string_view text, std::int64_t& seconds);

// Four numbers of 0 to 255 with dots between, no leading zeros: 192.0.2.14. Inline: a call
// in a scan of every line's columns costs as much as the test.
inline bool IsBareIpv4(std::string_view text);

// A whole decimal number that fits an int, else kUnknownScore.
int ParseScore(std::string_view text);

// The value of a hexadecimal digit, or -1.
int HexValue(char c);

// The text the log escaped: \t \r \n \\ and \xNN back to their bytes; a trailing cut mark
// becomes "…". Anything else after a backslash is kept as it is.
std::string UnescapeLogText(std::string_view text);

// A file anyone could have edited may hold bytes that are no UTF-8: each ill-formed part as
// U+FFFD, for what is printed. Names keep their bytes inside the history, so two names that
// differ only there stay two players.
std::string ValidUtf8(std::string text);

// As the log writes a text: a backslash, tab, CR, LF or other control character as an escape.
std::string EscapeLogText(std::string_view utf8);

// The dots and digits as bits first, then each part's value by arithmetic: a branch on each
// byte or on each part's length costs more than the rest (one call a line when the kept
// players' addresses are told by their columns).
inline bool IsBareIpv4(std::string_view text) {
    const std::size_t size = text.size();
    if (size < 7 || size > 15) {
        return false;
    }
    unsigned dots = 0;
    unsigned digits = 0;
    std::array<unsigned char, 18> value{};  // of each digit, with room past the last part
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        dots |= unsigned{c == '.'} << i;
        digits |= unsigned{c - unsigned{'0'} <= 9} << i;
        value[i] = static_cast<unsigned char>(c - '0');
    }
    // Exactly three dots: two taken away leave one (no call for a bit count).
    const unsigned two = dots & (dots - 1);
    const unsigned one = two & (two - 1);
    if ((dots | digits) != (1U << size) - 1 || one == 0 || (one & (one - 1)) != 0) {
        return false;
    }
    // One to three digits, a leading zero only alone, at most 255.
    unsigned bad = 0;
    std::size_t start = 0;
    for (int part = 0; part < 4; ++part, dots &= dots - 1) {
        const std::size_t end = part < 3 ? static_cast<std::size_t>(std::countr_zero(dots)) : size;
        const std::size_t length = end - start;
        const unsigned first = value[start];
        const unsigned firstTwo = first * 10 + value[start + 1];
        const unsigned all = firstTwo * 10 + value[start + 2];
        const unsigned number = length == 1 ? first : length == 2 ? firstTwo : all;
        bad |= unsigned{length - 1 > 2} | unsigned{number > 255} |
               (unsigned{length > 1} & unsigned{first == 0});
        start = end + 1;
    }
    return bad == 0;
}

// As IsBareIpv4 for the size bytes at at, where 16 bytes can be read: one load and masks, no
// loop (the scan of every line's address).
inline bool IsBareIpv4Wide(const char* at, std::size_t size) {
#if defined(__SSE2__)
    if (size < 7 || size > 15) {
        return false;
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    auto mask = [&v](char c, bool above) {
        const __m128i of = _mm_set1_epi8(c);
        return static_cast<unsigned>(
            _mm_movemask_epi8(above ? _mm_cmpgt_epi8(v, of) : _mm_cmpeq_epi8(v, of)));
    };
    const unsigned all = (1U << size) - 1;
    const unsigned dots = mask('.', false) & all;
    const unsigned digits = mask('/', true) & ~mask('9', true) & all;
    const unsigned two = dots & (dots - 1);
    const unsigned one = two & (two - 1);
    if ((dots | digits) != all || one == 0 || (one & (one - 1)) != 0) {
        return false;
    }
    const unsigned ends = dots | 1U << size;  // where each part ends
    const unsigned starts = dots << 1 | 1;    // where each part starts, one past the end
    // Each part one to three digits: none starts at an end, no four digits in a row.
    const unsigned empty = starts & ends;
    const unsigned four = digits & digits >> 1 & digits >> 2 & digits >> 3;
    // A leading zero only alone; a part of three at most 255.
    const unsigned zeroLed = starts & mask('0', false) & all & ~(ends >> 1);
    const unsigned three = starts & all & ends >> 3 & ~(ends >> 1) & ~(ends >> 2);
    const unsigned eq2 = mask('2', false);
    const unsigned eq5 = mask('5', false);
    const unsigned gt5 = mask('5', true);
    const unsigned over = three & (mask('2', true) | (eq2 & (gt5 >> 1 | (eq5 >> 1 & gt5 >> 2))));
    return (empty | four | zeroLed | over) == 0;
#else
    return IsBareIpv4(std::string_view(at, size));
#endif
}

}  // namespace tallyhawk
