/*
 * Ranks the log's players by their latest line and lets the longest unseen go once there are too
 * many of them or of their addresses. Names and addresses are held as 64-bit keys; slots_ leads
 * from a name's key to its index in entries_, where Newer and Older link the entries into one list
 * from newest_ to oldest_. Line moves a player's entry to the newest end, and Keep turns what is
 * left into the second reading's choice, so it belongs after the last Feed.
 */
#include "history/RecentPlayers.h"

#include <algorithm>

#include "history/HistoryState.h"

namespace tallyhawk {

void RecentPlayers::Feed(std::string_view bytes) {
    cut_.Feed(bytes, [this](const LogColumns& columns) { Line(columns); });
}

// Counted as PlayerHistory counts its lines, so that a line's number names the same line there.
void RecentPlayers::Line(const LogColumns& c) {
    ++lines_;
    if (c.Count < kLineColumns) {
        return;
    }
    const LineEvent event = EventOf(c.Text[kEvent]);
    if (!IsPlayerLine(event)) {
        return;
    }
    // A line without a time is skipped by the history too; the polls' lines share theirs.
    if (c.Text[kTime] != lastStamp_) {
        LogStamp stamp;
        if (!ParseLogStamp(c.Text[kTime], stamp) || stamp.Utc < 0 ||
            stamp.Utc > std::int64_t{UINT32_MAX}) {
            return;
        }
        // Remembered only once it parsed and fits in 32 bits, so a run of lines sharing a time
        // parses it once.
        lastStamp_.assign(c.Text[kTime]);
    }
    const std::uint32_t slot = Touch(TextKey(c.Text[kName]));
    const std::string bare = BareListedAddress(c.Text[kAddress]);
    if (!bare.empty()) {
        std::vector<std::uint64_t>& addresses = entries_[slot].Addresses;
        const std::uint64_t key = TextKey(bare);
        // A leave lists its join's address: only the latest few are looked at.
        const auto recent = addresses.end() - std::min<std::ptrdiff_t>(4, std::ssize(addresses));
        if (std::find(recent, addresses.end(), key) == addresses.end()) {
            // An address older than the latest four is stored and counted again: after A B C D E,
            // a returning A makes six, while E adds nothing.
            addresses.push_back(key);
            ++addresses_;
        }
    }
    // The player just touched is the newest and so goes last, yet it goes too when its own
    // addresses alone exceed the bound.
    while (slots_.size() > bounds_.MostPlayers || addresses_ > bounds_.MostAddresses) {
        LetOldestGo();
    }
}

std::uint32_t RecentPlayers::Touch(std::uint64_t key) {
    auto [at, added] = slots_.emplace(key, 0);
    if (added) {
        if (free_.empty()) {
            at->second = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        } else {
            at->second = free_.back();
            free_.pop_back();
        }
        entries_[at->second] = Entry{key, 0, kNoIndex, kNoIndex, {}};
    } else {
        Unlink(at->second);
    }
    const std::uint32_t slot = at->second;
    Entry& entry = entries_[slot];
    entry.LastLine = lines_;
    entry.Older = newest_;
    entry.Newer = kNoIndex;
    if (newest_ != kNoIndex) {
        entries_[newest_].Newer = slot;
    }
    newest_ = slot;
    if (oldest_ == kNoIndex) {
        oldest_ = slot;
    }
    return slot;
}

// At an end of the list there is no neighbour to relink, so newest_ or oldest_ takes the new index
// instead.
void RecentPlayers::Unlink(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    (entry.Newer != kNoIndex ? entries_[entry.Newer].Older : newest_) = entry.Older;
    (entry.Older != kNoIndex ? entries_[entry.Older].Newer : oldest_) = entry.Newer;
    entry.Newer = entry.Older = kNoIndex;
}

void RecentPlayers::LetOldestGo() {
    const std::uint32_t slot = oldest_;
    Unlink(slot);
    Entry& entry = entries_[slot];
    addresses_ -= entry.Addresses.size();
    slots_.erase(entry.Key);
    entry.Addresses = {};
    // The emptied entry stays in entries_ for Touch to reuse, so the indexes of the others still
    // hold.
    free_.push_back(slot);
    letGo_ = true;
}

HistoryKeep RecentPlayers::Keep() const {
    HistoryKeep keep;
    keep.MostPlayers = bounds_.MostPlayers;
    keep.MostBytes = bounds_.MostBytes;
    if (!letGo_) {
        return keep;
    }
    keep.All = false;
    keep.KeepNewAfterLine = lines_;
    for (std::uint32_t slot = newest_; slot != kNoIndex; slot = entries_[slot].Older) {
        keep.Names.Set(entries_[slot].Key, entries_[slot].LastLine);
        for (const std::uint64_t address : entries_[slot].Addresses) {
            keep.Addresses.Insert(address);
        }
    }
    return keep;
}

}  // namespace tallyhawk
