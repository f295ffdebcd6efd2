/*
 * Nothing here waits or draws: calls that show something are appended to a list or overwrite a map
 * entry, and calls that ask something are answered at once from fields the test sets beforehand.
 * The fields are public, so a test can prepare a state, run the logic against the View interface
 * and then inspect what was left behind.
 */
#pragma once
// A window stand-in for the core's tests: records what the logic shows and answers what it asks.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/PlayerActionFlow.h"
#include "program/View.h"

namespace tallyhawk {

class FakeView : public View {
  public:
    FakeView();

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void RequestTermination() override { terminationRequested = true; }

    std::string Text(Control c) const override;
    void SetText(Control c, const std::string& text) override { texts[c] = text; }
    // The parameter hides the member of the same name, hence this->.
    void SetEnabled(Control c, bool enabled) override { this->enabled[c] = enabled; }
    bool Checked(Control c) const override;
    void SetChecked(Control c, bool on) override { checked[c] = on; }

    void AddLine(Control memo, const std::string& line) override { memos[memo].push_back(line); }
    void Clear(Control memo) override { memos[memo].clear(); }
    std::vector<std::string> Lines(Control memo) const override;

    std::string Cell(Control grid, int col, int row) const override;
    void SetCell(Control grid, int col, int row, const std::string& text) override;

    // There is one item list for the whole view. Adding to it does not change the selection.
    void AddItem(const std::string& text) override { items.push_back(text); }
    void SelectItem(int index) override;
    int ItemIndex() const override { return itemIndex; }
    void DeleteItem(int index) override;

    bool TimerEnabled(Control timer) const override;
    // Only the setting is stored. No timer ever fires, so a test has to call the logic's tick
    // itself.
    void SetTimerEnabled(Control timer, bool on) override { timerEnabled[timer] = on; }
    int TimerPeriod(Control timer) const override;
    void SetTimerPeriod(Control timer, int ms) override { timerPeriod[timer] = ms; }

    // Returns at once and keeps the requested time, so that waits can be checked without slowing
    // the tests.
    void Sleep(int ms) override { sleeps.push_back(ms); }
    void RequestAttention() override { ++attentionCalls; }
    void Notify(const Notice& notice) override { notices.push_back(notice); }
    void Alert(const AlertFacts& event) override { alerts.push_back(event); }
    void MarkRow(Control grid, int row, bool marked) override;
    std::optional<ActionInputs> ConfirmAction(const ActionPrompt& prompt) override {
        prompts.push_back(prompt);
        // The same answer goes to every prompt until the test changes confirmWith.
        return confirmWith;
    }

    using Grid = std::array<std::array<std::string, kTeamColumns>, kTeamRows>;
    // Any control other than t is taken as t2, so a wrong grid name is not noticed here.
    Grid& GridOf(Control grid) { return grid == Control::t ? t : t2; }
    const Grid& GridOf(Control grid) const { return grid == Control::t ? t : t2; }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool answerYes = true;
    bool terminationRequested = false;
    std::map<Control, std::string> texts;
    // Holds only controls that SetEnabled was called for. The constructor fills in none, so a
    // missing key means never set, not disabled.
    std::map<Control, bool> enabled;
    std::map<Control, bool> checked;
    std::map<Control, std::vector<std::string>> memos;
    Grid t{};
    Grid t2{};
    std::vector<std::string> items;
    // -1 means that nothing is selected.
    int itemIndex = -1;
    std::map<Control, bool> timerEnabled;
    std::map<Control, int> timerPeriod;
    std::vector<int> sleeps;
    int attentionCalls = 0;
    std::vector<Notice> notices;
    std::vector<AlertFacts> alerts;            // beyond the desktop's notices
    // A set, so marking a row twice leaves one entry while markCalls rises by 2.
    std::set<std::pair<Control, int>> marked;  // rows drawn marked
    int markCalls = 0;                         // MarkRow calls, changes or not
    std::vector<ActionPrompt> prompts;
    std::optional<ActionInputs> confirmWith;  // nothing: the admin cancels
};

}  // namespace tallyhawk
