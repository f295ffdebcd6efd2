#pragma once
// Who follows a session's polls, and in which order. Each event reaches them in this order:
//   0. the session's last decoded reply (LastSummary);
//   1. the players log (players.log): the reply's players, the addresses listed, the gap when
//      polling stops, the lines written at the end of the poll;
//   2. the health rules (the status line, notifications): the last reply, the players' count,
//      why polling is paused, a change of server;
//   3. the address refresh: while logged in, "sv finger" after each decoded reply, its lines
//      into the IP column, then AddressesListed to everyone;
//   4. the actions' roster: the players an action may aim at, who left lately;
//   5. the watch list (players.notes): notices for watched joins, the watched rows marked;
//   6. the greeting: who joined since the last reply waits for Timer3 to greet them.
// A hidden session (Shown false, fed by BackgroundFeed.h) is followed by the same listeners,
// each on its own state; the actions' roster follows only the shown one, and the greeting
// greets nobody while hidden.
// The datagrams of a poll are thus the status query, then "sv finger" while logged in.
#include <filesystem>
#include <memory>
#include <vector>

#include "actions/ActionsState.h"
#include "status/PollEvents.h"

namespace tallyhawk {

struct ServerSession;

std::vector<std::unique_ptr<PollListener>> PollListenersOf(ServerSession& session,
                                                           const std::filesystem::path& configFile,
                                                           ActionsState& actions);

}  // namespace tallyhawk
