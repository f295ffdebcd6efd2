#pragma once
// How much of what a server says the players log keeps: field lengths, the queue in memory, the
// size of one write, and the rule for player numbers whose lines come too often. A server is
// anyone's: none of these may let it fill the disk or the memory, or hold up the window.
#include <chrono>
#include <cstddef>

namespace tallyhawk {

// Field lengths in bytes as they stand in the file (UTF-8 with escapes, the cut mark included).
// The game shows a server's or a player's name in a few dozen characters; these keep every real
// one whole, even all in three-byte UTF-8, and cut what only a hostile server sends.
inline constexpr std::size_t kServerNameBytes = 256;
inline constexpr std::size_t kPlayerNameBytes = 128;
// The user's own host name: a DNS name's 253 bytes, a colon and a port.
inline constexpr std::size_t kTargetBytes = 260;
inline constexpr std::size_t kTeamBytes = 16;     // "IGI" or "Consp"
inline constexpr std::size_t kAddressBytes = 64;  // "#07 255.255.255.255:65535" is 25
inline constexpr std::size_t kScoreBytes = 16;    // kills, deaths: a 32-bit number is 11

// The longest line: the fields above, the longest time, event, number and duration the program
// writes, and the ten tabs between the eleven columns. A `seen` of one who stays on has no
// duration and "\tstill on" after it, which is shorter.
inline constexpr std::size_t kMaxLineBytes = 39 + kServerNameBytes + kTargetBytes + 8 + 11 +
                                             kPlayerNameBytes + kTeamBytes + kAddressBytes +
                                             2 * kScoreBytes + 31 + 10;

// The queue of lines waiting for the file. Full, it takes no more (they are counted instead);
// what it holds is never pushed out. Its last places are kept for the lines that end a stretch
// (a count of dropped lines, the summaries of flapping numbers, the gap): the numbers a reply
// can name (-9 to 99) with room to spare.
inline constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxWaitingLines = 10000;
inline constexpr std::size_t kReservedLines = 128;
inline constexpr std::size_t kReservedBytes = kReservedLines * kMaxLineBytes;

// The command of an `action` line, in its own last column. Such lines are the admin's own, one
// per confirmed action, so kMaxLineBytes (what a server can make the program write) leaves them
// out.
inline constexpr std::size_t kDetailBytes = 512;

// One poll's write takes at most this much of the queue (at least one line); the rest waits for
// the next poll, so the window never waits for the disk behind a long backlog.
inline constexpr std::size_t kSliceBytes = 256 * 1024;

// A flapping number: more than kFlapLines lines of one player number within kFlapWindow. Its
// further lines are left out and counted until none was left out for kSettleTime; then one
// line says how many. Thirty lines are fifteen changes of player in half an hour, far above the
// churn of a full server and reached in 45 s by one that changes names on every poll.
inline constexpr std::size_t kFlapLines = 30;
inline constexpr std::chrono::seconds kFlapWindow{30 * 60};
inline constexpr std::chrono::seconds kSettleTime{5 * 60};

}  // namespace tallyhawk
