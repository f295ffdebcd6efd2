#include "history/LogRegions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/UserFile.h"
#include "os/FileSize.h"
#include "os/LastErrno.h"

namespace tallyhawk {

namespace {

// A line alone takes a small read; a stretch of them doubles it up to the first reading's.
constexpr std::size_t kFirstWindow = 1024;
// Lines this close after one are read with it, to be served from the same window.
constexpr std::uint64_t kNear = 16384;
constexpr std::size_t kLastWindow = std::size_t{1} << 20;

// The log's whole lines from any offset, read as needed; a line inside the last read is served
// from it again.
class LogWindow {
  public:
    explicit LogWindow(const std::filesystem::path& file)
        : in_(OpenUserFile(file, FilePolicy::OwnFile, FileAccess::Read, FileOpen::Existing,
                           "for reading")),
          what_("Cannot read " + QuotedPath(in_.path)) {
        std::setvbuf(in_.stream.get(), nullptr, _IONBF, 0);  // the window is the buffer
    }

    // The whole lines from byte from (a line's start) on and before limit, at least one unless
    // the file no longer holds one there; about size bytes of them.
    std::string_view Lines(std::uint64_t from, std::uint64_t limit, std::size_t size) {
        if (from >= at_ && from - at_ < held_) {
            return std::string_view(buffer_).substr(static_cast<std::size_t>(from - at_),
                                                    held_ - static_cast<std::size_t>(from - at_));
        }
        held_ = 0;
        while (true) {
            const std::uint64_t most = limit - from;
            const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, most));
            const std::string_view bytes = Read(from, want);
            const std::size_t last = bytes.rfind('\n');
            if (last != std::string_view::npos) {
                at_ = from;
                held_ = last + 1;
                return bytes.substr(0, held_);
            }
            if (bytes.size() < want || want == most) {
                return {};  // cut short since the first reading, or no line ends in reach
            }
            size *= 2;
        }
    }

    void Close() { tallyhawk::Close(in_.stream, what_); }

  private:
    std::string_view Read(std::uint64_t from, std::size_t size) {
        if (buffer_.size() < size) {
            buffer_.resize(size);
        }
        if (from != position_) {
            std::error_code ec;
            SeekFile(in_.stream.get(), from, ec);
            if (ec) {
                Fail(what_, ec);
            }
        }
        errno = 0;
        const std::size_t got = std::fread(buffer_.data(), 1, size, in_.stream.get());
        position_ = from + got;
        if (std::ferror(in_.stream.get()) != 0) {
            Fail(what_, LastErrno());
        }
        return std::string_view(buffer_.data(), got);
    }

    UserStream in_;
    std::string what_;
    std::string buffer_;
    std::uint64_t position_ = 0;  // the stream's
    std::uint64_t at_ = 0;        // where buffer_ holds held_ bytes of whole lines from
    std::size_t held_ = 0;
};

// Where the lines go on from at: past a gap that starts there; and where the next gap after
// at starts (the end of what is read in one go).
class Gaps {
  public:
    Gaps(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& gaps, std::uint64_t end)
        : gaps_(gaps), end_(end) {}

    std::uint64_t Over(std::uint64_t at) {
        Skip(at);
        return next_ < gaps_.size() && gaps_[next_].first == at ? gaps_[next_].second : at;
    }

    std::uint64_t Limit(std::uint64_t at) {
        Skip(at + 1);
        return next_ < gaps_.size() ? std::min(gaps_[next_].first, end_) : end_;
    }

  private:
    void Skip(std::uint64_t at) {
        while (next_ < gaps_.size() && gaps_[next_].first < at) {
            ++next_;
        }
    }

    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& gaps_;
    std::uint64_t end_;
    std::size_t next_ = 0;
};

}  // namespace

bool FollowLinesAt(const std::filesystem::path& file, const std::vector<std::uint64_t>& starts,
                   const std::vector<std::pair<std::uint64_t, std::uint64_t>>& gaps,
                   std::uint64_t end, PlayerHistory& history) {
    LogWindow window(file);
    Gaps between(gaps, end);
    std::uint64_t done = 0;  // the lines before it are followed or left out
    bool followed = false;   // the line before done was followed
    std::size_t near = 0;    // the first of starts past the window's reach
    for (std::size_t n = 0; n < starts.size(); ++n) {
        const std::uint64_t start = starts[n];
        if (start < done || start >= end) {
            continue;
        }
        if (!followed || start != done) {
            history.ForgetOpenSessions();
        }
        std::uint64_t at = start;
        // The lines after it near enough to share its window, each close to the one before.
        near = std::max(near, n + 1);
        while (near < starts.size() && starts[near] - starts[near - 1] < kNear &&
               starts[near] - start < kLastWindow / 4) {
            ++near;
        }
        const std::uint64_t reach = starts[near - 1];
        for (auto size = static_cast<std::size_t>(reach - start) + kFirstWindow;;
             size = std::min(size * 2, kLastWindow)) {
            const std::string_view lines = window.Lines(at, between.Limit(at), size);
            if (lines.empty()) {
                break;
            }
            const std::size_t fed = history.FeedWhileKeptOpen(lines);
            at = between.Over(at + fed);
            if (fed < lines.size() || !history.KeptSessionOpen() || at >= end) {
                break;
            }
        }
        done = at;
        followed = true;
    }
    window.Close();
    return !history.ReachedOpenCap();
}

}  // namespace tallyhawk
