/*
 * Runs one action against the shown session, then logs it under the roster's server name, using
 * the same session for the query, the sending and the log.
 */
#include "program/PlayerAction.h"

#include "playerlog/LogFile.h"
#include "playerlog/PollLog.h"
#include "program/WhoIsOn.h"

namespace tallyhawk {

std::optional<SentAction> RunPlayerAction(ProgramState& state, View& view,
                                          const ActionPrompt& prompt) {
    ServerSession& session = state.Shown();
    const auto sent = ConfirmAndSendAction(state.Actions, session, session.Health, view, prompt,
                                           [&session] { return AskWhoIsOn(session.u); });
    // An empty result means nothing went out, so nothing is logged and the caller gets the empty
    // value.
    if (sent) {
        LogPlayerAction(session.PlayersLog, session, PlayerLogFile(state.ConfigFile), view,
                        state.Actions.ServerName, sent->Player, sent->Address, ActionDetail(*sent));
    }
    return sent;
}

}  // namespace tallyhawk
