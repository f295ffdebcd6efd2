#pragma once
// The status line's once-a-second step: reviews the server's health, asks the desktop for a
// notification of each change, and gives the texts the status line shows.
#include "health/HealthState.h"
#include "health/StatusText.h"
#include "model/Controls.h"
#include "serverlist/ServerTable.h"

namespace tallyhawk {

// facts: what only the window knows (the commands to repeat, the repetition's next tick); the
// rest is read through the view.
StatusTexts HealthTick(HealthState& health, const ServerTable& servers, bool loggedIn,
                       Controls& view, StatusFacts facts, const Moment& now);

// The polled server (Edit1, Edit2) as "host:port", and its name when the selected entry of the
// server list is the one polled, else "".
struct PolledServer {
    std::string Name;
    std::string HostPort;
};
PolledServer PolledServerOf(const ServerTable& servers, const Controls& view);

}  // namespace tallyhawk
