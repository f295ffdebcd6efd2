#include "actions/PlayerActionFlow.h"

#include <chrono>

#include "actions/ActionCheck.h"
#include "console/ConsoleActions.h"

namespace tallyhawk {

namespace {

// The player as the log names him: his team from the latest reply while he is on.
PlayerSlot PlayerOf(const ActionTarget& target, const ActionsState& actions) {
    PlayerSlot player{target.Number, target.Name, {}, {}, {}, {}};
    for (const PlayerSlot& slot : actions.Roster) {
        if (slot.Id == target.Number && slot.Name == target.Name) {
            player.Team = slot.Team;
        }
    }
    return player;
}

}  // namespace

std::optional<SentAction> ConfirmAndSendAction(const ActionsState& actions, ServerLink& link,
                                               HealthState& health, ActionsView& view,
                                               const ActionPrompt& prompt) {
    const std::optional<ActionInputs> inputs = view.ConfirmAction(prompt);
    if (!inputs) {
        return std::nullopt;
    }
    const ActionCheck check = CheckAction(prompt.Template, prompt.Target, *inputs, actions.Roster,
                                          actions.Left, std::chrono::steady_clock::now());
    if (check.Is == Verdict::Refuse) {
        view.ShowMessage(check.Text);
        return std::nullopt;
    }
    if (check.Is == Verdict::AskLeft && !view.AskYesNo(check.Text, kActionCaption)) {
        return std::nullopt;
    }
    SendConsoleText(link, health, view, check.Command);
    return SentAction{PlayerOf(prompt.Target, actions), prompt.Target.Ip, check.Command};
}

}  // namespace tallyhawk
