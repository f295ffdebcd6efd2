#include "program/ConsoleDesk.h"

#include "console/CommandRepeat.h"
#include "model/RefusedText.h"

namespace tallyhawk {

namespace {

constexpr Control kLockedControls[] = {Control::Edit7,     Control::Memo3,     Control::Edit9,
                                       Control::CheckBox1, Control::CheckBox2, Control::Button8,
                                       Control::Label7,    Control::Label8,    Control::Button6};

// A text the code page cannot carry could never be sent; it is dropped rather than left in the
// control, where it would belong to the next server.
std::string Kept(const Controls& view, Control c) {
    try {
        return view.Text(c);
    } catch (const RefusedText&) {
        return {};
    }
}

std::vector<std::string> KeptLines(const Controls& view, Control memo) {
    try {
        return view.Lines(memo);
    } catch (const RefusedText&) {
        return {};
    }
}

// A box that already holds the lines is left alone, so that nothing is saved again for it.
void FillBox(Controls& view, Control memo, const std::vector<std::string>& lines) {
    if (KeptLines(view, memo) == lines) {
        return;
    }
    view.Clear(memo);
    for (const std::string& line : lines) {
        view.AddLine(memo, line);
    }
}

void SetTextOnce(Controls& view, Control c, const std::string& text) {
    if (Kept(view, c) != text) {
        view.SetText(c, text);
    }
}

// As the window starts: the block and interval last used stay in their boxes, the interval's
// period is the one the check box starts the repetition with.
void StartAsTheWindowDoes(ConsoleDesk& desk, Controls& view) {
    desk.Block = KeptLines(view, Control::Memo3);
    desk.Interval = Kept(view, Control::Edit9);
    desk.RepeatPeriodMs = RepeatPeriodMs(desk.Interval).value_or(view.TimerPeriod(Control::Timer2));
}

}  // namespace

void PutConsoleAway(ConsoleDesk& desk, ServerSession& session, Controls& view) {
    desk.Kept = true;
    desk.Password = Kept(view, Control::Edit6);
    desk.Command = Kept(view, Control::Edit7);
    desk.Block = KeptLines(view, Control::Memo3);
    desk.Interval = Kept(view, Control::Edit9);
    desk.RepeatPeriodMs = view.TimerPeriod(Control::Timer2);
    desk.RepeatChecked = view.Checked(Control::CheckBox1);
    desk.GreetChecked = view.Checked(Control::CheckBox2);
    desk.RepeatPaused =
        session.LoggedIn && desk.RepeatChecked && view.TimerEnabled(Control::Timer2);
    desk.GreetPaused = session.LoggedIn && desk.GreetChecked && view.TimerEnabled(Control::Timer3);
    view.SetTimerEnabled(Control::Timer2, false);
    view.SetTimerEnabled(Control::Timer3, false);
    session.ConsoleLines = KeptLines(view, Control::Memo2);
    if (desk.RepeatPaused) {
        session.ConsoleLines.emplace_back(kRepeatPausedLine);
    }
    if (desk.GreetPaused) {
        session.ConsoleLines.emplace_back(kGreetPausedLine);
    }
}

void TakeConsoleOut(ConsoleDesk& desk, ServerSession& session, Controls& view) {
    if (!desk.Kept) {
        StartAsTheWindowDoes(desk, view);
    }
    view.SetText(Control::Edit6, desk.Password);
    view.SetText(Control::Edit7, desk.Command);
    FillBox(view, Control::Memo3, desk.Block);
    SetTextOnce(view, Control::Edit9, desk.Interval);
    view.SetTimerPeriod(Control::Timer2, desk.RepeatPeriodMs);
    view.SetChecked(Control::CheckBox1, desk.RepeatChecked);
    view.SetChecked(Control::CheckBox2, desk.GreetChecked);
    for (Control c : kLockedControls) {
        view.SetEnabled(c, desk.Unlocked);
    }
    view.SetTimerEnabled(Control::Timer2, false);
    view.SetTimerEnabled(Control::Timer3, false);
    FillBox(view, Control::Memo2, session.ConsoleLines);
    session.ConsoleLines.clear();  // the box holds them now
}

void OfferResume(ConsoleDesk& desk, ServerSession& session, Controls& view,
                 const std::string& serverName) {
    if (!desk.RepeatPaused && !desk.GreetPaused) {
        return;
    }
    const bool repeat = desk.RepeatPaused;
    const bool greet = desk.GreetPaused;
    desk.RepeatPaused = desk.GreetPaused = false;
    const std::string what = repeat && greet ? "repeating the commands and greeting new players"
                             : repeat        ? "repeating the commands"
                                             : "greeting new players";
    if (!session.LoggedIn) {
        view.AddLine(Control::Memo2, "Not logged in any more: " + what + " stays off.");
    } else if (view.AskYesNo("When another server was chosen, " + what + " on " + serverName +
                                 " was paused. Resume it now?",
                             "Resume    ")) {
        view.SetTimerEnabled(Control::Timer2, repeat);
        view.SetTimerEnabled(Control::Timer3, greet);
        view.AddLine(Control::Memo2, "Resumed: " + what + ".");
        return;
    } else {
        view.AddLine(Control::Memo2, "Left off: " + what + ".");
    }
    // Off and shown so: the check box starts it again.
    view.SetChecked(Control::CheckBox1, view.Checked(Control::CheckBox1) && !repeat);
    view.SetChecked(Control::CheckBox2, view.Checked(Control::CheckBox2) && !greet);
}

}  // namespace tallyhawk
