#pragma once
#include "actions/PlayerActionFlow.h"
#include "program/ProgramState.h"
#include "program/View.h"

namespace tallyhawk {

// A player action chosen in the tables' menu: confirmed, checked and sent on the polled
// server's console (ConfirmAndSendAction, an action by number after one status query of its
// own), then written to the players log with what the server answered. Returns what went out.
std::optional<SentAction> RunPlayerAction(ProgramState& state, View& view,
                                          const ActionPrompt& prompt);

}  // namespace tallyhawk
