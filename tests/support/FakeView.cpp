/*
 * Keeps the state of a window in maps, lists and two grids, so that logic written for View runs
 * without a screen. Reads go through Lookup, which gives a default for a control that was never
 * set.
 */
#include "support/FakeView.h"

#include <stdexcept>

namespace tallyhawk {

namespace {
template <typename Map, typename Value>
Value Lookup(const Map& map, Control c, Value fallback) {
    // Uses find because operator[] would insert the missing key and cannot be called on a const
    // map.
    auto it = map.find(c);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

// Starts as the window does: polling enabled at 10 ms, both check boxes checked.
FakeView::FakeView() {
    timerEnabled[Control::Timer1] = true;
    timerPeriod[Control::Timer1] = 10;
    timerPeriod[Control::Timer2] = 30000;
    timerPeriod[Control::Timer3] = 4000;
    checked[Control::CheckBox1] = true;
    checked[Control::CheckBox2] = true;
    texts[Control::combo] = "Select Server ";
    texts[Control::Button2] = "Pause";
    texts[Control::Edit1] = "Edit1";
    texts[Control::Edit2] = "Edit2";
    texts[Control::Edit9] = "30";
}

bool FakeView::AskYesNo(const std::string& text, const std::string& caption) {
    questions.push_back(caption + "|" + text);
    return answerYes;
}

std::string FakeView::Text(Control c) const {
    return Lookup(texts, c, std::string());
}

bool FakeView::Checked(Control c) const {
    return Lookup(checked, c, false);
}

std::vector<std::string> FakeView::Lines(Control memo) const {
    return Lookup(memos, memo, std::vector<std::string>());
}

std::string FakeView::Cell(Control grid, int col, int row) const {
    // Callers pass the column first, but the grid is stored by rows. A bad index throws.
    return GridOf(grid).at(row).at(col);
}

void FakeView::SetCell(Control grid, int col, int row, const std::string& text) {
    GridOf(grid).at(row).at(col) = text;
}

void FakeView::SelectItem(int index) {
    itemIndex = index;
    // The combo's text follows the selection, as Text(combo) is read from texts.
    texts[Control::combo] = items.at(index);
}

void FakeView::DeleteItem(int index) {
    items.erase(items.begin() + index);
    // Deleting the selected item leaves none selected. Deleting item 1 while 3 is selected moves
    // the selection to 2, the same item.
    if (itemIndex == index) {
        itemIndex = -1;
    } else if (itemIndex > index) {
        --itemIndex;
    }
}

bool FakeView::TimerEnabled(Control timer) const {
    return Lookup(timerEnabled, timer, false);
}

int FakeView::TimerPeriod(Control timer) const {
    return Lookup(timerPeriod, timer, 0);
}

void FakeView::MarkRow(Control grid, int row, bool on) {
    ++markCalls;
    if (on) {
        marked.insert({grid, row});
    } else {
        marked.erase({grid, row});
    }
}

}  // namespace tallyhawk
