#pragma once
// All the program keeps of one polled server: the link every part shares (endpoint, login,
// failures, players, addresses), each feature's own state, and the poll's listeners, which the
// session registers itself (PollWiring.h) and which act on this session alone.
#include <filesystem>
#include <memory>
#include <vector>

#include "actions/ActionsState.h"
#include "console/GreetState.h"
#include "health/HealthState.h"
#include "model/ServerLink.h"
#include "notes/WatchState.h"
#include "playerlog/PlayersLogState.h"
#include "status/PollEvents.h"

namespace tallyhawk {

struct ServerSession : ServerLink {
    // configFile and actions are the program's: the session's files lie beside config.cfg, and
    // the actions aim at the players of the polled server.
    ServerSession(const std::filesystem::path& configFile, ActionsState& actions);
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    GreetState Greet;
    HealthState Health;
    PlayersLogState PlayersLog;
    WatchState Watch;
    PollEvents Events;

  private:
    std::vector<std::unique_ptr<PollListener>> listeners_;
};

}  // namespace tallyhawk
