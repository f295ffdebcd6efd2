/*
 * Fills the template first, so a text that cannot be filled is refused whether or not the player
 * is still there. What follows depends on whether the latest roster still has the target's number
 * and name together. If not, a template that uses the number is refused, and one without it
 * becomes a question for the admin, with the filled command ready to go.
 */
#include "actions/ActionCheck.h"

#include <algorithm>

#include "playerlog/LogText.h"

namespace tallyhawk {

namespace {

constexpr const char* kNothingSent = " Nothing was sent.";

// The result points into roster and lasts no longer than the vector's elements stay in place.
const PlayerSlot* HolderOf(const std::string& number, const std::vector<PlayerSlot>& roster) {
    const auto it = std::find_if(roster.begin(), roster.end(),
                                 [&](const PlayerSlot& slot) { return slot.Id == number; });
    return it == roster.end() ? nullptr : &*it;
}

std::string Gone(const ActionTarget& target, const RecentlyLeft& left, SteadyTime now) {
    const LeftPlayer* gone = left.Find(target, now);
    if (gone == nullptr) {
        return target.Name + " is no longer on the server.";
    }
    const auto ago = std::chrono::duration_cast<std::chrono::seconds>(now - gone->Left);
    return target.Name + " left " + LogDuration(ago) + " ago.";
}

}  // namespace

ActionCheck CheckAction(const std::string& text, const ActionTarget& target,
                        const ActionInputs& inputs, const std::vector<PlayerSlot>& roster,
                        const RecentlyLeft& left, SteadyTime now) {
    const FilledCommand filled = FillTemplate(text, target, inputs);
    if (!filled.Refusal.empty()) {
        return {Verdict::Refuse, {}, filled.Refusal + kNothingSent};
    }
    const PlayerSlot* holder = HolderOf(target.Number, roster);
    // The number alone does not prove presence: if 7 was Ann and is now Bob, holder is Bob's slot
    // and present is false.
    const bool present = holder != nullptr && holder->Name == target.Name;
    if (present) {
        return {Verdict::Send, filled.Command, {}};
    }
    if (Uses(text, Placeholder::Number)) {
        const std::string holds =
            holder != nullptr ? "Number " + target.Number + " is now held by " + holder->Name + "."
                              : "Nobody holds number " + target.Number + " now.";
        return {Verdict::Refuse, {}, Gone(target, left, now) + " " + holds + kNothingSent};
    }
    return {Verdict::AskLeft, filled.Command,
            Gone(target, left, now) + " Send the command all the same?"};
}

}  // namespace tallyhawk
