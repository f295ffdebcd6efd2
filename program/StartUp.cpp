#include "program/StartUp.h"

#include "program/Handlers.h"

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
    ServerSession& session = state.Session;
    session.Greet = {};
    session.FailCount = 0;
    session.LoggedIn = false;
    WriteTeamHeaders(view);
    LoadServerList(state, view);
    LogProgramStart(state, view);
}

}  // namespace tallyhawk
