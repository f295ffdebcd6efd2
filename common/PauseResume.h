#pragma once
#include "common/View.h"

namespace tallyhawk {

// Button2: pauses running polling, resumes paused polling (only with a server text chosen).
void PauseResume(View& view);

}  // namespace tallyhawk
