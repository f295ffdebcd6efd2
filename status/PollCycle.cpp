/*
 * Polls one server and shows its answer. A tick sends the query, tries to receive and then logs,
 * with standard exceptions handled inside the two phases. A usable reply resets the failure count
 * and is decoded into the shared player slots, which feed the tables, while repeated failures
 * pause polling. Choosing another server resets the count, the login and the players, so the next
 * poll starts afresh.
 */
#include "status/PollCycle.h"

#include <exception>

#include "actions/RosterWatch.h"
#include "common/IntConvert.h"
#include "common/PauseResume.h"
#include "console/AddressRefresh.h"
#include "health/Health.h"
#include "net/HostLookup.h"
#include "notes/WatchPoll.h"
#include "playerlog/PollLog.h"
#include "status/DecodeStatus.h"
#include "status/RowOwners.h"

namespace tallyhawk {

namespace {

// An exception from any of the three calls, a port text that does not convert included, pauses
// polling at once instead of adding to FailCount.
void SendPhase(ProgramState& state, View& view) {
    try {
        state.u.SetHost(view.Text(Control::Edit1));
        state.u.SetPort(StrToInt(view.Text(Control::Edit2)));
        state.u.Send(kStatusQuery);
    } catch (const std::exception& error) {
        PauseResume(state, view, StopReason::Failures);
        view.ShowMessage(std::string(kConnectionMessage) + LookupNote(error));
    }
}

// Row 0 and the IP column are outside the loops and keep their contents.
void ClearPlayerRows(View& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int col = 0; col < kIpColumn; ++col) {
            for (int row = 1; row <= kPlayerRows; ++row) {
                view.SetCell(grid, col, row, "");
            }
        }
    }
}

void WriteRow(View& view, Control grid, int row, const PlayerSlot& slot) {
    // Array order is column order. OwnerOf relies on number and name being columns 0 and 1, and
    // kIpColumn must not exceed the six fields here.
    const std::string* fields[] = {&slot.Id,   &slot.Name, &slot.Kills,
                                   &slot.Dies, &slot.Ping, &slot.Team};
    for (int col = 0; col < kIpColumn; ++col) {
        view.SetCell(grid, col, row, *fields[col]);
    }
}

// Each player cell is written once with what it ends up holding, a player's field or empty, so
// the window repaints only the cells that changed since the last poll. Players beyond a
// table's 29 rows are not shown.
void ShowTeams(const ProgramState& state, View& view, int numPlayers) {
    // Pointers into state.Players, null for a row without a player. Teams IGI, Consp, IGI in slots
    // 0 to 2 fill rows[0][0], rows[1][0] and rows[0][1], so reply order is kept within each team.
    const PlayerSlot* rows[2][kPlayerRows] = {};
    int next[2] = {0, 0};
    for (int i = 0; i < numPlayers && i < kPlayerSlots; ++i) {
        const PlayerSlot& slot = state.Players[i];
        const int team = slot.Team == "IGI" ? 0 : 1;
        if (next[team] < kPlayerRows) {
            rows[team][next[team]] = &slot;
        }
        // This rises even when the table is full; the test above keeps it from being used as an
        // index then.
        ++next[team];
    }
    static const PlayerSlot empty;
    for (int team = 0; team < 2; ++team) {
        for (int row = 1; row <= kPlayerRows; ++row) {
            const PlayerSlot* slot = rows[team][row - 1];
            WriteRow(view, team == 0 ? Control::t : Control::t2, row, slot ? *slot : empty);
        }
    }
}

