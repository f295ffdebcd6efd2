/*
 * Brings the state and the window to their starting point, in an order that ends with the log
 * entry.
 */
#include "common/StartUp.h"

#include "playerlog/PollLog.h"
#include "serverlist/ServerListActions.h"

namespace tallyhawk {

namespace {
void WriteTeamHeaders(View& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int col = 0; col < kTeamColumns; ++col) {
            view.SetCell(grid, col, 0, std::string(kTeamHeaders[col]));
        }
    }
}
}  // namespace

void StartUp(ProgramState& state, View& view) {
    state.GreetSnapshot.clear();
    state.FailCount = 0;
    state.LoggedIn = false;
    WriteTeamHeaders(view);
    // Comes before LogProgramStart, so that call gets the state as the list loading left it.
    LoadServerList(state, view);
    LogProgramStart(state, view);
}

}  // namespace tallyhawk
