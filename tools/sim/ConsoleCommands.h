#pragma once
// What the simulated console prints for a command, one entry per output line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SimPlayer.h"

namespace tallyhawk::sim {

inline constexpr std::string_view kAnnouncePrefix = "lo announce ";

// The "sv finger" listing: a header; per player an address line "#NN address " (number in
// its 2nd and 3rd characters, ending in one blank) and a detail line; then a footer.
std::vector<std::string> FingerListing(const std::vector<SimPlayer>& players);

// Whether the console knows command (without its "/"): "help", or one of the "sv", "lo" and
// "say" families with its arguments.
bool IsConsoleCommand(std::string_view command);

// The simulator's own kick, "sv kick N" with N a player number 0 to 99; the game's own syntax
// may differ.
std::optional<int> KickedNumber(std::string_view command);

// Output of a known command: the listing, the help, what was said; other commands have none.
std::vector<std::string> RunConsoleCommand(std::string_view command,
                                           const std::vector<SimPlayer>& players);

}  // namespace tallyhawk::sim
