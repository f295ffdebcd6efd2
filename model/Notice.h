#pragma once
// A desktop notification as the program's logic asks for it; the window decides how the
// desktop shows it (the notification service, or the notification area on Windows).
#include <string>

#include "model/AlertFacts.h"

namespace tallyhawk {

struct Notice {
    std::string Title;    // names the server
    std::string Body;     // what happened, and when
    bool Urgent = false;  // asks for attention as well (a watched player)
    AlertFacts Alert{};   // for the alerts beyond the desktop
};

}  // namespace tallyhawk
