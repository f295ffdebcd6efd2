/*
 * Takes one action from the confirmation box through the check to the console and the log.
 * Cancelling, a refusal or a "no" to the question about a departed player ends it early, before
 * anything is sent or logged.
 */
#include "actions/PlayerActionFlow.h"

#include <chrono>

#include "actions/ActionCheck.h"
#include "console/ConsoleActions.h"
#include "playerlog/PollLog.h"

namespace tallyhawk {

namespace {

// The player as the log names him: his team from the latest reply while he is on.
PlayerSlot PlayerOf(const ActionTarget& target, const ProgramState& state) {
    // The team stays empty when the roster no longer has this number and name, as after the admin
    // agrees to act on a player who left.
    PlayerSlot player{target.Number, target.Name, {}, {}, {}, {}};
    for (const PlayerSlot& slot : state.Actions.Roster) {
        if (slot.Id == target.Number && slot.Name == target.Name) {
            player.Team = slot.Team;
        }
    }
    return player;
}

}  // namespace

void RunPlayerAction(ProgramState& state, View& view, const ActionPrompt& prompt) {
    const std::optional<ActionInputs> inputs = view.ConfirmAction(prompt);
    if (!inputs) {
        return;
    }
    // The roster and the clock are read after the box has closed, not when the menu opened.
    const ActionCheck check =
        CheckAction(prompt.Template, prompt.Target, *inputs, state.Actions.Roster,
                    state.Actions.Left, std::chrono::steady_clock::now());
    if (check.Is == Verdict::Refuse) {
        view.ShowMessage(check.Text);
        return;
    }
    if (check.Is == Verdict::AskLeft && !view.AskYesNo(check.Text, kActionCaption)) {
        return;
    }
    SendConsoleText(state, view, check.Command);
    LogPlayerAction(state, view, PlayerOf(prompt.Target, state), prompt.Target.Ip, check.Command);
}

}  // namespace tallyhawk
