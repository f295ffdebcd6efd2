#pragma once
// Keeps the players that actions aim at in step with polling.
#include "actions/ActionsState.h"
#include "model/ServerLink.h"
#include "model/StatusSummary.h"

namespace tallyhawk {

// A status reply decoded, its addresses listed when logged in: its own players are the
// server's players now.
void WatchReplyPlayers(ActionsState& actions, const ServerLink& link, const StatusSummary& summary);
// Another server is polled: nobody of the old one can be acted on.
void ForgetPlayers(ActionsState& actions);

}  // namespace tallyhawk
