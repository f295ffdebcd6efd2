#pragma once
// `tallyhawk --record`: every server of config.cfg polled behind no window, its players logged
// to players.log beside it, the watch list's and the health rules' notices and the console's
// lines written as plain lines to a stream, until the system asks the program to end.
#include <functional>
#include <ostream>

#include "record/RecordOptions.h"

namespace tallyhawk {

// Runs until stopAsked says so (by default: a stop request, os/StopRequests.h), then writes
// every server's last lines; returns the exit status (1: config.cfg or the passwords file
// cannot be used, which out says).
int RunRecorder(const RecordOptions& options, std::ostream& out,
                const std::function<bool()>& stopAsked = {});

}  // namespace tallyhawk
