#pragma once
// The window's controls by name, as any part of the program's logic may use them. The window
// implements them; tests use a fake.
#include <string>
#include <vector>

#include "model/Notice.h"
#include "model/Sleeper.h"
#include "model/TeamTable.h"

namespace tallyhawk {

enum class Control {
    Memo1,      // server information box
    Memo2,      // console output
    Memo3,      // console commands to repeat, one per line
    combo,      // server selector (editable)
    t,          // IGI team table
    t2,         // Conspiracy team table
    Label1,     // IGI round count
    Label2,     // Conspiracy round count
    Label7,     // "Wt" before the repetition interval
    Label8,     // "Secnds" after the repetition interval
    Button2,    // pause / resume polling
    Button6,    // send one console command
    Button8,    // apply the repetition interval
    Edit1,      // poll target host (hidden)
    Edit2,      // poll target port (hidden)
    Edit3,      // new server's name
    Edit4,      // new server's address
    Edit5,      // new server's port
    Edit6,      // console password (masked)
    Edit7,      // console command
    Edit9,      // repetition interval in seconds
    CheckBox1,  // repetition on/off
    CheckBox2,  // greeting on/off
    Timer1,     // polling
    Timer2,     // command repetition
    Timer3,     // greeting
};

class Controls : public Sleeper {
  public:
    virtual ~Controls() = default;

    // Modal boxes captioned with the application title, and the end of the program.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    virtual void RequestTermination() = 0;

    // Text of an edit or the selector, caption of a label or button. A text the user typed that
    // the code page cannot carry is refused with an error naming it.
    virtual std::string Text(Control c) const = 0;
    virtual void SetText(Control c, const std::string& text) = 0;
    virtual void SetEnabled(Control c, bool enabled) = 0;
    virtual bool Checked(Control c) const = 0;
    // Sets a check box as the program's own doing: its click handler does not run.
    virtual void SetChecked(Control c, bool checked) = 0;

    // Multi-line boxes; Lines gives the lines as typed, one per line break, however the box
    // wraps them on screen; a last empty line is not counted.
    virtual void AddLine(Control memo, const std::string& line) = 0;
    virtual void Clear(Control memo) = 0;
    virtual std::vector<std::string> Lines(Control memo) const = 0;

    // Team tables t and t2: row 0 is the header row, rows 1 to 29 hold players.
    virtual std::string Cell(Control grid, int col, int row) const = 0;
    virtual void SetCell(Control grid, int col, int row, const std::string& text) = 0;
    // Draws a player row marked (a watched player) or plain; its cells' texts stay as they are.
    virtual void MarkRow(Control /*grid*/, int /*row*/, bool /*marked*/) {}

    // Items of the selector; ItemIndex is -1 when no item is selected.
    virtual void AddItem(const std::string& text) = 0;
    virtual void SelectItem(int index) = 0;
    virtual int ItemIndex() const = 0;
    virtual void DeleteItem(int index) = 0;

    // Timers: a period of 0 never ticks; the first tick comes one period after enabling.
    virtual bool TimerEnabled(Control timer) const = 0;
    virtual void SetTimerEnabled(Control timer, bool enabled) = 0;
    virtual int TimerPeriod(Control timer) const = 0;
    virtual void SetTimerPeriod(Control timer, int ms) = 0;

    // Asks the desktop for the user's attention (a flashing taskbar entry) unless the window is
    // the active one.
    virtual void RequestAttention() {}

    // A desktop notification; nothing happens where the desktop offers none or the user turned
    // them off.
    virtual void Notify(const Notice&) {}
    // An event for the alerts beyond the desktop (alerts.cfg) that has no notice of its own.
    virtual void Alert(const AlertFacts& /*event*/) {}
    // The watch list's part of the status line: what was not told by notification.
    virtual void ShowWatchStatus(const std::string& /*text*/) {}
};

}  // namespace tallyhawk
