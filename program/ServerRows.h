#pragma once
// One line of the Servers view per entry of config.cfg: what its session last learned of the
// server (players, map, round trip, last reply), the watched players on it, and the facts its
// state is told from at the moment the view is drawn.
#include <chrono>
#include <optional>
#include <string>

#include "model/Moment.h"
#include "model/PollTiming.h"
#include "program/ServerSession.h"

namespace tallyhawk {

// In the order the State column sorts them: the ones that answer first.
enum class ServerState { Answering, LoggedIn, Waiting, Silent, Unreachable, Paused };

struct ServerRow {
    int Index = -1;       // the entry's place in config.cfg
    std::string Name;     // as config.cfg spells it (code page bytes)
    std::string Address;  // host:port
    std::string Map;      // of the last reply; empty before one
    int Players = -1;     // -1: no reply yet
    int MaxPlayers = -1;
    int Watched = -1;                         // watched players on it; -1: not known
    std::chrono::milliseconds RoundTrip{-1};  // of the last answered status query
    std::optional<Moment> LastReply;
    std::optional<Moment> AskedSince;  // polling of it (re)started, when known
    int Misses = 0;                    // status queries unanswered in a row
    bool Paused = false;
    bool LoggedIn = false;
    std::chrono::milliseconds Period{kPollPeriodMs};  // how often the server is asked
};

// period: how often this server is asked (the selected one every poll, the others at the
// background's period); address: the entry's host:port.
ServerRow RowOf(int index, const std::string& name, const std::string& address,
                const ServerSession& session, std::chrono::milliseconds period);

// The state as of now:
// - paused: polling of it is stopped (by the user, or after the poll's failures);
// - unreachable: kMaxFailedReceives queries in a row went unanswered (where the selected
//   server's poll gives up), or it never answered and a query went unanswered or it has been
//   asked for the silent span;
// - waiting: never answered yet, but nothing says it will not (just added or just started);
// - silent: it answered once, but not for the silent span, kStalePolls of its periods; for
//   the selected server that is the status line's "No reply since" (Health.h, kStaleAfter);
// - logged in: answering, with an accepted console login;
// - answering: a reply within the silent span.
ServerState StateOf(const ServerRow& row, const Moment& now);

}  // namespace tallyhawk
