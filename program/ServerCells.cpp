/*
 * Turns a ServerRow into the text of each of its cells. CellText picks the column and hands the
 * row's values to the small formatters. The last reply and the state also depend on now, so the
 * same row can read differently at a later drawing. A negative number or an empty optional stands
 * for unknown and comes out as kUnknown.
 */
#include "program/ServerCells.h"

#include <algorithm>

namespace tallyhawk {

namespace {

constexpr const char* kUnknown = "-";

}  // namespace

std::string ColumnTitle(ServerColumn column) {
    switch (column) {
        case ServerColumn::Name:
            return "Name";
        case ServerColumn::Address:
            return "Address";
        case ServerColumn::Map:
            return "Map";
        case ServerColumn::Players:
            return "Players";
        case ServerColumn::Watched:
            return "Watched";
        case ServerColumn::RoundTrip:
            return "Round trip";
        case ServerColumn::LastReply:
            return "Last reply";
        case ServerColumn::State:
            return "State";
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can warn
    // when a new column is left out.
    return "";
}

// Whole units, rounded down: the cell moves on once a unit has passed.
std::string AgoText(const std::optional<Moment>& at, const Moment& now) {
    if (!at) {
        return kUnknown;
    }
    using std::chrono::duration_cast;
    // A reply stamped later than now would give a negative age; it reads "0 s ago" instead.
    const long long s = std::max<long long>(
        0, duration_cast<std::chrono::seconds>(now.Steady - at->Steady).count());
    if (s < 60) {
        return std::to_string(s) + " s ago";
    }
    if (s < 3600) {
        return std::to_string(s / 60) + " min ago";
    }
    // Hours run on to two full days: 172799 s reads "47 h ago" and 172800 s reads "2 d ago", so "1
    // d ago" does not occur.
    if (s < 48 * 3600) {
        return std::to_string(s / 3600) + " h ago";
    }
    return std::to_string(s / 86400) + " d ago";
}

std::string RoundTripText(std::chrono::milliseconds roundTrip) {
    return roundTrip.count() < 0 ? kUnknown : std::to_string(roundTrip.count()) + " ms";
}

std::string PlayersText(int players, int maxPlayers) {
    if (players < 0) {
        return kUnknown;
    }
    // An unknown maximum replaces its own half only: 12 and -1 give "12/-".
    return std::to_string(players) + "/" + (maxPlayers < 0 ? kUnknown : std::to_string(maxPlayers));
}

std::string StateText(ServerState state) {
    switch (state) {
        case ServerState::Answering:
            return "answering";
        case ServerState::LoggedIn:
            return "logged in";
        case ServerState::Waiting:
            return "waiting";
        case ServerState::Silent:
            return "silent";
        case ServerState::Unreachable:
            return "unreachable";
        case ServerState::Paused:
            return "paused";
    }
    return "";
}

std::string CellText(const ServerRow& row, ServerColumn column, const Moment& now) {
    switch (column) {
        case ServerColumn::Name:
            return row.Name;
        case ServerColumn::Address:
            return row.Address;
        case ServerColumn::Map:
            // The player count decides whether the map is known, so a reply with an empty map name
            // gives an empty cell rather than "-".
            return row.Players < 0 ? kUnknown : row.Map;
        case ServerColumn::Players:
            return PlayersText(row.Players, row.MaxPlayers);
        case ServerColumn::Watched:
            return row.Watched < 0 ? kUnknown : std::to_string(row.Watched);
        case ServerColumn::RoundTrip:
            return RoundTripText(row.RoundTrip);
        case ServerColumn::LastReply:
            return AgoText(row.LastReply, now);
        case ServerColumn::State:
            return StateText(StateOf(row, now));
    }
    return "";
}

}  // namespace tallyhawk
