#pragma once
#include <string_view>

#include "common/ProgramState.h"
#include "common/View.h"

namespace tallyhawk {

inline constexpr std::string_view kServerFileEmpty =
    "Server file is empty ,  create newone and run the program again,. ";
inline constexpr std::string_view kServerFileFailed =
    "If you have deleted config.cfg or other error, just restart the program it will creates  "
    "newone,, don't worry:)";

// Start-up: writes the default file when missing, reads the table, fills the selector.
void LoadServerList(ProgramState& state, View& view);
// Button3: appends the entry typed into Edit3 to Edit5.
void AddServer(const ProgramState& state, View& view);
// Button4: removes the selected entry after confirmation and ends the program.
void RemoveServer(const ProgramState& state, View& view);

}  // namespace tallyhawk
