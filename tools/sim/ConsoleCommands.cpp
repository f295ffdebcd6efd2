/*
 * Turns command text into output lines and knows nothing of framing, sockets or logins.
 * IsConsoleCommand judges only the form of a command, so one that it accepts, such as "sv kick 3",
 * can still give no lines from RunConsoleCommand. KickedNumber only reads the number; acting on it
 * is left to the caller.
 */
#include "ConsoleCommands.h"

#include <cstdio>

namespace tallyhawk::sim {

namespace {

std::string AddressLine(const SimPlayer& player) {
    char number[8];
    // Player 7 gives "#07 ", so the columns stay fixed up to 99.
    std::snprintf(number, sizeof number, "#%02d ", player.Number);
    return number + player.Address + " ";
}

std::string DetailLine(const SimPlayer& player) {
    return "    " + player.Name + "  ping " + std::to_string(player.Ping) +
           (player.Team == 0 ? "  IGI" : "  Conspiracy");
}

}  // namespace

std::vector<std::string> FingerListing(const std::vector<SimPlayer>& players) {
    std::vector<std::string> lines;
    lines.push_back("sv finger: " + std::to_string(players.size()) + " player(s)");
    for (const auto& player : players) {
        lines.push_back(AddressLine(player));
        lines.push_back(DetailLine(player));
    }
    lines.push_back("end of list");
    return lines;
}

// The command families of the game's console: "sv ..." and "lo ..." for the server, "say ..."
// to talk to the players.
bool IsConsoleCommand(std::string_view command) {
    const std::string_view word = command.substr(0, command.find(' '));
    // At least one character must follow the blank: "sv " fails because 2 + 1 < 3 is false, while
    // "sv x" passes with 3 < 4. Without a blank, word is the whole command and the test fails too.
    const bool hasArguments = word.size() + 1 < command.size();
    return command == "help" || (hasArguments && (word == "sv" || word == "lo" || word == "say"));
}

std::optional<int> KickedNumber(std::string_view command) {
    constexpr std::string_view kKick = "sv kick ";
    if (!command.starts_with(kKick)) {
        return std::nullopt;
    }
    const std::string_view digits = command.substr(kKick.size());
    // At most two digits means the sum below cannot overflow: "07" gives 7, while "100", "-1" and
    // "7 " are turned down.
    if (digits.empty() || digits.size() > 2 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : digits) {
        number = number * 10 + (c - '0');
    }
    return number;
}

std::vector<std::string> RunConsoleCommand(std::string_view command,
                                           const std::vector<SimPlayer>& players) {
    if (command == "sv finger") {
        return FingerListing(players);
    }
    if (command == "help") {
        return {"commands:",  "  sv finger", "  sv kick N", "  lo announce (\"text\")",
                "  say text", "  help"};
    }
    if (command.starts_with("say ")) {
        return {"Server: " + std::string(command.substr(4))};
    }
    return {};
}

}  // namespace tallyhawk::sim
