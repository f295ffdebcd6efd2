#pragma once
#include <string>
#include <vector>

#include "health/HealthState.h"
#include "model/Controls.h"
#include "model/ServerLink.h"

namespace tallyhawk {

// Stores the address lines of a "sv finger" listing: the lines at odd indexes, never the last
// one, each under the player number in its 2nd and 3rd characters. Returns whether any non-empty
// line was examined. Numbers outside 0 to 99 store nothing.
bool StoreAddressLines(const std::vector<std::string>& listing, PlayerAddresses& addresses);

// Step j of a poll while logged in: asks for the listing and fills the IP column of both tables.
void RefreshAddresses(ServerLink& link, HealthState& health, Controls& view);

}  // namespace tallyhawk
