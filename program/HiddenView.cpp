/*
 * Gives a hidden session's code the controls it expects, backed by the session itself: its
 * endpoint for the two address boxes and ConsoleLines for the console box. Other texts read as
 * empty and lines for other boxes are dropped.
 */
#include "program/HiddenView.h"

#include <iterator>

#include "model/IntConvert.h"
#include "program/ServerSession.h"

namespace tallyhawk {

void HiddenView::ShowMessage(const std::string& text) {
    AddLine(Control::Memo2, text);
}

std::string HiddenView::Text(Control c) const {
    if (c == Control::Edit1) {
        return s_.u.Host();
    }
    if (c == Control::Edit2) {
        return IntToStr(s_.u.Port());
    }
    return {};
}

void HiddenView::AddLine(Control memo, const std::string& line) {
    if (memo != Control::Memo2) {
        return;
    }
    std::vector<std::string>& lines = s_.ConsoleLines;
    lines.push_back(line);
    if (lines.size() > kHiddenConsoleLines) {
        // Drops the oldest lines as a range, since the lines taken over from the window may
        // already exceed the limit: 5002 plus this one loses 3.
        lines.erase(lines.begin(),
                    std::next(lines.begin(),
                              static_cast<std::ptrdiff_t>(lines.size() - kHiddenConsoleLines)));
    }
}

void HiddenView::Clear(Control memo) {
    if (memo == Control::Memo2) {
        s_.ConsoleLines.clear();
    }
}

std::vector<std::string> HiddenView::Lines(Control memo) const {
    return memo == Control::Memo2 ? s_.ConsoleLines : std::vector<std::string>{};
}

}  // namespace tallyhawk
