#pragma once
#include "common/ProgramState.h"
#include "common/StopReason.h"
#include "common/View.h"

namespace tallyhawk {

// Button2: pauses running polling, resumes paused polling (only with a server text chosen).
// However polling comes to pause, the players log notes that it stopped seeing the server and
// why: by the user's hand, or after the poll's failures.
void PauseResume(ProgramState& state, View& view, StopReason why = StopReason::User);

}  // namespace tallyhawk
