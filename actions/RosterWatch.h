#pragma once
// Keeps the players that actions aim at in step with polling.
#include "common/ProgramState.h"
#include "status/StatusSummary.h"

namespace tallyhawk {

// A status reply decoded, its addresses listed when logged in: its own players are the
// server's players now.
void WatchReplyPlayers(ProgramState& state, const StatusSummary& summary);
// Another server is polled: nobody of the old one can be acted on.
void ForgetPlayers(ProgramState& state);

}  // namespace tallyhawk
