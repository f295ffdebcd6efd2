#pragma once
// What --history would print for a history read in a test.
#include <sstream>
#include <string>

#include "history/HistoryCommand.h"

namespace tallyhawk {

inline std::string Report(const PlayerHistory& history, const std::string& text) {
    std::ostringstream out;
    WriteHistoryReport(history, text, out);
    return out.str();
}

}  // namespace tallyhawk
