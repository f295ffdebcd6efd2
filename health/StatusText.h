#pragma once
// The texts of the status line along the window's bottom, one per part.
#include <chrono>
#include <optional>
#include <string>

#include "health/HealthState.h"

namespace tallyhawk {

struct StatusFacts {
    bool Polling = false;
    bool LoggedIn = false;
    bool Repeating = false;  // the repetition is on and its period ticks
    int RepeatCommands = 0;
    int RepeatSeconds = 0;
    std::optional<std::chrono::system_clock::time_point> RepeatNext;
    bool Greeting = false;
    bool Recorded = false;  // the recorder records the server
    std::optional<std::chrono::system_clock::time_point> RecorderSince;  // its start, when known
};

struct StatusTexts {
    std::string Reply;  // "Last reply 17:23:27 (0:02 ago)", or "No reply since ..." when stale
    std::string Players;
    std::string Console;
    std::string Repeat;
    std::string Greeting;
    std::string Recorder;  // "Recorded by the recorder since 03:12", else empty
    bool Stale = false;    // shown in the warning colour; the status is greyed out

    friend bool operator==(const StatusTexts&, const StatusTexts&) = default;
};

StatusTexts DescribeStatus(const HealthState& health, const StatusFacts& facts, const Moment& now);

}  // namespace tallyhawk
