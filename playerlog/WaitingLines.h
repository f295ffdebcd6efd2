#pragma once
// The lines of the players log waiting for the file, bounded in lines and in bytes. A batch goes
// in whole or not at all; what is in is never pushed out.
#include <cstddef>
#include <string>
#include <vector>

#include "playerlog/LogLimits.h"

namespace tallyhawk {

struct QueueLimits {
    std::size_t Bytes = kMaxWaitingBytes;
    std::size_t Lines = kMaxWaitingLines;
};

class WaitingLines {
  public:
    explicit WaitingLines(QueueLimits limits = {}) : limits_(limits) {}

    // reserved: the batch ends a stretch and may take the places kept for that.
    bool Fits(const std::vector<std::string>& batch, bool reserved) const;
    // Adds the batch when it fits; false, and nothing added, when it does not.
    bool Add(std::vector<std::string>&& batch, bool reserved);
    // The first count lines reached the file.
    void Written(std::size_t count);

    const std::vector<std::string>& Lines() const { return lines_; }
    std::size_t Bytes() const { return bytes_; }

  private:
    QueueLimits limits_;
    std::vector<std::string> lines_;
    std::size_t bytes_ = 0;  // of the lines, without line ends
};

}  // namespace tallyhawk
