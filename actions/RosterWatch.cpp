#include "actions/RosterWatch.h"

#include <algorithm>

namespace tallyhawk {

void WatchReplyPlayers(ProgramState& state, const StatusSummary& summary) {
    const int count = std::clamp(summary.NumPlayers, 0, kPlayerSlots);
    state.Actions.ServerName = summary.HostName;
    state.Actions.Roster.assign(state.Players.begin(), state.Players.begin() + count);
    state.Actions.Left.Reply(state.Actions.Roster, state.Addresses,
                             std::chrono::steady_clock::now());
}

void ForgetPlayers(ProgramState& state) {
    state.Actions.ServerName.clear();
    state.Actions.Roster.clear();
    state.Actions.Left.Clear();
}

}  // namespace tallyhawk
