#pragma once
// The file's chunks, as they are read, cut into blocks of whole lines: a line that goes on into
// the next chunk is carried to it (copied), and a line longer than any the log writes that does
// is left out up to its end.
#include <cstdint>
#include <string>
#include <string_view>

#include "history/WholeLines.h"

namespace tallyhawk {

class BlockCutter {
  public:
    // Calls block(at, bytes) for each block the next chunk finishes, at its offset in the file;
    // a line carried from before is put together in carry, which that block views.
    template <class Block>
    void Cut(std::string_view bytes, std::string& carry, Block&& block) {
        std::uint64_t at = chunkAt_;  // where bytes start in the file
        chunkAt_ += bytes.size();
        if (skipping_) {
            const std::size_t end = bytes.find('\n');
            if (end == std::string_view::npos) {
                return;
            }
            bytes.remove_prefix(end + 1);
            at += end + 1;
            skipping_ = false;
        }
        const std::size_t last = bytes.rfind('\n');
        if (last == std::string_view::npos) {
            if (carried_.empty()) {
                carriedAt_ = at;
            }
            carried_.append(bytes);
            if (carried_.size() > kLongestLine) {
                carried_.clear();
                skipping_ = true;
            }
            return;
        }
        if (!carried_.empty()) {
            const std::size_t first = bytes.find('\n');
            carry.assign(carried_);
            carry.append(bytes.substr(0, first + 1));
            carried_.clear();
            block(carriedAt_, std::string_view(carry));
            bytes.remove_prefix(first + 1);
            at += first + 1;
        }
        const std::size_t end = bytes.rfind('\n');
        if (end != std::string_view::npos) {
            block(at, bytes.substr(0, end + 1));
            bytes.remove_prefix(end + 1);
            at += end + 1;
        }
        carried_.assign(bytes);
        carriedAt_ = at;
    }

  private:
    std::string carried_;  // the start of a line the next chunk goes on with
    std::uint64_t carriedAt_ = 0;
    std::uint64_t chunkAt_ = 0;
    bool skipping_ = false;  // inside a line too long to be one of the log's
};

}  // namespace tallyhawk
