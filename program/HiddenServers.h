#pragma once
// The servers of the list that the window does not show, polled behind the shown one by a
// poller of their own: which ones it asks, and what it brought told to each one's session.
#include <chrono>
#include <vector>

#include "model/Controls.h"
#include "model/Moment.h"
#include "program/ProgramState.h"
#include "schedule/BackgroundPoller.h"

namespace tallyhawk {

// Every entry but the shown one, each server once: an entry that names the shown server again,
// or one already listed, is left to the session that polls it, so no event is logged twice.
// An entry whose port is no port is not asked (the window says so when it is chosen).
std::vector<PollTarget> HiddenTargets(const ProgramState& state);

// The poller asks HiddenTargets from now on; a server it kept keeps its timing.
void FollowHiddenServers(const ProgramState& state, BackgroundPoller& poller);

// How long a server asked every period may go without a reply before it counts as silent: as
// many of its polls as the shown server's, and the last one's wait.
std::chrono::milliseconds HiddenSilence(std::chrono::milliseconds period);

// What the poller brought since the last call, told to each hidden server's session; realView
// is the window, which gets their notices and nothing else. period: how often they are asked.
void DeliverHiddenResults(ProgramState& state, BackgroundPoller& poller, Controls& realView,
                          std::chrono::milliseconds period);

// The servers not shown are no longer polled: each one's stretch ends as a pause would end it.
void PauseHiddenServers(ProgramState& state, Controls& realView);
// They are polled again.
void ResumeHiddenServers(ProgramState& state);

// The hidden servers' health review (a server that stopped answering, or answers again).
void ReviewHiddenServers(ProgramState& state, Controls& realView, const Moment& now,
                         std::chrono::milliseconds period);

}  // namespace tallyhawk
