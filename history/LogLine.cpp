/*
 * Converts between the log's text and the values it stands for. SplitNextLine cuts a line into
 * columns at its tabs, and the parsers turn single columns into times, durations and scores,
 * reporting bad input through their return value instead of throwing. UnescapeLogText and
 * EscapeLogText translate control characters and backslashes in the two directions, and ValidUtf8
 * repairs text before it is shown. The functions share no state, so they can be called in whatever
 * order suits.
 */
#include "history/LogLine.h"

#include <bit>
#include <cstdio>

#include "playerlog/LogText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallyhawk {

namespace {

constexpr std::string_view kCutShown = "\xE2\x80\xA6";     // …
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The value of count digits at text[at]; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so that a leap day falls at the end of its year and shifts no
    // later month. 1970-01-01 becomes day 306 of year 1969.
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: April is m = 1
    // and gives 31.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, or 146097 days. For 1970-01-01 era is 4 and dayOfEra 135080, so 584388
    // + 135080 - 719468 = 0.
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

// The length of the UTF-8 sequence at text[at] when it is well formed (no overlong form, no
// surrogate, nothing past U+10FFFF); else the bytes of its longest start that could be part of
// one, as a negative number (at least one byte), each such start shown as one U+FFFD.
int SequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0x80 to 0xBF can only continue a sequence, 0xC0 and 0xC1 could only start overlong forms,
    // and from 0xF5 on the value would pass U+10FFFF; all of these get 0.
    const int length = lead < 0x80   ? 1
                       : lead < 0xC2 ? 0
                       : lead < 0xE0 ? 2
                       : lead < 0xF0 ? 3
                       : lead < 0xF5 ? 4
                                     : 0;
    if (length <= 1) {
        return length == 1 ? 1 : -1;
    }
    // The second byte's range narrows for E0, ED, F0 and F4.
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (int i = 1; i < length; ++i) {
        if (at + static_cast<std::size_t>(i) >= text.size()) {
            // The i bytes before this one fitted, so they form one ill-formed part: E2 82 at the
            // end of the text gives -2 and is shown as a single U+FFFD.
            return -i;
        }
        const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) {
            return -i;
        }
    }
    return length;
}

}  // namespace

// A file anyone could have edited may hold bytes that are no UTF-8: each ill-formed part is
// shown as U+FFFD, so what is printed is always UTF-8. A text that is well formed is not copied.
std::string ValidUtf8(std::string text) {
    std::size_t i = 0;
    int length = 0;
    // Measures the well-formed start. SequenceAt never returns 0, so this loop and the one below
    // always move on.
    while (i < text.size() && (length = SequenceAt(text, i)) > 0) {
        i += static_cast<std::size_t>(length);
    }
    if (i == text.size()) {
        return text;
    }
    std::string out = text.substr(0, i);
    // Steps over good and bad parts alike by their byte count: with 41 FF 42, the FF gives -1,
    // adds one U+FFFD and the scan resumes at 42.
    for (; i < text.size(); i += static_cast<std::size_t>(length < 0 ? -length : length)) {
        length = SequenceAt(text, i);
        if (length < 0) {
            out += kReplacement;
        } else {
            out.append(text, i, static_cast<std::size_t>(length));
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

namespace {

// Columns of a line as its tabs and its LF are found.
struct ColumnCut {
    std::string_view Bytes;
    LogColumns& Columns;
    std::size_t Start = 0;
    bool TooMany = false;

    // A tab at at; true when it was the LF.
    bool At(std::size_t at) {
        if (Bytes[at] == '\n') {
            End(at);
            return true;
        }
        // The last slot is kept for the column that End adds. A further tab sets TooMany instead
        // of writing past the array.
        if (Columns.Count == kActionColumns - 1) {
            TooMany = true;
        } else if (!TooMany) {
            Columns.Text[Columns.Count++] = Bytes.substr(Start, at - Start);
        }
        Start = at + 1;
        return false;
    }

    void End(std::size_t at) {
        std::string_view last = Bytes.substr(Start, at - Start);
        // Takes off one CR, so lines ending in CR LF give the same last column as those ending in
        // LF.
        if (!last.empty() && last.back() == '\r') {
            last.remove_suffix(1);
        }
        Columns.Text[Columns.Count++] = last;
        // Too many columns are reported as a count of 0, which no properly split line has: even
        // empty bytes give one empty column.
        if (TooMany) {
            Columns.Count = 0;
        }
    }
};

}  // namespace

// Sixteen bytes at a time where the processor has SSE2 (every x86-64): a dozen short columns a
// line, where a library search set up for each costs more than the bytes it looks at.
std::size_t SplitNextLine(std::string_view bytes, LogColumns& columns) {
    columns.Count = 0;
    ColumnCut cut{bytes, columns};
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i newline = _mm_set1_epi8('\n');
    // Loads full groups of sixteen only, so nothing past the end of bytes is read; the plain loop
    // below takes the remainder.
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(sixteen, tab), _mm_cmpeq_epi8(sixteen, newline))));
        // Bit k of found stands for byte i + k, and found & (found - 1) clears the lowest set bit,
        // so marks come in text order: 0b100100 gives 2, then 5. The order matters because marks
        // after the LF belong to the next line.
        for (; found != 0; found &= found - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(found));
            if (cut.At(at)) {
                return at;
            }
        }
    }
