#pragma once
// An action chosen on a player: confirmed by the admin, checked against the latest status reply,
// for an action by number checked once more against the server's own answer of that moment,
// then sent on the console path of Send.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionAnswer.h"
#include "actions/ActionsState.h"
#include "actions/ActionsView.h"
#include "health/HealthState.h"
#include "model/ServerLink.h"

namespace tallyhawk {

inline constexpr const char* kActionCaption = "Player action";

// Who is on the server now, by asking it; nothing when it does not say.
using AskPlayers = std::function<std::optional<std::vector<PlayerSlot>>()>;

// What went out: the player as the log names him (whom the server's answer named, when it named
// one), the address the action used, the command, and the answer.
struct SentAction {
    PlayerSlot Player;
    std::string Address;
    std::string Command;
    std::optional<NamedPlayer> Answer;
    // Just before the server was asked who holds the number, for an action by number.
    std::optional<std::chrono::steady_clock::time_point> Asked;
};

// Asks the admin through view.ConfirmAction, then sends or says why not. Nothing goes out before
// the admin confirms, nor when the picked player is no longer the one the command would hit:
// an action by number asks the server (askServer) just before it goes, and goes only while the
// same number holds the same name, and the same address when the last listing gave one. An
// answer that names someone else is told at once in the console box and by a notice.
std::optional<SentAction> ConfirmAndSendAction(const ActionsState& actions, ServerLink& link,
                                               HealthState& health, ActionsView& view,
                                               const ActionPrompt& prompt,
                                               const AskPlayers& askServer);

// The players log's detail of an action: the command, and what the server answered of whom.
std::string ActionDetail(const SentAction& sent);

}  // namespace tallyhawk
