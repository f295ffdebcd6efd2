#pragma once
// The message one output sends: one event, or a burst of the same event on one server folded
// into one ("Watched: 3 players joined Clan Night: …"), as a JSON object or a Discord message.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "alerts/AlertsFile.h"
#include "model/AlertFacts.h"

namespace tallyhawk {

// What is told beside the events: a count of those dropped, a test of the output.
enum class GroupKind { Events, Dropped, Test };

struct AlertGroup {
    GroupKind Kind = GroupKind::Events;
    std::vector<AlertFacts> Events;  // the first ones of a burst; Count says how many in all
    std::size_t Count = 0;
    std::chrono::system_clock::time_point Time;  // of the first
};

inline constexpr std::size_t kDiscordMostChars = 2000;

// The message's line of text; addresses only when withAddress.
std::string MessageText(const AlertGroup& group, bool withAddress);
// The request's body for the output's kind.
std::string MessageBody(const AlertGroup& group, const AlertOutput& output);
// "2024-05-01T18:04:05Z".
std::string IsoUtc(std::chrono::system_clock::time_point time);

}  // namespace tallyhawk
