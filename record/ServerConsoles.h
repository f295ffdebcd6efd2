#pragma once
// The servers' consoles without a window: the login of those with a password, and each one's
// console lines told by its host:port.
#include <string>
#include <vector>

#include "program/ProgramState.h"
#include "record/Passwords.h"
#include "record/RecordControls.h"

namespace tallyhawk {

// Entry k's server as config.cfg names it, "host:port".
std::string EntryKey(const ProgramState& state, int k);
std::vector<int> AllEntries(const ProgramState& state);

// The entries given whose host:port has a password are logged in to; from then on their
// polls list the players' addresses. A password is never written anywhere.
void LogIn(ProgramState& state, const Passwords& passwords, const std::vector<int>& entries,
           RecordControls& out);

// Each session's console lines since the last call, named by its server, then forgotten.
void PrintConsoles(ProgramState& state, RecordControls& out);

}  // namespace tallyhawk
