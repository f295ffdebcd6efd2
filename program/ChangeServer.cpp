#include "program/ChangeServer.h"

#include "actions/RosterWatch.h"
#include "health/Health.h"

namespace tallyhawk {

namespace {

// Polled behind the shown one, the old server's log, watch and health go on without a break;
// only what follows the window ends: its console, and the actions' roster.
void LeaveShown(ProgramState& state, Controls& view, bool othersPolled, const Moment& now) {
    ServerSession& old = state.Shown();
    PutConsoleAway(state.ShownDesk(), old, view);
    if (!othersPolled) {
        old.Events.ServerChanged(now, view);
        old.FailCount = 0;
        old.Players.fill(PlayerSlot{});
    } else {
        ForgetPlayers(state.Actions);
        if (old.Health.Paused) {
            old.Events.PollingResumed();  // the window's pause was its; behind, it is asked again
        }
    }
    // The server knows a login by the session's own port, which stays; the spare has none.
    if (state.ShownIndex() < 0) {
        old.LoggedIn = false;
    }
}

// Polling runs or is paused for the window, whichever server it shows: a server shown while
// the window's polling is paused has its stretch ended as a pause. A server first watched now
// starts its watch; one polled behind keeps what it learned.
void TakePollingState(ServerSession& to, const HealthState& from, Controls& view, bool othersPolled,
                      const Moment& now) {
    if (!othersPolled || !to.Health.WatchSince) {
        NoteServerChange(to.Health, now);
    }
    // Its last reply behind may be a period old: the shown server's silence counts from now.
    to.Health.RunningSince = now.Steady;
    to.Health.Polling = from.Polling;
    to.Health.PauseTold = from.PauseTold;
    if (from.Paused && othersPolled) {
        to.Events.PollingStopped(StopReason::User, view);
    }
    to.Health.Paused = from.Paused;
}

}  // namespace

void ChangeServer(ProgramState& state, Controls& view, bool othersPolled) {
    state.FollowServers();
    const int k = view.ItemIndex();
    const bool known = k >= 0 && k < state.Servers.Count();
    if (known && k == state.ShownIndex()) {
        return;
    }
    const Moment now = Moment::Now();
    const HealthState polling = state.Shown().Health;
    LeaveShown(state, view, othersPolled, now);
    state.Show(known ? k : -1);
    ServerSession& session = state.Shown();
    view.SetText(Control::Edit1, known ? state.Servers.ServerHosts[k] : std::string());
    view.SetText(Control::Edit2, known ? state.Servers.ServerPorts[k] : std::string());
    session.FailCount = 0;               // the window's count of failed polls starts again
    session.Players.fill(PlayerSlot{});  // the next reply fills it, as the tables
    TakePollingState(session, polling, view, othersPolled, now);
    if (othersPolled) {
        state.Actions.Left = session.Left;  // who left it while it was behind
    }
    TakeConsoleOut(state.ShownDesk(), session, view);
    if (known) {
        OfferResume(state.ShownDesk(), session, view, state.Servers.ServerNames[k]);
    }
}

}  // namespace tallyhawk
