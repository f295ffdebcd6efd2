#pragma once
// What the program's logic needs of the window. The window implements it; tests use a fake.
#include <string>
#include <vector>

namespace tallyhawk {

enum class Control {
    Memo1,
    Memo2,
    Memo3,
    combo,
    t,
    t2,
    Label1,
    Label2,
    Label7,
    Label8,
    Button2,
    Button6,
    Button8,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit9,
    CheckBox1,
    CheckBox2,
    Timer1,
    Timer2,
    Timer3,
};

class View {
  public:
    virtual ~View() = default;

    // Modal boxes captioned with the application title, and the end of the program.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    virtual void RequestTermination() = 0;

    // Text of an edit or the selector, caption of a label or button.
    virtual std::string Text(Control c) const = 0;
    virtual void SetText(Control c, const std::string& text) = 0;
    virtual void SetEnabled(Control c, bool enabled) = 0;
    virtual bool Checked(Control c) const = 0;

    // Multi-line boxes; Lines gives the lines as the box displays them (wrapped at its width).
    virtual void AddLine(Control memo, const std::string& line) = 0;
    virtual void Clear(Control memo) = 0;
    virtual std::vector<std::string> Lines(Control memo) const = 0;

    // Team tables t and t2: row 0 is the header row, rows 1 to 29 hold players.
    virtual std::string Cell(Control grid, int col, int row) const = 0;
    virtual void SetCell(Control grid, int col, int row, const std::string& text) = 0;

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

    // Blocks the window thread.
    virtual void Sleep(int ms) = 0;
};

inline constexpr int kTeamColumns = 7;
inline constexpr int kTeamRows = 30;  // header row and 29 player rows
inline constexpr int kPlayerRows = kTeamRows - 1;
inline constexpr int kIpColumn = 6;

}  // namespace tallyhawk
