#pragma once
// What the greeting keeps between polls: who the last reply showed, and the newcomers still
// to be greeted, one at a time.
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tallyhawk {

// A player as the greeting tells them apart: a new name on an old number is someone else.
struct GreetPlayer {
    std::string Id;
    std::string Name;
    bool operator==(const GreetPlayer&) const = default;
};

struct GreetState {
    std::vector<GreetPlayer> Present;  // the last decoded reply's own players
    bool Known = false;                // Present holds a reply of the polled server
    bool GreetFirstReply = false;      // logged in before any reply: greet its players
    std::deque<GreetPlayer> Waiting;   // newcomers not greeted yet, first come first
    std::optional<std::chrono::steady_clock::time_point> LastSent;
};

}  // namespace tallyhawk
