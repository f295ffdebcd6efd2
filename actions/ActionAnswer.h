#pragma once
// What the console answered an action on a player by number: a line that names the player the
// command took, as the simulator's "Kicked #7 Rusty". The program trusts that line over its own
// idea of who held the number.
#include <optional>
#include <string>
#include <vector>

namespace tallyhawk {

struct NamedPlayer {
    std::string Verb;    // the word before the number, as the server wrote it ("Kicked")
    std::string Number;  // as the action gave it
    std::string Name;    // all the rest of the line
    std::string Line;    // the whole line
};

// The first line of the form "VERB #N NAME" whose N is number (leading zeros aside): a word, a
// blank, "#" and the digits, a blank, then a name that is not empty.
std::optional<NamedPlayer> NamedInAnswer(const std::vector<std::string>& lines,
                                         const std::string& number);

}  // namespace tallyhawk
