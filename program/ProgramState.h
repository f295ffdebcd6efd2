#pragma once
// Program-wide state beside the window, created once and kept for the whole run: the server
// list, the player actions, and the session of the polled server.
#include <filesystem>

#include "actions/ActionsState.h"
#include "program/ServerSession.h"
#include "serverlist/ServerTable.h"

namespace tallyhawk {

struct ProgramState {
    ProgramState() : Session(ConfigFile, Actions) {}
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    std::filesystem::path ConfigFile = "config.cfg";
    ServerTable Servers;
    ActionsState Actions;
    ServerSession Session;
};

}  // namespace tallyhawk
