#pragma once
#include <string>
#include <vector>

#include "health/HealthState.h"
#include "model/Controls.h"
#include "model/ServerLink.h"

namespace tallyhawk {

inline constexpr std::size_t kLoginAcceptedBytes = 65;

// Button5: "/" + the password in Edit6; a reply of exactly 65 bytes logs in and unlocks the
// console controls. The password is never shown or logged.
void Login(ServerLink& link, HealthState& health, Controls& view);

// Button6: "/" + Edit7, then every reply line into Memo2.
void SendCommand(ServerLink& link, HealthState& health, Controls& view);
// The same for a command the program made: "/" + command, its replies into Memo2; returns them.
std::vector<std::string> SendConsoleText(ServerLink& link, HealthState& health, Controls& view,
                                         const std::string& command);

}  // namespace tallyhawk
