#pragma once
// One line of players.log taken apart in place: its columns, its time and its texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// Four numbers of 0 to 255 with dots between, no leading zeros: 192.0.2.14.
bool IsBareIpv4(std::string_view text);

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

}  // namespace tallyhawk
