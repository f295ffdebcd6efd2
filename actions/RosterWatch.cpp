/*
 * Copies the server name and players of a decoded status reply into the shared ActionsState, and
 * empties all of it on demand.
 */
#include "actions/RosterWatch.h"

#include <chrono>

namespace tallyhawk {

void WatchReplyPlayers(ActionsState& actions, const ServerLink& link,
                       const StatusSummary& summary) {
    actions.ServerName = summary.HostName;
    actions.Roster = ReplyPlayers(link.Players, summary.NumPlayers);
    // Reads the Roster assigned just above, so it must come after it.
    actions.Left.Reply(actions.Roster, link.Addresses, std::chrono::steady_clock::now());
}

void ForgetPlayers(ActionsState& actions) {
    actions.ServerName.clear();
    actions.Roster.clear();
    actions.Left.Clear();
}

}  // namespace tallyhawk
