/*
 * Keeps a capped list of sent commands and a cursor that runs from 0, the oldest, to sent_.size(),
 * which stands for the unsent draft.
 */
#include "console/CommandHistory.h"

namespace tallyhawk {

void CommandHistory::Sent(const std::string& command) {
    if (!command.empty() && (sent_.empty() || sent_.back() != command)) {
        sent_.push_back(command);
        if (sent_.size() > kKept) {
            sent_.erase(sent_.begin());
        }
    }
    at_ = sent_.size();
    draft_.clear();
}

std::string CommandHistory::Older(const std::string& shown) {
    if (at_ == 0) {
        return shown;
    }
    // Only the first step up saves the draft; on later steps the box holds a recalled command,
    // which must not replace it.
    if (at_ == sent_.size()) {
        draft_ = shown;
    }
    return sent_[--at_];
}

std::string CommandHistory::Newer(const std::string& shown) {
    if (at_ >= sent_.size()) {
        return shown;
    }
    ++at_;
    return at_ == sent_.size() ? draft_ : sent_[at_];
}

std::vector<std::string> CommandHistory::Recent(std::size_t most) const {
    const std::size_t from = sent_.size() > most ? sent_.size() - most : 0;
    return {sent_.begin() + static_cast<std::ptrdiff_t>(from), sent_.end()};
}

}  // namespace tallyhawk
