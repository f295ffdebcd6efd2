#pragma once
#include "model/Controls.h"
#include "program/ProgramState.h"

namespace tallyhawk {

// combo: another server (or none) was picked or typed. The old server's console is put away
// (its repetition and greeting paused) and the actions' roster forgets its players. When the
// servers not shown are polled (othersPolled) it goes on being polled behind the shown one
// (HiddenServers.h), its log and watch without a break; otherwise its listeners hear of the
// change and its stretch ends. Then
// the chosen entry's session is shown: the poll target, its console controls, and the offer to
// resume what was paused there. Choosing the shown entry again changes nothing.
void ChangeServer(ProgramState& state, Controls& view, bool othersPolled = false);

}  // namespace tallyhawk
