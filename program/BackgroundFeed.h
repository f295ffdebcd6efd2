#pragma once
// What the background poller brought for a server the window does not show, told to that
// server's session as the selected server's own poll tells it (status/PollCycle.cpp): the same
// events in the same order, through a HiddenView, so the players log, the health, the address
// listing and the watch follow it while its tables stay off screen.
#include <string>

#include <chrono>

#include "health/Health.h"
#include "model/Controls.h"
#include "model/Moment.h"
#include "program/ServerSession.h"
#include "schedule/BackgroundPoller.h"

namespace tallyhawk {

// One result for session, whose key it is; ignored once the session is shown. Its endpoint
// `u` is aimed at the result's host:port first, so its listeners name that server and a login
// listing goes there. realView is the window: notices and the call for attention go to it.
// listName names the server in health notices (its entry in the list); empty: the name its last
// reply gave, else host:port.
// silentAfter: how long without a reply makes it silent for its health notices (its period's
// worth of polls, as kStaleAfter is the shown server's).
void TakeBackgroundResult(ServerSession& session, const BackgroundResult& result,
                          Controls& realView, const std::string& listName = {},
                          std::chrono::milliseconds silentAfter = kStaleAfter);

// The health review of a hidden session, as the status line's tick does it for the shown one:
// a server that stops answering, and that answers again, is told once by notification.
// TakeBackgroundResult calls it; calling it more often (each second) tells a silence sooner.
void ReviewHiddenHealth(ServerSession& session, Controls& realView, const std::string& listName,
                        const Moment& now, std::chrono::milliseconds silentAfter = kStaleAfter);

}  // namespace tallyhawk
