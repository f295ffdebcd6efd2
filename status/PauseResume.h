#pragma once
#include "model/Controls.h"
#include "model/StopReason.h"
#include "status/PollEvents.h"

namespace tallyhawk {

// Button2: pauses running polling, resumes paused polling (only with a server text chosen).
// However polling comes to pause, its listeners hear that it stopped seeing the server and why:
// by the user's hand, or after the poll's failures.
void PauseResume(Controls& view, const PollEvents& events, StopReason why = StopReason::User);

}  // namespace tallyhawk
