#pragma once
#include "actions/PlayerActionFlow.h"
#include "program/ProgramState.h"
#include "program/View.h"

namespace tallyhawk {

// A player action chosen in the tables' menu: confirmed, checked and sent on the polled
// server's console (ConfirmAndSendAction), then written to the players log.
void RunPlayerAction(ProgramState& state, View& view, const ActionPrompt& prompt);

}  // namespace tallyhawk
