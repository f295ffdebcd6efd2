/*
 * Repeats the commands typed in Memo3 on Timer2. The interval button sets the period and enables
 * the timer, the check box switches the timer, and a tick does nothing unless the box is checked.
 * Each tick sends the lines in order and shows their replies in Memo2.
 */
#include "console/CommandRepeat.h"

#include <cstdint>
#include <limits>

#include "console/ConsoleReply.h"
#include "health/Health.h"
#include "model/IntConvert.h"
#include "model/RefusedText.h"

namespace tallyhawk {

std::optional<int> RepeatPeriodMs(const std::string& seconds) {
    const auto value = TryStrToInt(seconds);
    if (!value || *value < 0) {
        return std::nullopt;
    }
    // Widened before multiplying, so the range check sees the true product: 2147483 seconds fit,
    // while 2147484 give 2147484000, above 2147483647.
    const std::int64_t ms = std::int64_t{*value} * 1000;
    if (ms > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(ms);
}

void ApplyRepeatInterval(Controls& view) {
    const auto period = RepeatPeriodMs(view.Text(Control::Edit9));
    if (!period) {
        view.ShowMessage("Enter Number");
        return;
    }
    view.SetTimerPeriod(Control::Timer2, *period);
    view.SetTimerEnabled(Control::Timer2, true);
}

void ToggleRepeat(Controls& view) {
    view.SetTimerEnabled(Control::Timer2, view.Checked(Control::CheckBox1));
}

namespace {

// Every later tick would refuse the same text again, one error report after another: the
// repetition stops until the user has mended it.
std::vector<std::string> CommandsToRepeat(Controls& view) {
    try {
        return view.Lines(Control::Memo3);
    } catch (const RefusedText&) {
        // Unchecked before ToggleRepeat, which reads the box to decide whether the timer runs.
        view.SetChecked(Control::CheckBox1, false);
        ToggleRepeat(view);
        throw;
    }
}

}  // namespace

void RepeatTick(ServerLink& link, HealthState& health, Controls& view) {
    if (!view.Checked(Control::CheckBox1)) {
        return;
    }
    int batch = 0;
    for (const std::string& line : CommandsToRepeat(view)) {
        if (!link.LoggedIn) {
            view.AddLine(Control::Memo2, "niezalogowany");
            continue;
        }
        link.u.Send(ConsoleDatagram(line));
        // The pause falls between sending the fifth command and reading its replies. The count is
        // local to the tick: seven lines pause once, and the next tick starts again from zero.
        if (++batch == kRepeatBatch) {
            view.Sleep(kRepeatPauseMs);
            batch = 0;
        }
        std::vector<std::string> replies;
        DrainConsoleReplies(link.u, [&](const std::string& reply) {
            view.AddLine(Control::Memo2, reply);
            replies.push_back(reply);
        });
        NoteConsoleLines(health, link.LoggedIn, replies);
    }
}

}  // namespace tallyhawk
