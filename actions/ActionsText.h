#pragma once
// actions.cfg as text: UTF-8, one action a line, its label, a tab, then its command template.
// Lines that start with "#" and blank lines are comments. A line that cannot be read is kept
// exactly as it is, wherever the admin's edits move the actions around it.
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

struct PlayerAction {
    std::string Label;     // UTF-8; "&" marks the menu entry's accelerator key
    std::string Template;  // UTF-8
    bool operator==(const PlayerAction&) const = default;
};

// One line of the file: an action, or text kept as it was (a comment, or a line that cannot be
// read, with why).
struct ActionsLine {
    bool IsAction = false;
    PlayerAction Action;
    std::string Kept;
    std::string Unreadable;  // why, for a kept line that is no comment
};

// A line the program could not read, for the one report of it.
struct UnreadableLine {
    int Number;  // from 1
    std::string Why;
};

class ActionsText {
  public:
    static ActionsText Parse(std::string_view bytes);
    std::string Bytes() const;

    std::vector<PlayerAction> Actions() const;
    std::vector<UnreadableLine> Unreadable() const;

    // Edits address actions by their place among the actions (from 0).
    void Add(const PlayerAction& action);
    void Replace(int index, const PlayerAction& action);
    void Remove(int index);
    void Swap(int first, int second);

  private:
    std::size_t LineOf(int index) const;

    std::vector<ActionsLine> lines_;
    std::string lineEnd_ = "\n";
};

// Why a label or template cannot be stored, or empty.
std::string ActionError(const PlayerAction& action);

}  // namespace tallyhawk
