// How the lines of players.log open and close sessions, and where their texts are kept.
#include <algorithm>
#include <cstring>

#include "history/Fold.h"
#include "history/HistoryState.h"
#include "history/LogLine.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

// Lines of one poll share their time, and a day's lines their date: what is the same as on
// the line before is not parsed again.
bool PlayerHistory::State::Stamp(std::string_view text, LogStamp& stamp) {
    constexpr std::size_t kDate = 11;   // 2026-12-15T
    constexpr std::size_t kClock = 19;  // 17:23:10 ends here; the offset follows
    if (text.size() == kStampLength && std::memcmp(text.data(), LastStampText, kDate) == 0 &&
        std::memcmp(text.data() + kClock, LastStampText + kClock, kStampLength - kClock) == 0) {
        const int clock = ParseLogClock(text.substr(kDate, kClock - kDate));
        if (clock < 0) {
            return false;
        }
        stamp = {LastDay + clock, LastStamp.OffsetMinutes};
        return true;
    }
    if (!ParseLogStamp(text, stamp)) {
        return false;
    }
    std::memcpy(LastStampText, text.data(), kStampLength);
    LastStamp = stamp;
    LastDay = stamp.Utc - ((stamp.Utc + stamp.OffsetMinutes * 60) % 86400 + 86400) % 86400;
    return true;
}

std::uint32_t PlayerHistory::State::Name(std::string_view raw) {
    const auto [index, added] = RawNames.Intern(raw);
    if (added) {
        std::string shown = UnescapeLogText(raw);
        std::string folded = FoldForSearch(shown);
        Names.push_back({std::move(shown), std::move(folded), {}});
        ByShownName.emplace(Names.back().Shown, index);
    }
    return index;
}

// The address of a listing line: "#03 192.0.2.14:26001", or an action's bare one.
std::uint32_t PlayerHistory::State::Address(std::string_view field, std::uint32_t known) {
    if (field.empty()) {
        return kNoIndex;
    }
    std::string_view listed = field;
    if (listed[0] == '#') {
        listed.remove_prefix(std::min(listed.find(' ') + 1, listed.size()));
    }
    listed = listed.substr(0, listed.find(':'));
    if (known != kNoIndex && Addresses[known] == listed) {
        return known;  // a leave lists the address its join did
    }
    std::string other;
    if (!IsBareIpv4(listed)) {
        other = ListingIpv4(field);  // short: no allocation
        listed = other;
    }
    const std::string_view ip = listed;
    if (ip.empty()) {
        return kNoIndex;
    }
    if (known != kNoIndex && Addresses[known] == ip) {
        return known;
    }
    const auto [index, added] = Addresses.Intern(ip);
    if (added) {
        AddressNames.emplace_back();
    }
    return index;
}

std::uint32_t PlayerHistory::State::Server(std::string_view name, std::uint32_t target) {
    if (LastServer != kNoIndex && Servers[LastServer].Target == target &&
        ServerNames[Servers[LastServer].Name] == name) {
        return LastServer;
    }
    const std::uint32_t nameIndex = ServerNames.Intern(name).first;
    const std::uint64_t key = std::uint64_t{nameIndex} << 32 | target;
    const auto [at, added] = ServerIndex.emplace(key, static_cast<std::uint32_t>(Servers.size()));
    if (added) {
        Servers.push_back({nameIndex, target});
    }
    LastServer = at->second;
    return LastServer;
}

void PlayerHistory::State::Link(std::uint32_t name, std::uint32_t address) {
    if (NameAddressPairs.Insert(std::uint64_t{name} << 32 | address)) {
        Names[name].Addresses.push_back(address);
        AddressNames[address].Names.push_back(name);
    }
}

void PlayerHistory::State::Join(TargetState& t, std::size_t open, std::int32_t number,
                                const StoredSession& s) {
    // Joined again without a leave between: its leave was left out of the file.
    if (open < t.Open.size()) {
        Close(t, open, t.LastTime, t.LastOffset, true);
    }
    Open(t, number, s);
}

namespace {

// An open session takes a later line's scores, and its address when one was listed.
void TakeScores(StoredSession& session, const StoredSession& line) {
    session.Kills = line.Kills;
    session.Deaths = line.Deaths;
    if (line.Address != kNoIndex) {
        session.Address = line.Address;
    }
}

}  // namespace

