/*
 * Decides whether a console command may be stored, by login state and a password search.
 */
#include "console/KeptCommands.h"

namespace tallyhawk {

bool KeptBetweenRuns(const std::string& command, const std::string& password, bool loggedIn) {
    // Emptiness is tested first because find matches an empty password in every command.
    return loggedIn && !command.empty() &&
           (password.empty() || command.find(password) == std::string::npos);
}

}  // namespace tallyhawk
