#pragma once
// The greeting of players who join: each poll's reply is compared with the one before it, by
// number and name, and whoever is new waits for a greeting; Timer3 sends at most one a second,
// between polls, never inside one.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/GreetState.h"
#include "model/Controls.h"
#include "model/PlayerTable.h"
#include "model/ServerLink.h"

namespace tallyhawk {

inline constexpr int kGreetPeriodMs = 1000;
inline constexpr std::chrono::milliseconds kGreetSpacing{kGreetPeriodMs};

// The console command that greets a player by name.
std::string GreetingCommand(std::string_view name);
// Whether a name may be greeted: not empty, not a single blank, and free of double quotes,
// backslashes and control characters, which could break out of the announcement.
bool Greetable(std::string_view name);

// A decoded reply's own players. While greeting (logged in, CheckBox2 checked) those who were
// not in the previous reply wait for their greeting.
void NoteGreetReply(GreetState& greet, const std::vector<PlayerSlot>& players, bool greeting);
// A login: those already on are greeted only when alsoPresent.
void GreetAtLogin(GreetState& greet, bool alsoPresent);
// Another server: nobody of the old one is known or waits.
void ForgetGreeted(GreetState& greet);

// CheckBox2: starts or stops the greeting; stopped, nobody waits.
void ToggleGreeting(GreetState& greet, Controls& view);
// Timer3: greets the first newcomer still on, unless the last greeting was under a second ago.
// A risky name (model/RiskyName.h) is skipped when refuseRisky.
void GreetTick(ServerLink& link, GreetState& greet, Controls& view, bool refuseRisky,
               std::chrono::steady_clock::time_point now);

}  // namespace tallyhawk
