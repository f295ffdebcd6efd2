/*
 * Toggles polling, with Timer1's enabled flag deciding between pausing and resuming.
 */
#include "common/PauseResume.h"

#include "playerlog/PollLog.h"

namespace tallyhawk {

void PauseResume(ProgramState& state, View& view, StopReason why) {
    if (view.TimerEnabled(Control::Timer1)) {
        // Runs while Timer1 is still enabled and Paused not yet set, so the log call sees the
        // state as it was during polling.
        LogPollingStopped(state, view, why);
        state.Health.Paused = why;
        view.SetText(Control::Button2, "Start");
        view.SetTimerEnabled(Control::Timer1, false);
    } else if (view.Text(Control::combo).empty()) {
        view.ShowMessage("Select Server! ");
    } else {
        state.Health.Paused.reset();
        view.SetText(Control::Button2, "Pause");
        view.SetTimerEnabled(Control::Timer1, true);
    }
}

}  // namespace tallyhawk
