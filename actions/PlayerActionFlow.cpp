#include "actions/PlayerActionFlow.h"

#include <chrono>

#include "actions/ActionCheck.h"
#include "console/ConsoleActions.h"

namespace tallyhawk {

void RunPlayerAction(ProgramState& state, View& view, const ActionPrompt& prompt) {
    const std::optional<ActionInputs> inputs = view.ConfirmAction(prompt);
    if (!inputs) {
        return;
    }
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
}

}  // namespace tallyhawk
