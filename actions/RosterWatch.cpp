/*
 * Stores each reply's server name and players in state.Actions, or empties them; Roster must be
 * set before Left.Reply, which compares that new roster with the previous one.
 */
#include "actions/RosterWatch.h"

#include <chrono>

namespace tallyhawk {

void WatchReplyPlayers(ProgramState& state, const StatusSummary& summary) {
    state.Actions.ServerName = summary.HostName;
    state.Actions.Roster = ReplyPlayers(state.Players, summary.NumPlayers);
    state.Actions.Left.Reply(state.Actions.Roster, state.Addresses,
                             std::chrono::steady_clock::now());
}

void ForgetPlayers(ProgramState& state) {
    state.Actions.ServerName.clear();
    state.Actions.Roster.clear();
    state.Actions.Left.Clear();
}

}  // namespace tallyhawk