#endif
    for (; i < bytes.size(); ++i) {
        if ((bytes[i] == '\t' || bytes[i] == '\n') && cut.At(i)) {
            return i;
        }
    }
    cut.End(bytes.size());
    return std::string_view::npos;
}

bool SplitLogLine(std::string_view line, LogColumns& columns) {
    // Anything but npos means an LF was found inside, so the text was not a single line.
    return SplitNextLine(line, columns) == std::string_view::npos && columns.Count >= kLineColumns;
}

bool ParseLogStamp(std::string_view t, LogStamp& stamp) {
    // The size test comes first, which makes the fixed positions after it valid to read.
    if (t.size() != 25 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':' || (t[19] != '+' && t[19] != '-') || t[22] != ':') {
        return false;
    }
    const int year = Digits(t, 0, 4), month = Digits(t, 5, 2), day = Digits(t, 8, 2);
    const int hour = Digits(t, 11, 2), minute = Digits(t, 14, 2), second = Digits(t, 17, 2);
    const int offHours = Digits(t, 20, 2), offMinutes = Digits(t, 23, 2);
    // Digits gives -1 for a non-digit, which the lower bounds turn away as well. Second 60 is let
    // through for leap seconds.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 60 || offHours < 0 || offHours > 23 ||
        offMinutes < 0 || offMinutes > 59) {
        return false;
    }
    const int offset = (t[19] == '-' ? -1 : 1) * (offHours * 60 + offMinutes);
    stamp.OffsetMinutes = offset;
    // The fields are local time, so the offset is taken away: 1970-01-01T01:00:00+01:00 gives 3600
    // - 3600 = 0.
    stamp.Utc =
        DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset * 60;
    return true;
}

// Gives seconds since midnight, from 0 up to 86400 for 23:59:60, or -1 when the text is no clock
// time.
int ParseLogClock(std::string_view t) {
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') {
        return -1;
    }
    const int hour = Digits(t, 0, 2), minute = Digits(t, 3, 2), second = Digits(t, 6, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
        return -1;
    }
    return hour * 3600 + minute * 60 + second;
}

bool ParseLogDuration(std::string_view text, std::int64_t& seconds) {
    const std::size_t colon = text.find(':');
    // Hours take one to nine digits, so they fit an int; minutes and seconds take two each. The
    // size is checked before text[colon + 3] is read.
    if (colon == 0 || colon == std::string_view::npos || colon > 9 || text.size() != colon + 6 ||
        text[colon + 3] != ':') {
        return false;
    }
    const int hours = Digits(text, 0, colon);
    const int minutes = Digits(text, colon + 1, 2);
    const int secs = Digits(text, colon + 4, 2);
    if (hours < 0 || minutes < 0 || minutes > 59 || secs < 0 || secs > 59) {
        return false;
    }
    // Widened before multiplying, as nine digits of hours times 3600 overflow an int. 125:04:09
    // gives 450000 + 240 + 9 = 450249.
    seconds = std::int64_t{hours} * 3600 + minutes * 60 + secs;
    return true;
}

int ParseScore(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    text.remove_prefix(negative ? 1 : 0);
    // Tested after the sign is gone, so a lone minus is unknown too.
    if (text.empty() || text.size() > 9) {
        return kUnknownScore;
    }
    const int value = Digits(text, 0, text.size());
    return value < 0 ? kUnknownScore : negative ? -value : value;
}

std::string UnescapeLogText(std::string_view text) {
    // The cut mark comes off before the escapes are read and returns at the end as an ellipsis.
    const bool cut = text.ends_with(kCutMark);
    if (cut) {
        text.remove_suffix(kCutMark.size());
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A backslash at the very end has nothing to escape and is kept as it is, like one before
        // an unknown letter further down.
        if (text[i] != '\\' || next == '\0') {
            out += text[i];
        } else if (next == 't' || next == 'r' || next == 'n' || next == '\\') {
            out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
            // Skips the escaped character too; otherwise the second backslash of \\t would be read
            // again and make a tab.
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 &&
                   HexValue(text[i + 3]) >= 0) {
            const int code = HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]);
            // C1 controls were written from their UTF-8 form; put it back (U+0080 to U+00FF).
            if (code >= 0x80) {
                // Builds the two-byte UTF-8 form: \x85 becomes C2 85, and \xE9 becomes C3 A9.
                out += static_cast<char>(0xC0 | code >> 6);
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(code);
            }
            i += 3;
        } else {
            out += text[i];
        }
    }
    if (cut) {
        out += kCutShown;
    }
    return out;
}

std::string EscapeLogText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0U;
        unsigned code = byte;
        // U+0080 to U+009F are C2 followed by the code itself, so both bytes are written as one
        // escape. Other bytes from 0x80 up pass through unchanged.
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            code = next;
            ++i;
        } else if (byte >= 0x20 && byte != 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
            continue;
        }
        switch (code) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default: {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", code);
                out += hex;
            }
        }
    }
    return out;
}

std::string FormatLogStamp(LogStamp stamp) {
    const std::int64_t local = stamp.Utc + std::int64_t{stamp.OffsetMinutes} * 60;
    std::int64_t days = local / 86400;
    std::int64_t secs = local % 86400;
    // Division rounds towards zero, so times before 1970 need moving back a day: -1 becomes day
    // -1, second 86399.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the era's final
    // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return LogTime({year, month, day, static_cast<int>(secs / 3600),
                    static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60),
                    stamp.OffsetMinutes});
}

}  // namespace tallyhawk
