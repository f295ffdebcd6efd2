#pragma once
// All the program keeps of one polled server: the link every part shares (endpoint, login,
// failures, players, addresses), each feature's own state, and the poll's listeners, which the
// session registers itself (PollWiring.h) and which act on this session alone.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionsState.h"
#include "actions/RecentlyLeft.h"
#include "console/GreetState.h"
#include "health/HealthState.h"
#include "model/ServerLink.h"
#include "model/StatusSummary.h"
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

    // Whether the window shows this server: only then may its events reach the tables, the
    // console box and the actions' roster; the others are polled and logged unseen.
    bool Shown = true;
    std::vector<std::string> ConsoleLines;     // its console box while another server is shown
    std::optional<StatusSummary> LastSummary;  // of its last decoded reply
    std::chrono::milliseconds RoundTrip{-1};   // of its last answered status query; -1: none yet

    // Who left this server lately, kept while it is hidden too: the "Recently left" of the
    // actions' menu comes back with the server.
    RecentlyLeft Left;

    GreetState Greet;
    HealthState Health;
    PlayersLogState PlayersLog;
    WatchState Watch;
    PollEvents Events;

  private:
    std::vector<std::unique_ptr<PollListener>> listeners_;
};

}  // namespace tallyhawk
