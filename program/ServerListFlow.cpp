/*
 * Ends the program after a removal: nothing happens unless RemoveSelectedServer succeeds, and
 * PauseResume runs before the message and the request to terminate.
 */
#include "program/ServerListFlow.h"

#include "serverlist/ServerListActions.h"
#include "status/PauseResume.h"

namespace tallyhawk {

void RemoveServer(ProgramState& state, Controls& view) {
    if (!RemoveSelectedServer(state.ConfigFile, state.Servers, view)) {
        return;
    }
    PauseResume(view, state.Shown().Events);
    view.ShowMessage("Server has been removed from list, restart the program to apply changes. ");
    view.RequestTermination();
}

}  // namespace tallyhawk
