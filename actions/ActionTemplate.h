#pragma once
// The admin's own command templates for acting on a player, such as "sv kick {number}". The
// program never guesses the game server's syntax: it fills in what the admin wrote.
#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk {

enum class Placeholder { Number, Name, Ip, Reason, Minutes };

inline constexpr int kMostMinutes = 525600;  // a year

// Why a template cannot be saved (an unknown placeholder, a brace left open or unopened), or
// nothing when it can.
std::optional<std::string> TemplateError(std::string_view text);

// Whether a valid template uses the placeholder.
bool Uses(std::string_view text, Placeholder placeholder);

// The player the action aims at, in code-page bytes: number and name as the status reply gave
// them, ip the clean IPv4 address of the player's listing line (empty when none is known).
struct ActionTarget {
    std::string Number;
    std::string Name;
    std::string Ip;
};

// What the admin typed when choosing the action.
struct ActionInputs {
    std::string Reason;
    std::optional<int> Minutes;
};

// The command to send, or the reason it cannot be sent (then Command is empty).
struct FilledCommand {
    std::string Command;
    std::string Refusal;
};

// Fills a valid template. A text that would break the console's framing (a double quote, a
// backslash or a character below 32) never fills a placeholder; a placeholder with nothing to
// fill it is refused as well.
FilledCommand FillTemplate(std::string_view text, const ActionTarget& target,
                           const ActionInputs& inputs);

}  // namespace tallyhawk
