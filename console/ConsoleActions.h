#pragma once
#include <string>

#include "common/ProgramState.h"
#include "common/View.h"

namespace tallyhawk {

inline constexpr std::size_t kLoginAcceptedBytes = 65;

// Button5: "/" + the password in Edit6; a reply of exactly 65 bytes logs in and unlocks the
// console controls. The password is never shown or logged.
void Login(ProgramState& state, View& view);

// Button6: "/" + Edit7, then every reply line into Memo2.
void SendCommand(ProgramState& state, View& view);
// The same for a command the program made: "/" + command, its replies into Memo2.
void SendConsoleText(ProgramState& state, View& view, const std::string& command);

}  // namespace tallyhawk
