#pragma once
#include <string>
#include <string_view>

#include "console/GreetState.h"
#include "model/Controls.h"
#include "model/ServerLink.h"

namespace tallyhawk {

inline constexpr int kGreetSnapshotDelayMs = 1;
inline constexpr int kGreetCompareDelayMs = 3000;

// The console command that greets a player by name.
std::string GreetingCommand(std::string_view name);
// Whether a name may be greeted: not empty, not a single blank, and free of double quotes,
// backslashes and control characters, which could break out of the announcement.
bool Greetable(std::string_view name);

// CheckBox2: starts or stops the greeting.
void ToggleGreeting(Controls& view);
// Timer3: alternately records who is present and greets whoever was not.
void GreetTick(ServerLink& link, GreetState& greet, Controls& view);

}  // namespace tallyhawk
