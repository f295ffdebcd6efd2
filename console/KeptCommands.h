#pragma once
// Which console commands are kept for the next run's Up and Down: never one that may be a
// password, since the settings are a plain file.
#include <cstddef>
#include <string>

namespace tallyhawk {

inline constexpr std::size_t kCommandsKeptBetweenRuns = 100;

// Not kept: a command sent while not logged in, which goes out exactly as a login does ("/" and
// the text) and so may be a password typed in the wrong box, and one that holds the password
// typed for the login.
bool KeptBetweenRuns(const std::string& command, const std::string& password, bool loggedIn);

}  // namespace tallyhawk
