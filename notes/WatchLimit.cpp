/*
 * Sorts watch hits into urgent notices, one summary notice, log lines and a status text. Take
 * first drops expired times, then goes through the hits: a key told recently is only logged, a new
 * one gets a notice while the window has room, and the rest are held. Held hits pile up across
 * calls until Summary may report them. told_, urgent_ and the held fields carry this state from
 * one call to the next.
 */
#include "notes/WatchLimit.h"

#include "history/Fold.h"
#include "model/NoticeFit.h"
#include "os/CodePageText.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kNamesListed = 5;
constexpr std::size_t kNameChars = 24;    // a player's name in a title or a list
constexpr std::size_t kServerChars = 40;  // the server's, so a title of 80 still names it

// The same player matched by a name note and by an address note has two keys, so each can give a
// notice. The player's name is converted to UTF-8 before folding, and the tab keeps entry and
// player apart.
std::string KeyOf(const WatchHit& hit) {
    return std::string(hit.Kind == NoteKind::Name ? "n" : "a") + FoldForSearch(hit.Entry) + '\t' +
           FoldForSearch(CodePageToUtf8(hit.Player));
}

// Code page text for the console box, cut by bytes.
std::string Short(const std::string& text, std::size_t most) {
    // The dots come on top of the limit: a name of 30 bytes cut at 24 gives 27.
    return text.size() <= most ? text : text.substr(0, most) + "...";
}

// names may be a capped list while total is the real count: five names with a total of 12 end in
// "and 7 more".
std::string Listed(const std::vector<std::string>& names, std::size_t total) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    return total > names.size() ? text + " and " + std::to_string(total - names.size()) + " more"
                                : text;
}

std::string LogLine(const std::string& why, const std::vector<std::string>& names,
                    std::size_t total, const std::string& server) {
    std::vector<std::string> shortNames;
    for (const std::string& name : names) {
        shortNames.push_back(Short(name, kNameChars));
    }
    return "Watched, no notice (" + why + "): " + Listed(shortNames, total) + " on " +
           Short(server, kServerChars);
}

}  // namespace

void WatchLimit::Forget(WatchTime now) {
    std::erase_if(told_,
                  [now](const auto& entry) { return now - entry.second >= kWatchRepeatGap; });
    // Times are appended in the order of the calls, so the oldest is in front and the loop can
    // stop at the first one still inside the window.
    while (!urgent_.empty() && now - urgent_.front() >= kWatchRateWindow) {
        urgent_.pop_front();
    }
}

WatchOutcome WatchLimit::Take(const std::vector<WatchHit>& hits, const std::string& server,
                              WatchTime now) {
    Forget(now);
    WatchOutcome outcome;
    std::vector<std::string> repeated;
    std::vector<std::string> beyond;
    std::size_t repeatedCount = 0;
    std::size_t beyondCount = 0;
    std::string last;  // the last player without a notice
    for (const WatchHit& hit : hits) {
        const std::string key = KeyOf(hit);
        const bool told = told_.count(key) != 0;
        // Must be tested before the branches below change urgent_; it is true for exactly the hits
        // that get no notice of their own.
        if (told || urgent_.size() >= kWatchUrgentPerWindow) {
            last = hit.Player;
        }
        if (told) {
            if (repeated.size() < kNamesListed) {
                repeated.push_back(hit.Player);
            }
            ++repeatedCount;
        } else if (urgent_.size() < kWatchUrgentPerWindow) {
            outcome.Shown.push_back(hit.Told);
            urgent_.push_back(now);
            // Set only when a notice is shown. A repeat does not extend the gap, and a held hit is
            // not marked, so it can still get its own notice later. A key that occurs twice in
            // hits counts as told the second time.
            told_[key] = now;
        } else {
            if (beyond.size() < kNamesListed) {
                beyond.push_back(hit.Player);
            }
            // beyond is for this call's log line, heldNames_ for the summary, which may cover
            // several calls.
            if (heldNames_.size() < kNamesListed) {
                heldNames_.push_back(hit.Player);
            }
            heldJoined_ = heldJoined_ || hit.Joined;
            ++beyondCount;
            ++held_;
        }
    }
    // Runs even when hits is empty, so players held earlier are reported once the window has
    // passed. The summary is not added to urgent_ and takes no room from urgent notices.
    if (std::optional<Notice> summary = Summary(server, now)) {
        outcome.Shown.push_back(*summary);
    }
    if (repeatedCount > 0) {
        outcome.Logged.push_back(
            LogLine("told in the last 10 minutes", repeated, repeatedCount, server));
    }
    if (beyondCount > 0) {
        outcome.Logged.push_back(LogLine("5 a minute at most", beyond, beyondCount, server));
    }
    if (repeatedCount + beyondCount > 0) {
        // A running total over calls: with 3 counted before and 2 now, the status says 5.
        unshown_ += repeatedCount + beyondCount;
        outcome.Status = "Watched: " + std::to_string(unshown_) + " without a notice, last " +
                         Short(last, kNameChars);
    }
    return outcome;
}

// "12 more watched players joined Clan Night", not urgent: the urgent ones called already.
std::optional<Notice> WatchLimit::Summary(const std::string& server, WatchTime now) {
    // The first summary goes out at once, later ones at least a window apart. Returning here
    // leaves the held hits in place for a later call.
    if (held_ == 0 || (summaryAt_ && now - *summaryAt_ < kWatchRateWindow)) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::string& name : heldNames_) {
        names.push_back(FitChars(CodePageToUtf8(name), kNameChars));
    }
    Notice notice;
    // One held hit that joined is enough for "joined". Otherwise 1 gives "1 more watched player is
    // on" and 12 gives "12 more watched players are on".
    notice.Title = std::to_string(held_) + " more watched " +
                   (held_ == 1 ? "player " : "players ") +
                   (heldJoined_ ? "joined " : (held_ == 1 ? "is on " : "are on ")) +
                   FitChars(CodePageToUtf8(server), kServerChars);
    notice.Body = Listed(names, held_) + "; see the console box.";
    notice.Urgent = false;
    notice.Alert.Kind = AlertKind::Watched;
    notice.Alert.Server = CodePageToUtf8(server);
    notice.Alert.Text = notice.Title + ": " + Listed(names, held_);
    summaryAt_ = now;
    // Reset only after the title and both texts have been built from these fields.
    held_ = 0;
    heldNames_.clear();
    heldJoined_ = false;
    return notice;
}

}  // namespace tallyhawk