// A session whose start the log does not show: "since at least".
void PlayerHistory::State::OpenSinceAtLeast(TargetState& t, std::int32_t number, StoredSession s) {
    s.Flags = kStartAtLeast;
    Open(t, number, s);
}

void PlayerHistory::State::Seen(TargetState& t, std::size_t open, std::int32_t number,
                                const StoredSession& s, std::string_view detail) {
    // One who stays on, or whose address was first listed: his session goes on, or, when its
    // start was left out, begins here.
    if (SeenGoesOn(detail)) {
        if (open < t.Open.size()) {
            TakeScores(Sessions[t.Open[open].Session], s);
        } else {
            OpenSinceAtLeast(t, number, s);
        }
        return;
    }
    // A new stretch of polling starts with `seen` lines; one that starts without a `gap`
    // before it (the program was killed) ends the last stretch where its lines end.
    if (!t.LastWasSeen || t.LastTime != s.Start) {
        CloseAll(t, t.LastTime, t.LastOffset);
        open = t.Open.size();
    }
    if (open < t.Open.size()) {
        return;  // listed twice in one reply
    }
    OpenSinceAtLeast(t, number, s);
}

void PlayerHistory::State::Leave(TargetState& t, std::size_t open, const StoredSession& s,
                                 std::string_view online) {
    if (open < t.Open.size()) {
        TakeScores(Sessions[t.Open[open].Session], s);
        Close(t, open, s.Start, s.StartOffset, false);
        return;
    }
    // Its join was left out of the file: its time online, when written, tells the start.
    StoredSession whole = s;
    std::int64_t seconds = 0;
    if (ParseLogDuration(online, seconds)) {
        whole.Start = s.Start - seconds;
    } else {
        whole.Flags = kStartAtLeast;
    }
    Sessions.push_back(whole);
}

void PlayerHistory::State::Open(TargetState& t, std::int32_t number, StoredSession s) {
    if (t.Open.size() >= kMostOpenPerServer) {
        CapReached = true;
        Close(t, 0, t.LastTime, t.LastOffset, true);
    }
    s.Flags |= kStillOn;
    const auto index = static_cast<std::uint32_t>(Sessions.size());
    Sessions.push_back(s);
    const bool kept = s.Name != kTransientName && Names[s.Name].Kept;
    t.Open.push_back({number, s.Name, index, 0, kept});
    KeptOpen += kept ? 1 : 0;
}

// A gap ends its server's open sessions "until at least": where the program last saw them when
// it says so (not watching since T, no reply since T), else at the gap's own time.
void PlayerHistory::State::Gap(TargetState& t, std::string_view detail, LogStamp stamp) {
    constexpr std::string_view kSince = "since ";
    LogStamp until = stamp;
    if (detail.size() >= kSince.size() + kStampLength) {
        const std::size_t at = detail.size() - kStampLength;
        LogStamp since;
        if (detail.substr(at - kSince.size(), kSince.size()) == kSince &&
            ParseLogStamp(detail.substr(at), since)) {
            until = since;
        }
    }
    CloseAll(t, until.Utc, static_cast<std::int16_t>(until.OffsetMinutes));
    t.LastWasSeen = false;
}

void PlayerHistory::State::Close(TargetState& t, std::size_t open, LogSeconds time,
                                 std::int16_t offset, bool atLeast) {
    StoredSession& s = Sessions[t.Open[open].Session];
    s.End = std::max(time, s.Start);
    s.EndOffset = offset;
    s.Flags = static_cast<std::uint8_t>((s.Flags & ~kStillOn) | (atLeast ? kEndAtLeast : 0));
    KeptOpen -= t.Open[open].Kept ? 1 : 0;
    t.Open.erase(t.Open.begin() + static_cast<std::ptrdiff_t>(open));
}

void PlayerHistory::State::CloseAll(TargetState& t, LogSeconds time, std::int16_t offset) {
    while (!t.Open.empty()) {
        Close(t, t.Open.size() - 1, time, offset, true);
    }
}

}  // namespace tallyhawk
