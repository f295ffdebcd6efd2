/*
 * Holds the actions file as a list of lines, so that a change to one action leaves the comments
 * and unreadable lines as they were. Parse cuts the bytes into lines and ReadLine sorts each into
 * action, comment or unreadable with a reason. Bytes writes an action from its fields and any
 * other line from Kept. Callers count actions only, and LineOf turns their index into a place in
 * lines_.
 */
#include "actions/ActionsText.h"

#include <stdexcept>

#include "actions/ActionTemplate.h"
#include "os/Utf8.h"

namespace tallyhawk {

namespace {

bool IsComment(std::string_view line) {
    return line.empty() || line[0] == '#' || line.find_first_not_of(" \t") == line.npos;
}

ActionsLine ReadLine(std::string_view line) {
    ActionsLine read;
    // Set before any check, so that each early return below still carries the line's text.
    read.Kept = std::string(line);
    if (IsComment(line)) {
        return read;
    }
    if (!IsUtf8(line)) {
        read.Unreadable = "it is not UTF-8 text";
        return read;
    }
    // Only the first tab divides. A second one stays in the command, where ActionError refuses it
    // as a control character.
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        read.Unreadable = "it has no tab between the label and the command";
        return read;
    }
    const PlayerAction action{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
    read.Unreadable = ActionError(action);
    if (read.Unreadable.empty()) {
        read.IsAction = true;
        read.Action = action;
    }
    return read;
}

}  // namespace

std::string ActionError(const PlayerAction& action) {
    if (action.Label.find_first_not_of(' ') == std::string::npos) {
        return "the label is empty";
    }
    for (const std::string* text : {&action.Label, &action.Template}) {
        for (const char c : *text) {
            // The cast keeps UTF-8 bytes above 127 from counting as negative, and so as control
            // characters, where char is signed.
            if (static_cast<unsigned char>(c) < 32 || c == 127) {
                return "it holds a tab, a line break or another control character";
            }
        }
    }
    return TemplateError(action.Template).value_or(std::string());
}

ActionsText ActionsText::Parse(std::string_view bytes) {
    ActionsText text;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        const bool broken = end != std::string_view::npos;
        // A last line without a break ends at the end of the bytes, and at then passes the size
        // and stops the loop. "a\nb" gives two lines, "a\n" only one.
        end = broken ? end : bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            // One such line sets the ending for the whole text, so a file with mixed endings is
            // written back with "\r\n" throughout.
            text.lineEnd_ = "\r\n";
        }
        text.lines_.push_back(ReadLine(line));
        at = end + 1;
    }
    return text;
}

std::string ActionsText::Bytes() const {
    std::string bytes;
    for (const ActionsLine& line : lines_) {
        bytes += line.IsAction ? line.Action.Label + "\t" + line.Action.Template : line.Kept;
        bytes += lineEnd_;
    }
    return bytes;
}

std::vector<PlayerAction> ActionsText::Actions() const {
    std::vector<PlayerAction> actions;
    for (const ActionsLine& line : lines_) {
        if (line.IsAction) {
            actions.push_back(line.Action);
        }
    }
    return actions;
}

std::vector<UnreadableLine> ActionsText::Unreadable() const {
    std::vector<UnreadableLine> unreadable;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].Unreadable.empty()) {
            // Counts all lines, comments too, so the number is the line's place in the file.
            unreadable.push_back({static_cast<int>(i) + 1, lines_[i].Unreadable});
        }
    }
    return unreadable;
}

std::size_t ActionsText::LineOf(int index) const {
    int seen = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].IsAction && seen++ == index) {
            return i;
        }
    }
    throw std::out_of_range("no action " + std::to_string(index));
}

// Puts the action after the last line and checks nothing; ActionError tells beforehand whether it
// can be stored.
void ActionsText::Add(const PlayerAction& action) {
    ActionsLine line;
    line.IsAction = true;
    line.Action = action;
    lines_.push_back(line);
}

void ActionsText::Replace(int index, const PlayerAction& action) {
    lines_[LineOf(index)].Action = action;
}

void ActionsText::Remove(int index) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(LineOf(index)));
}

void ActionsText::Swap(int first, int second) {
    // Only the actions trade places, so comments between them stay where they are.
    std::swap(lines_[LineOf(first)].Action, lines_[LineOf(second)].Action);
}

}  // namespace tallyhawk
