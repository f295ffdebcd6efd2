#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/ProgramState.h"
#include "common/View.h"
#include "status/StatusSummary.h"

namespace tallyhawk {

inline constexpr int kPollPeriodMs = 3000;
inline constexpr std::size_t kMinStatusReplyBytes = 11;  // 10 bytes or fewer count as none
inline constexpr int kMaxFailedReceives = 5;             // the next one pauses polling
inline constexpr std::string_view kConnectionMessage =
    "Check the internet connection, Ip addresse & port, then try again  ***Tov***";

// Timer1: one poll of the server in Edit1/Edit2.
void PollTick(ProgramState& state, View& view);

// combo: another server (or none) was picked or typed.
void ChangeServer(ProgramState& state, View& view);

// The eleven lines of the information box.
std::vector<std::string> ServerInfoLines(const StatusSummary& summary);

}  // namespace tallyhawk
