#pragma once
#include "model/Controls.h"
#include "program/ProgramState.h"

namespace tallyhawk {

// Button4: removes the selected server from config.cfg (RemoveSelectedServer); once it is gone
// polling pauses, the user is told to restart, and the program ends.
void RemoveServer(ProgramState& state, Controls& view);

}  // namespace tallyhawk
