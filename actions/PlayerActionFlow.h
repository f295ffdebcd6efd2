#pragma once
// An action chosen on a player: confirmed by the admin, checked against the latest status reply,
// then sent on the console path of Send.
#include <optional>
#include <string>

#include "actions/ActionsState.h"
#include "actions/ActionsView.h"
#include "health/HealthState.h"
#include "model/ServerLink.h"

namespace tallyhawk {

inline constexpr const char* kActionCaption = "Player action";

// What went out: the player as the log names him, the address the action used, the command.
struct SentAction {
    PlayerSlot Player;
    std::string Address;
    std::string Command;
};

// Asks the admin through view.ConfirmAction, then sends or says why not. Nothing goes out before
// the admin confirms, nor when the picked player is no longer the one the command would hit.
std::optional<SentAction> ConfirmAndSendAction(const ActionsState& actions, ServerLink& link,
                                               HealthState& health, ActionsView& view,
                                               const ActionPrompt& prompt);

}  // namespace tallyhawk
