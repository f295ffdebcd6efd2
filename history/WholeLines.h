#pragma once
// The log's bytes, in slices of any size, cut into its lines: each whole line once, its columns
// split in place; an unfinished last line waits for the rest, and a line longer than any the
// log writes counts as one malformed line.
#include <cstddef>
#include <string>
#include <string_view>

#include "history/LogLine.h"

namespace tallyhawk {

// An unfinished line longer than any the log writes is dropped up to its end.
inline constexpr std::size_t kLongestLine = 64 * 1024;

class WholeLines {
  public:
    // Calls line(const LogColumns&) for each line the bytes finish; no columns: too long.
    template <class Visit>
    void Feed(std::string_view bytes, Visit&& line) {
        if (!tail_.empty() || skippingLong_) {
            bytes = Finish(bytes, line);
        }
        LogColumns columns;
        while (!bytes.empty()) {
            const std::size_t newline = SplitNextLine(bytes, columns);
            if (newline == std::string_view::npos) {
                Finish(bytes, line);  // the start of a line to come
                return;
            }
            line(columns);
            bytes.remove_prefix(newline + 1);
        }
    }

  private:
    // The unfinished line goes on in bytes: what follows its end is left.
    template <class Visit>
    std::string_view Finish(std::string_view bytes, Visit& line) {
        const std::size_t end = bytes.find('\n');
        if (!skippingLong_) {
            tail_.append(bytes.substr(0, end));
            skippingLong_ = tail_.size() > kLongestLine;
        }
        if (end == std::string_view::npos) {
            if (skippingLong_) {
                tail_.clear();
            }
            return {};
        }
        LogColumns columns;
        if (!skippingLong_) {
            SplitNextLine(tail_, columns);
        }
        line(columns);
        tail_.clear();
        skippingLong_ = false;
        return bytes.substr(end + 1);
    }

    std::string tail_;           // the unfinished last line
    bool skippingLong_ = false;  // inside a line too long to keep
};

}  // namespace tallyhawk
