/*
 * Parses one line into a RosterCommand by eating it from the left: TakeWord returns the first word
 * and shortens the caller's view, so each step sees only what the steps before it left. An
 * optional "at SECONDS" comes off first, then join or leave, and what remains is the name.
 * Keywords are matched exactly, team names in either case.
 */
#include "RosterCommand.h"

#include <algorithm>
#include <cctype>

#include "SimAddress.h"

namespace tallyhawk::sim {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    // Nothing but blanks: substr would throw if given npos as its start.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The first word of text, which loses it and the blanks after it.
std::string_view TakeWord(std::string_view& text) {
    // Trimming the end as well as the start drops a trailing CR before the rest is used as a name.
    text = Trimmed(text);
    const auto end = std::min(text.find_first_of(kBlanks), text.size());
    const std::string_view word = text.substr(0, end);
    text = Trimmed(text.substr(end));
    return word;
}

// The rest of a line as a name: as it stands between double quotes, which keep blanks at its
// ends.
std::string NameIn(std::string_view rest) {
    // The size check keeps a lone quote, which is both front and back, as a one-character name.
    // Quotes inside the name stay.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        rest = rest.substr(1, rest.size() - 2);
    }
    return std::string(rest);
}

// The cast matters: tolower is undefined for the negative values a plain char can hold.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// "2", "2.5" or "0.125": whole seconds and up to three decimals.
std::optional<std::chrono::milliseconds> Seconds(std::string_view text) {
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    const auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Five digits are enough for kMaxAtSeconds and keep stoll far from overflow. A dot needs
    // digits on both sides, so "2." and ".5" are refused.
    if (whole.empty() || whole.size() > 5 || !digits(whole) || part.size() > 3 || !digits(part) ||
        (dot != std::string_view::npos && part.empty())) {
        return std::nullopt;
    }
    long long ms = std::stoll(std::string(whole)) * 1000;
    // What the next decimal is worth in milliseconds: "2.5" gives 2000 + 5 * 100 = 2500, and
    // "0.125" gives 100 + 20 + 5 = 125.
    long long scale = 100;
    for (const char c : part) {
        ms += (c - '0') * scale;
        scale /= 10;
    }
    // Compared after the decimals are added, so "86400" passes and "86400.001" does not.
    if (ms > kMaxAtSeconds * 1000LL) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(ms);
}

std::optional<RosterCommand> Join(std::string_view rest, std::string& error) {
    RosterCommand command;
    command.Address = std::string(TakeWord(rest));
    const std::string_view team = TakeWord(rest);
    // Must come after both TakeWord calls, which leave rest holding only the name, already
    // trimmed.
    command.Name = NameIn(rest);
    if (!IsPlayerAddress(command.Address)) {
        error = "join needs an address a.b.c.d:port first, not \"" + command.Address + "\"";
    } else if (!SameLetters(team, "IGI") && !SameLetters(team, "Consp")) {
        error = "join needs the team IGI or Consp after the address";
    } else if (command.Name.empty()) {
        error = "join needs a name after the team";
    } else {
        command.Team = SameLetters(team, "IGI") ? 0 : 1;
        return command;
    }
    return std::nullopt;
}

}  // namespace

bool IsRosterCommand(std::string_view line) {
    // Shortens only this function's own copy of the view; the caller can still pass the whole line
    // to ParseRosterCommand.
    const std::string_view word = TakeWord(line);
    return word == "join" || word == "leave" || word == "at";
}

std::optional<RosterCommand> ParseRosterCommand(std::string_view line, std::string& error) {
    std::optional<std::chrono::milliseconds> at;
    std::string_view word = TakeWord(line);
    if (word == "at") {
        const std::string_view seconds = TakeWord(line);
        at = Seconds(seconds);
        if (!at) {
            error = "at needs seconds 0 to 86400, e.g. 2.5, not \"" + std::string(seconds) + "\"";
            return std::nullopt;
        }
        // The change itself follows the time: "at 2.5 leave Bob" goes on with "leave" and ends
        // with At at 2500 ms. A second "at" is refused below as no roster change.
        word = TakeWord(line);
    }
    std::optional<RosterCommand> command;
    if (word == "join") {
        command = Join(line, error);
    } else if (word == "leave" && !NameIn(line).empty()) {
        command = RosterCommand{RosterCommand::Kind::Leave, NameIn(line), "", 0, {}};
    } else {
        error =
            word == "leave" ? "leave needs a name" : "not a roster change: " + std::string(word);
    }
    if (command) {
        command->At = at;
    }
    return command;
}

}  // namespace tallyhawk::sim
