#include "program/PlayerAction.h"

#include "playerlog/LogFile.h"
#include "playerlog/PollLog.h"

namespace tallyhawk {

void RunPlayerAction(ProgramState& state, View& view, const ActionPrompt& prompt) {
    ServerSession& session = state.Session;
    const auto sent = ConfirmAndSendAction(state.Actions, session, session.Health, view, prompt);
    if (sent) {
        LogPlayerAction(session.PlayersLog, session, PlayerLogFile(state.ConfigFile), view,
                        state.Actions.ServerName, sent->Player, sent->Address, sent->Command);
    }
}

}  // namespace tallyhawk
