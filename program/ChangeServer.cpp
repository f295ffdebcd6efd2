#include "program/ChangeServer.h"

namespace tallyhawk {

void ChangeServer(ProgramState& state, Controls& view) {
    ServerSession& session = state.Session;
    session.Events.ServerChanged(Moment::Now(), view);
    session.FailCount = 0;
    session.LoggedIn = false;
    const int k = view.ItemIndex();
    const bool known = k >= 0 && k < state.Servers.Count();
    view.SetText(Control::Edit1, known ? state.Servers.ServerHosts[k] : std::string());
    view.SetText(Control::Edit2, known ? state.Servers.ServerPorts[k] : std::string());
    session.Players.fill(PlayerSlot{});
}

}  // namespace tallyhawk
