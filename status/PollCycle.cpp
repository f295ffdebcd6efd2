#include "status/PollCycle.h"

#include <exception>

#include "model/IntConvert.h"
#include "net/HostLookup.h"
#include "status/DecodeStatus.h"
#include "status/PauseResume.h"
#include "status/RowOwners.h"

namespace tallyhawk {

namespace {

void SendPhase(ServerLink& link, const PollEvents& events, Controls& view) {
    try {
        link.u.SetHost(view.Text(Control::Edit1));
        link.u.SetPort(StrToInt(view.Text(Control::Edit2)));
        link.u.Send(kStatusQuery);
    } catch (const std::exception& error) {
        PauseResume(view, events, StopReason::Failures);
        view.ShowMessage(std::string(kConnectionMessage) + LookupNote(error));
    }
}

void ClearPlayerRows(Controls& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int col = 0; col < kIpColumn; ++col) {
            for (int row = 1; row <= kPlayerRows; ++row) {
                view.SetCell(grid, col, row, "");
            }
        }
    }
}

void WriteRow(Controls& view, Control grid, int row, const PlayerSlot& slot) {
    const std::string* fields[] = {&slot.Id,   &slot.Name, &slot.Kills,
                                   &slot.Dies, &slot.Ping, &slot.Team};
    for (int col = 0; col < kIpColumn; ++col) {
        view.SetCell(grid, col, row, *fields[col]);
    }
}

// Each player cell is written once with what it ends up holding, a player's field or empty, so
// the window repaints only the cells that changed since the last poll. Players beyond a
// table's 29 rows are not shown.
void ShowTeams(const ServerLink& link, Controls& view, int numPlayers) {
    const PlayerSlot* rows[2][kPlayerRows] = {};
    int next[2] = {0, 0};
    for (int i = 0; i < numPlayers && i < kPlayerSlots; ++i) {
        const PlayerSlot& slot = link.Players[i];
        const int team = slot.Team == "IGI" ? 0 : 1;
        if (next[team] < kPlayerRows) {
            rows[team][next[team]] = &slot;
        }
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

// The reply is shown first; then the listeners hear of it, in their order.
void ShowReply(ServerLink& link, const PollEvents& events, Controls& view,
               const std::string& reply) {
    link.FailCount = 0;
    events.ReplyReceived(Moment::Now());
    const RowOwners before = ReadRowOwners(view);
    view.Clear(Control::Memo1);
    StatusSummary summary;
    try {
        summary = DecodeStatus(reply, link.Players);
        for (const std::string& line : ServerInfoLines(summary)) {
            view.AddLine(Control::Memo1, line);
        }
    } catch (...) {
        ClearPlayerRows(view);  // a reply that fails leaves the player rows empty
        throw;
    }
    ShowTeams(link, view, summary.NumPlayers);
    ClearMovedAddresses(before, view);
    view.SetText(Control::Label1, "IGI - Number  Of   Rounds  : " + summary.IgiRounds);
    view.SetText(Control::Label2, "Conspiracy - Number Of Rounds: " + summary.ConspRounds);
    events.ReplyDecoded(summary, view);
}

void CountFailure(ServerLink& link, const PollEvents& events, Controls& view,
                  const std::string& note) {
    view.AddLine(Control::Memo1,
                 "Wait..............................(" + IntToStr(link.FailCount) + ")" + note);
    ++link.FailCount;
    events.ReceiveFailed(note, view);
    if (link.FailCount > kMaxFailedReceives) {
        PauseResume(view, events, StopReason::Failures);
        view.AddLine(Control::Memo1, "Wait.......Server is Not Online....  ");
    }
}

void ReceivePhase(ServerLink& link, const PollEvents& events, Controls& view) {
    try {
        const std::string reply = link.u.Receive();
        if (reply.size() < kMinStatusReplyBytes) {
            return;
        }
        ShowReply(link, events, view, reply);
    } catch (const std::exception& error) {
        CountFailure(link, events, view, LookupNote(error));
    }
}

}  // namespace

void PollTick(ServerLink& link, const PollEvents& events, Controls& view) {
    view.SetTimerPeriod(Control::Timer1, kPollPeriodMs);
    SendPhase(link, events, view);
    ReceivePhase(link, events, view);
    events.PollDone(view);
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
