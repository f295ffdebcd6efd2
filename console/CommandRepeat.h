#pragma once
#include <optional>

#include "health/HealthState.h"
#include "model/Controls.h"
#include "model/ServerLink.h"

namespace tallyhawk {

inline constexpr int kRepeatBatch = 5;  // commands sent before each pause
inline constexpr int kRepeatPauseMs = 4000;

// The timer period for an interval text in seconds; nothing for a text that is not a whole
// number, a negative one, or one whose milliseconds do not fit a signed 32-bit integer.
std::optional<int> RepeatPeriodMs(const std::string& seconds);

// Button8: applies the interval in Edit9 and starts the repetition.
void ApplyRepeatInterval(Controls& view);
// CheckBox1: starts or stops the repetition with the last period.
void ToggleRepeat(Controls& view);
// Timer2: sends every line typed in Memo3 as one command, pausing after each five.
void RepeatTick(ServerLink& link, HealthState& health, Controls& view);

}  // namespace tallyhawk
