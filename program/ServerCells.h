#pragma once
// The texts of the Servers view's cells; "-" wherever nothing is known yet.
#include <chrono>
#include <optional>
#include <string>

#include "model/Moment.h"
#include "program/ServerRows.h"

namespace tallyhawk {

enum class ServerColumn { Name, Address, Map, Players, Watched, RoundTrip, LastReply, State };
inline constexpr int kServerColumns = 8;

// "Name", "Address", ..., as the header shows them.
std::string ColumnTitle(ServerColumn column);

// "12 s ago", "4 min ago", "3 h ago", "2 d ago".
std::string AgoText(const std::optional<Moment>& at, const Moment& now);
// "23 ms".
std::string RoundTripText(std::chrono::milliseconds roundTrip);
// "12/24".
std::string PlayersText(int players, int maxPlayers);
// "answering", "logged in", "waiting", "silent", "unreachable", "paused".
std::string StateText(ServerState state);

// The row's cell (code page bytes for Name and Map, as the server and config.cfg give them).
std::string CellText(const ServerRow& row, ServerColumn column, const Moment& now);

}  // namespace tallyhawk
