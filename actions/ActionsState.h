#pragma once
// What acting on players keeps beside the program's other state.
#include <string>
#include <vector>

#include "actions/RecentlyLeft.h"
#include "model/PlayerTable.h"

namespace tallyhawk {

struct ActionsState {
    std::string ServerName;          // of the latest status reply
    std::vector<PlayerSlot> Roster;  // the latest status reply's own players
    RecentlyLeft Left;
};

}  // namespace tallyhawk
