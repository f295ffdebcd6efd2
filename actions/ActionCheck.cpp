/*
 * Judges a player action against a roster and the players who left lately: send it, refuse it, or
 * ask the admin. CheckAction makes the datagram first, so a template that cannot be filled is
 * refused before the roster is looked at. After that the number's holder is compared with the
 * target, and a mismatch rules out only a template that uses the number.
 */
#include "actions/ActionCheck.h"

#include <algorithm>

#include "actions/ActionDatagram.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

namespace {

// The pointer leads into roster, so it holds only while that vector lives unchanged; null means
// that nobody has the number.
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
                        const RecentlyLeft& left, SteadyTime now, bool refuseRiskyNames) {
    const ActionDatagram made = MakeActionDatagram(text, target, inputs, refuseRiskyNames);
    if (!made.Refusal.empty()) {
        // The risky name's reason says it already.
        const bool said = made.Refusal.find(kNothingSent) != std::string::npos;
        return {Verdict::Refuse, {}, said ? made.Refusal : made.Refusal + " " + kNothingSent};
    }
    const std::string command = made.Datagram.substr(1);
    const PlayerSlot* holder = HolderOf(target.Number, roster);
    // The number alone is not enough: if Rusty left and Dusty now holds 7, Rusty counts as gone.
    const bool present = holder != nullptr && holder->Name == target.Name;
    if (present) {
        return {Verdict::Send, command, {}};
    }
    if (Uses(text, Placeholder::Number)) {
        const std::string holds =
            holder != nullptr ? "Number " + target.Number + " is now held by " + holder->Name + "."
                              : "Nobody holds number " + target.Number + " now.";
        return {Verdict::Refuse, {}, Gone(target, left, now) + " " + holds + " " + kNothingSent};
    }
    // A command without {number}, such as "sv ban {ip} {minutes}", does not depend on who holds
    // the number now, so the admin decides.
    return {Verdict::AskLeft, command, Gone(target, left, now) + " Send the command all the same?"};
}

}  // namespace tallyhawk
