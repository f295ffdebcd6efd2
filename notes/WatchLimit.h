#pragma once
// How many watch notices reach the desktop: a server can list thirty players at a watched
// address and rename them at every reply, and each urgent notice stays until dismissed. So each
// watched entry tells of one player at most once in 10 minutes, and at most 5 urgent notices go
// out in any minute; beyond them one summary notice a minute says how many more there were, and
// every hit without a notice goes to the console box and the status line.
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/Notice.h"
#include "notes/Note.h"

namespace tallyhawk {

using WatchTime = std::chrono::steady_clock::time_point;

inline constexpr std::chrono::minutes kWatchRepeatGap{10};
inline constexpr std::chrono::seconds kWatchRateWindow{60};
inline constexpr std::size_t kWatchUrgentPerWindow = 5;

// A watched player on the polled server, as the watch list found him.
struct WatchHit {
    Notice Told;         // the urgent notice of him, UTF-8
    NoteKind Kind;       // the watched entry that matched: a name or an address
    std::string Entry;   // its key
    std::string Player;  // his name, in the code page
    bool Joined = true;  // rather than on at the first reply
};

// What becomes of one reply's hits.
struct WatchOutcome {
    std::vector<Notice> Shown;          // to the desktop: urgent ones, then maybe a summary
    std::vector<std::string> Logged;    // console box lines (code page) for hits not shown
    std::optional<std::string> Status;  // the status line's watch part anew (code page)
};

class WatchLimit {
  public:
    // server: the polled server as the notices name it (code page).
    WatchOutcome Take(const std::vector<WatchHit>& hits, const std::string& server, WatchTime now);

  private:
    void Forget(WatchTime now);
    std::optional<Notice> Summary(const std::string& server, WatchTime now);

    std::map<std::string, WatchTime> told_;  // entry and player, when last told
    std::deque<WatchTime> urgent_;           // urgent notices of the last minute
    std::optional<WatchTime> summaryAt_;
    std::size_t held_ = 0;  // beyond the rate since the last summary
    std::vector<std::string> heldNames_;
    bool heldJoined_ = false;
    std::size_t unshown_ = 0;  // hits without a notice in all, for the status line
};

}  // namespace tallyhawk
