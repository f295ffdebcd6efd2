#pragma once
// The ways a user can make igi2-sim misbehave, one at a time, named the same on the command
// line (--misbehave) and on standard input.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk::sim {

struct Misbehaviour {
    enum class Kind { Normal, Silent, Closed, Late, Double, Oversize, Truncate, OtherPort };
    Kind What = Kind::Normal;
    int LateMs = 0;         // Late: every reply goes out this much later
    std::size_t Bytes = 0;  // Truncate: status replies are cut to this many bytes

    friend bool operator==(const Misbehaviour&, const Misbehaviour&) = default;
};

inline constexpr int kMaxLateMs = 60000;
inline constexpr std::size_t kDefaultTruncateBytes = 40;
inline constexpr int kCycleLateMs = 800;

inline constexpr const char* kMisbehaviourUsage =
    "misbehaviours (--misbehave WHAT, or a line on standard input):\n"
    "  silent        answer nothing\n"
    "  closed        close the port: senders are told the port is unreachable\n"
    "  late MS       send every reply MS milliseconds late (1..60000)\n"
    "  double        send every reply datagram twice\n"
    "  oversize      status replies of 9000 bytes\n"
    "  truncate [N]  status replies cut to N bytes (default 40)\n"
    "  other-port    reply from another port\n"
    "  normal        back to normal\n";

// One misbehaviour from its words ("late 800"), blanks around them ignored; nothing with error
// set when the words name none.
std::optional<Misbehaviour> ParseMisbehaviour(std::string_view text, std::string& error);

// The words that ParseMisbehaviour reads back into how.
std::string DescribeMisbehaviour(const Misbehaviour& how);

// The misbehaviour after how in a fixed round of every kind but normal, for a user who can
// only say "next" (a signal): silent, closed, late 800, double, oversize, truncate 40,
// other-port, then silent again.
Misbehaviour NextMisbehaviour(const Misbehaviour& how);

}  // namespace tallyhawk::sim
