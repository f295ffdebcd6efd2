#pragma once
// The tables' pop-up menu's third entry: the players log in the system's default viewer.
#include <filesystem>

#include "program/View.h"

namespace tallyhawk {

inline constexpr const char* kNoPlayersLog =
    "There is no players log yet: players.log is made beside config.cfg when the first "
    "player is seen.";
inline constexpr const char* kPlayersLogNotOpened =
    "No program could be found to open players.log; it lies beside config.cfg.";

void OpenPlayersLog(View& view, const std::filesystem::path& configFile);

}  // namespace tallyhawk
