#pragma once
// What acting on players keeps beside the program's other state.
#include <vector>

#include "actions/RecentlyLeft.h"
#include "status/PlayerTable.h"

namespace tallyhawk {

struct ActionsState {
    std::vector<PlayerSlot> Roster;  // the latest status reply's own players
    RecentlyLeft Left;
};

}  // namespace tallyhawk
