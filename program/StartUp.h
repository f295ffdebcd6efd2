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
// Entry k of the list read at start-up becomes the selected, polled and shown server; a k the
// list does not hold selects nothing and shows the spare session.
void ShowLoadedServer(ProgramState& state, Controls& view, int k);

}  // namespace tallyhawk
