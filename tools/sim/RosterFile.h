#pragma once
// The --roster file: one roster change a line (RosterCommand.h); blank lines and lines whose
// first character past the blanks is # are skipped.
#include <optional>
#include <string>
#include <vector>

#include "RosterCommand.h"

namespace tallyhawk::sim {

// Its changes in file order, or nothing with error set ("FILE:LINE: what") when the file
// cannot be read or a line asks for no change.
std::optional<std::vector<RosterCommand>> ReadRosterFile(const std::string& path,
                                                         std::string& error);

}  // namespace tallyhawk::sim
