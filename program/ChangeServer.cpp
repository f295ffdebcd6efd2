#include "program/ChangeServer.h"

#include "health/Health.h"

namespace tallyhawk {

namespace {

void LeaveShown(ProgramState& state, Controls& view, const Moment& now) {
    ServerSession& old = state.Shown();
    PutConsoleAway(state.ShownDesk(), old, view);
    old.Events.ServerChanged(now, view);
    old.FailCount = 0;
    old.Players.fill(PlayerSlot{});
    // The server knows a login by the session's own port, which stays; the spare has none.
    if (state.ShownIndex() < 0) {
        old.LoggedIn = false;
    }
}

// Polling runs or is paused for the window, whichever server it shows.
void TakePollingState(HealthState& to, const HealthState& from, const Moment& now) {
    NoteServerChange(to, now);
    to.Paused = from.Paused;
    to.PauseTold = from.PauseTold;
    to.Polling = from.Polling;
}

}  // namespace

void ChangeServer(ProgramState& state, Controls& view) {
    state.FollowServers();
    const int k = view.ItemIndex();
    const bool known = k >= 0 && k < state.Servers.Count();
    if (known && k == state.ShownIndex()) {
        return;
    }
    const Moment now = Moment::Now();
    const HealthState polling = state.Shown().Health;
    LeaveShown(state, view, now);
    state.Show(known ? k : -1);
    ServerSession& session = state.Shown();
    view.SetText(Control::Edit1, known ? state.Servers.ServerHosts[k] : std::string());
    view.SetText(Control::Edit2, known ? state.Servers.ServerPorts[k] : std::string());
    session.FailCount = 0;
    TakePollingState(session.Health, polling, now);
    TakeConsoleOut(state.ShownDesk(), session, view);
    if (known) {
        OfferResume(state.ShownDesk(), session, view, state.Servers.ServerNames[k]);
    }
}

}  // namespace tallyhawk
