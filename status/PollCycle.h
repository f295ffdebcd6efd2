#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "model/Controls.h"
#include "model/PollTiming.h"
#include "model/ServerLink.h"
#include "model/StatusSummary.h"
#include "status/PollEvents.h"

namespace tallyhawk {

inline constexpr std::string_view kConnectionMessage =
    "Check the internet connection, Ip addresse & port, then try again  ***Tov***";

// Timer1: one poll of the server in Edit1/Edit2. What happened goes to the listeners of events.
void PollTick(ServerLink& link, const PollEvents& events, Controls& view);

// The eleven lines of the information box.
std::vector<std::string> ServerInfoLines(const StatusSummary& summary);

}  // namespace tallyhawk
