#pragma once
// Replies and moments made up for the players log, and what its lines say.
#include <chrono>
#include <string>
#include <vector>

#include "playerlog/LogText.h"
#include "playerlog/PlayerLog.h"
#include "support/SplitAt.h"

namespace tallyhawk {

// s seconds into a run.
inline Moment MomentAt(long long s) {
    using namespace std::chrono;
    return {system_clock::time_point(seconds(1'700'000'000 + s)),
            steady_clock::time_point(seconds(s))};
}

inline PlayerSlot NamedSlot(int number, const std::string& name) {
    return {std::to_string(number), name, "0", "1", "50", number % 2 ? "Consp" : "IGI"};
}

// The event word of a line, "?" for a line without eleven columns.
inline std::string EventOf(const std::string& line) {
    const std::vector<std::string> fields = SplitAt(line, '\t');
    // A gap says why in a twelfth column.
    const bool gap = fields.size() == 12 && fields[3] == "gap";
    return fields.size() == 11 || gap ? fields[3] : "?";
}

// A `seen` line written for a player who stays on.
inline bool IsStillOn(const std::string& line) {
    const std::vector<std::string> fields = SplitAt(line, '\t');
    return fields.size() == 12 && fields[3] == "seen" && fields[11] == kStillOnDetail;
}

// Takes every waiting line as if the file had, adding their bytes (with CR LF) to bytes.
inline std::vector<std::string> TakeWaiting(PlayerLog& log, std::size_t* bytes = nullptr) {
    std::vector<std::string> lines = log.Waiting();
    for (const std::string& line : lines) {
        if (bytes != nullptr) {
            *bytes += line.size() + 2;
        }
    }
    log.Written(lines.size());
    return lines;
}

}  // namespace tallyhawk
