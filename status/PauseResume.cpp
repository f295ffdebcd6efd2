#include "status/PauseResume.h"

namespace tallyhawk {

void PauseResume(Controls& view, const PollEvents& events, StopReason why) {
    if (view.TimerEnabled(Control::Timer1)) {
        events.PollingStopped(why, view);
        view.SetText(Control::Button2, "Start");
        view.SetTimerEnabled(Control::Timer1, false);
    } else if (view.Text(Control::combo).empty()) {
        view.ShowMessage("Select Server! ");
    } else {
        events.PollingResumed();
        view.SetText(Control::Button2, "Pause");
        view.SetTimerEnabled(Control::Timer1, true);
    }
}

}  // namespace tallyhawk
