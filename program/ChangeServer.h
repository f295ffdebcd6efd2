#pragma once
#include "model/Controls.h"
#include "program/ProgramState.h"

namespace tallyhawk {

// combo: another server (or none) was picked or typed. The session's listeners hear it first
// (the old server's stretch ends), then the link starts afresh on the entry picked.
void ChangeServer(ProgramState& state, Controls& view);

}  // namespace tallyhawk
