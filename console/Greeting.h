#pragma once
#include <string>
#include <string_view>

#include "common/ProgramState.h"
#include "common/View.h"

namespace tallyhawk {

inline constexpr int kGreetSnapshotDelayMs = 1;
inline constexpr int kGreetCompareDelayMs = 3000;

// The console command that greets a player by name.
std::string GreetingCommand(std::string_view name);
// Whether a name may be greeted: not empty, not a single blank, and free of double quotes,
// backslashes and control characters, which could break out of the announcement.
bool Greetable(std::string_view name);

// CheckBox2: starts or stops the greeting.
void ToggleGreeting(View& view);
// Timer3: alternately records who is present and greets whoever was not.
void GreetTick(ProgramState& state, View& view);

}  // namespace tallyhawk
