/*
 * Keeps the queue of log lines with a running byte count. Add admits a batch only when Fits
 * agrees, and Written takes stored lines off the front; both adjust bytes_, which Fits relies on.
 */
#include "playerlog/WaitingLines.h"

#include <algorithm>
#include <iterator>

namespace tallyhawk {

bool WaitingLines::Fits(const std::vector<std::string>& batch, bool reserved) const {
    std::size_t bytes = 0;
    for (const std::string& line : batch) {
        bytes += line.size();
    }
    // Added to the sum rather than subtracted from the limit, since an unsigned limit smaller than
    // the reserve would wrap around.
    const std::size_t keptBytes = reserved ? 0 : kReservedBytes;
    const std::size_t keptLines = reserved ? 0 : kReservedLines;
    return bytes_ + bytes + keptBytes <= limits_.Bytes &&
           lines_.size() + batch.size() + keptLines <= limits_.Lines;
}

bool WaitingLines::Add(std::vector<std::string>&& batch, bool reserved) {
    if (!Fits(batch, reserved)) {
        return false;
    }
    for (std::string& line : batch) {
        bytes_ += line.size();
        lines_.push_back(std::move(line));
    }
    return true;
}

void WaitingLines::Written(std::size_t count) {
    // A count beyond the queue's length empties it.
    const auto end = lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size()));
    for (auto it = lines_.begin(); it != end; ++it) {
        bytes_ -= it->size();
    }
    lines_.erase(lines_.begin(), end);
}

}  // namespace tallyhawk
