/*
 * Gathers what a session knows into a row, then tells the server's state from that row. RowOf
 * copies the values, so a row does not change while the session polls on. StateOf takes now
 * separately, so the state can be told afresh from the same row as time passes.
 */
#include "program/ServerRows.h"

#include "health/Health.h"
#include "model/PollTiming.h"
#include "notes/WatchList.h"

namespace tallyhawk {

namespace {

// Watched players among the last reply's own, by name or by their listed address; unknown
// before the first reply and before players.notes was first read.
int WatchedOn(const ServerSession& session, int players) {
    const auto& notes = session.Watch.Notes.Last();
    if (players < 0 || !notes) {
        return -1;
    }
    // Notes that were read but watch nobody give a known 0, unlike the -1 above.
    if (notes->Index.Empty()) {
        return 0;
    }
    // Outside a login ListedIp gets null instead of the session's address table.
    const PlayerAddresses* addresses = session.LoggedIn ? &session.Addresses : nullptr;
    int watched = 0;
    for (const PlayerSlot& slot : ReplyPlayers(session.Players, players)) {
        if (IsWatched(notes->Index, slot.Name, ListedIp(slot, addresses))) {
            ++watched;
        }
    }
    return watched;
}

}  // namespace

ServerRow RowOf(int index, const std::string& name, const std::string& address,
                const ServerSession& session, std::chrono::milliseconds period) {
    ServerRow row;
    row.Index = index;
    row.Name = name;
    row.Address = address;
    if (session.LastSummary) {
        row.Map = session.LastSummary->MapName;
        row.Players = session.LastSummary->NumPlayers;
        row.MaxPlayers = session.LastSummary->MaxPlayers;
    }
    // Must follow the block above: row.Players is still -1 without a summary, and that makes the
    // watched count unknown too.
    row.Watched = WatchedOn(session, row.Players);
    row.RoundTrip = session.RoundTrip;
    row.LastReply = session.Health.LastReply;
    row.AskedSince = session.Health.WatchSince;
    row.Misses = session.FailCount;
    row.Paused = session.Health.Paused.has_value();
    row.LoggedIn = session.LoggedIn;
    row.Period = period;
    return row;
}

ServerState StateOf(const ServerRow& row, const Moment& now) {
    // The span grows with the row's own period, so a server asked less often is given longer
    // before it counts as silent.
    const auto silentSpan = kStalePolls * row.Period;
    // The order of the tests ranks the states: a paused server reads as paused even with enough
    // misses to be unreachable.
    if (row.Paused) {
        return ServerState::Paused;
    }
    if (row.Misses >= kMaxFailedReceives) {
        return ServerState::Unreachable;
    }
    if (!row.LastReply) {
        // When AskedSince is not known, only a miss can turn a server that never answered from
        // waiting to unreachable.
        const bool askedLong = row.AskedSince && now.Steady - row.AskedSince->Steady >= silentSpan;
        return row.Misses > 0 || askedLong ? ServerState::Unreachable : ServerState::Waiting;
    }
    if (now.Steady - row.LastReply->Steady >= silentSpan) {
        return ServerState::Silent;
    }
    return row.LoggedIn ? ServerState::LoggedIn : ServerState::Answering;
}

}  // namespace tallyhawk