void ShowReply(ProgramState& state, View& view, const std::string& reply) {
    // Reset before decoding: a reply that arrives but cannot be decoded is counted afterwards from
    // 0, not on top of earlier failures.
    state.FailCount = 0;
    NoteStatusReply(state.Health, Moment::Now());
    // Must be read before ShowTeams overwrites the cells, or ClearMovedAddresses would compare the
    // new rows with themselves.
    const RowOwners before = ReadRowOwners(view);
    view.Clear(Control::Memo1);
    StatusSummary summary;
    try {
        summary = DecodeStatus(reply, state.Players);
        LogDecodedReply(state, summary);
        NotePlayers(state.Health, summary.NumPlayers, summary.MaxPlayers);
        for (const std::string& line : ServerInfoLines(summary)) {
            view.AddLine(Control::Memo1, line);
        }
    } catch (...) {
        ClearPlayerRows(view);  // a reply that fails leaves the player rows empty
        // Passed on so that ReceivePhase counts a decoding error as a failure; nothing below runs
        // for such a reply.
        throw;
    }
    ShowTeams(state, view, summary.NumPlayers);
    // Needs the new rows in place, and comes before RefreshAddresses so that a fresh listing is
    // not wiped again.
    ClearMovedAddresses(before, view);
    view.SetText(Control::Label1, "IGI - Number  Of   Rounds  : " + summary.IgiRounds);
    view.SetText(Control::Label2, "Conspiracy - Number Of Rounds: " + summary.ConspRounds);
    if (state.LoggedIn) {
        RefreshAddresses(state, view);
        LogAddressesListed(state);
    }
    WatchReplyPlayers(state, summary);
    WatchReply(state, view, summary.HostName, state.LoggedIn);
}

// The line shows the count before it is raised. Starting from 0, five failures show (0) to (4) and
// leave the count at 5; the sixth shows (5), makes it 6 and pauses polling.
void CountFailure(ProgramState& state, View& view, const std::string& note) {
    view.AddLine(Control::Memo1,
                 "Wait..............................(" + IntToStr(state.FailCount) + ")" + note);
    ++state.FailCount;
    if (state.FailCount > kMaxFailedReceives) {
        PauseResume(state, view, StopReason::Failures);
        view.AddLine(Control::Memo1, "Wait.......Server is Not Online....  ");
    }
}

void ReceivePhase(ProgramState& state, View& view) {
    try {
        const std::string reply = state.u.Receive();
        // A reply of 10 bytes or fewer leaves the tables and FailCount as they are: it is neither
        // a success nor a failure.
        if (reply.size() < kMinStatusReplyBytes) {
            return;
        }
        ShowReply(state, view, reply);
    } catch (const std::exception& error) {
        CountFailure(state, view, LookupNote(error));
    }
}

}  // namespace

void PollTick(ProgramState& state, View& view) {
    view.SetTimerPeriod(Control::Timer1, kPollPeriodMs);
    SendPhase(state, view);
    ReceivePhase(state, view);
    LogPollDone(state, view);
}

void ChangeServer(ProgramState& state, View& view) {
    // Called while the state and the edit fields still hold the old server's values.
    LogPollingStopped(state, view, StopReason::ServerChanged);
    NoteServerChange(state.Health, Moment::Now());
    state.FailCount = 0;
    state.LoggedIn = false;
    const int k = view.ItemIndex();
    // An index outside the list, such as a negative one, empties both fields instead of reading
    // past the columns.
    const bool known = k >= 0 && k < state.Servers.Count();
    view.SetText(Control::Edit1, known ? state.Servers.ServerHosts[k] : std::string());
    view.SetText(Control::Edit2, known ? state.Servers.ServerPorts[k] : std::string());
    // DecodeStatus writes only the slots a reply fills, so the old server's players would
    // otherwise stay in the rest.
    state.Players.fill(PlayerSlot{});
    ForgetPlayers(state);
    ForgetWatched(state);
}

std::vector<std::string> ServerInfoLines(const StatusSummary& s) {
    return {
        "Info of server :",
        "",
        "Name : " + s.HostName,
        "Port: " + s.HostPort,
        "Map  Name : " + s.MapName,
        "GameType:" + s.GameType,
        "Players Number:" + IntToStr(s.NumPlayers) + "/" + IntToStr(s.MaxPlayers),
        "Time  Left :   " + s.TimeLeft,
        "Auto Balance  Is  On :    " + s.AutoBalance,
        "Dedicated Server : " + s.Dedicated,
        "Password  Is On : " + s.Password,
    };
}

}  // namespace tallyhawk
