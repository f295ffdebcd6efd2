#pragma once
#include <array>
#include <string_view>

#include "model/Controls.h"
#include "program/ProgramState.h"

namespace tallyhawk {

inline constexpr std::array<std::string_view, kTeamColumns> kTeamHeaders = {
    "ID", "Name", "Kills    ", "Dies ", "Ping", "Team", "IP"};

inline constexpr std::string_view kHelpText =
    "HI! freinds , it helps you to get server information , it is pretty gud for admins,USAGE: "
    "enter the name of server, ip of server and port, then click add server, now restart "
    "program, select the sever and press start , here we go!";

// The window's creation: fresh state, the team headers, then the server list.
void StartUp(ProgramState& state, Controls& view);

}  // namespace tallyhawk
