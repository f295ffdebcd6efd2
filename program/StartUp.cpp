/*
 * Fills the window when it is created and later switches it to a chosen server. StartUp loads the
 * list before it resets the shown session and logs the start.
 */
#include "program/StartUp.h"

#include "program/Handlers.h"
#include "serverlist/ServerListActions.h"

namespace tallyhawk {

namespace {
void WriteTeamHeaders(Controls& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int col = 0; col < kTeamColumns; ++col) {
            view.SetCell(grid, col, 0, std::string(kTeamHeaders[col]));
        }
    }
}
}  // namespace

void StartUp(ProgramState& state, Controls& view) {
    WriteTeamHeaders(view);
    LoadServerList(state, view);
    // Fetched after the list is loaded, so the resets below reach whichever session is shown by
    // then.
    ServerSession& session = state.Shown();
    session.Greet = {};
    session.FailCount = 0;
    session.LoggedIn = false;
    LogProgramStart(state, view);
}

void ShowLoadedServer(ProgramState& state, Controls& view, int k) {
    SelectLoadedServer(state.Servers, view, k);
    state.Show(k);
}

}  // namespace tallyhawk
