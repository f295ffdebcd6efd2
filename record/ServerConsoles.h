#pragma once
// The servers' consoles without a window: each one's console lines told by its host:port.
#include <string>
#include <vector>

#include "program/ProgramState.h"
#include "record/RecordControls.h"

namespace tallyhawk {

// Entry k's server as config.cfg names it, "host:port".
std::string EntryKey(const ProgramState& state, int k);
std::vector<int> AllEntries(const ProgramState& state);

// Each session's console lines since the last call, named by its server, then forgotten.
void PrintConsoles(ProgramState& state, RecordControls& out);

}  // namespace tallyhawk
