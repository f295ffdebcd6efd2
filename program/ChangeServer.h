#pragma once
#include "model/Controls.h"
#include "program/ProgramState.h"

namespace tallyhawk {

// combo: another server (or none) was picked or typed. The old server's console is put away
// (its repetition and greeting paused) and its listeners hear of the change (its stretch
// ends); then the chosen entry's session is shown: the poll target, its console controls, and
// the offer to resume what was paused there. Choosing the shown entry again changes nothing.
void ChangeServer(ProgramState& state, Controls& view);

}  // namespace tallyhawk
