#pragma once
// The last look before an action is sent: the latest status reply decides whether the player
// the admin picked is still the one the command would hit.
#include <string>
#include <vector>

#include "actions/ActionTemplate.h"
#include "actions/RecentlyLeft.h"
#include "model/PlayerTable.h"

namespace tallyhawk {

enum class Verdict {
    Send,     // Command goes out as it is
    Refuse,   // Text says why nothing is sent
    AskLeft,  // the player left; Text asks whether to send Command all the same
};

struct ActionCheck {
    Verdict Is = Verdict::Refuse;
    std::string Command;
    std::string Text;
};

// target was taken when the menu opened; roster holds a status reply's own players. A command
// that names the player by number is sent only while that number holds the same name; one that
// names him otherwise may still reach a player who left, once the admin says so. A datagram
// MakeActionDatagram refuses is never sent.
ActionCheck CheckAction(const std::string& text, const ActionTarget& target,
                        const ActionInputs& inputs, const std::vector<PlayerSlot>& roster,
                        const RecentlyLeft& left, SteadyTime now, bool refuseRiskyNames);

// Ends every refusal of an action.
inline constexpr const char* kNothingSent = "Nothing was sent.";

}  // namespace tallyhawk
