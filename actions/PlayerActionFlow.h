#pragma once
// An action chosen on a player: confirmed by the admin, checked against the latest status reply,
// then sent on the console path of Send.
#include <string>

#include "actions/ActionTemplate.h"
#include "common/ProgramState.h"
#include "common/View.h"

namespace tallyhawk {

// What the confirmation box shows and asks for. Template is in code-page bytes.
struct ActionPrompt {
    std::string Label;
    std::string Template;
    ActionTarget Target;  // as the menu found the player when it opened
};

inline constexpr const char* kActionCaption = "Player action";

// Asks the admin through view.ConfirmAction, then sends or says why not. Nothing goes out before
// the admin confirms, nor when the picked player is no longer the one the command would hit.
void RunPlayerAction(ProgramState& state, View& view, const ActionPrompt& prompt);

}  // namespace tallyhawk
