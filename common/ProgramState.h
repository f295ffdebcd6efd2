/*
 * Holds what the handlers share: each gets the same ProgramState by reference and changes it in
 * place, so what a login or a poll leaves here is what the next handler starts from.
 */
#pragma once
// Program-wide state beside the window, created once and kept for the whole run.
#include <filesystem>
#include <string>
#include <vector>

#include "actions/ActionsState.h"
#include "console/PlayerAddresses.h"
#include "health/HealthState.h"
#include "net/UdpEndpoint.h"
#include "notes/WatchState.h"
#include "playerlog/PlayersLogState.h"
#include "serverlist/ServerTable.h"
#include "status/PlayerTable.h"

namespace tallyhawk {

struct ProgramState {
    std::filesystem::path ConfigFile = "config.cfg";
    ServerTable Servers;
    PlayerTable Players;
    // Indexed by player number; emptied and refilled on each address refresh.
    PlayerAddresses Addresses;
    // While false, RepeatTick sends none of its commands.
    bool LoggedIn = false;
    int FailCount = 0;
    std::vector<std::string> GreetSnapshot;
    bool GreetPhase = false;
    UdpEndpoint u;
    PlayersLogState PlayersLog;
    ActionsState Actions;
    WatchState Watch;
    HealthState Health;
};

}  // namespace tallyhawk
