/*
 * Turns the log's lines into the sessions of its players. Bytes come in through Feed or
 * FeedWhileKeptOpen, are split into columns and go one line at a time to State::Line, which drops
 * what it cannot read, finds the state of the line's target and passes the line to Gap or Player.
 * Player ties the line to a name, an address and an open session, then lets Join, Seen or Leave
 * act on it. Open sessions carry over from line to line, so lines must come in the log's order,
 * with ForgetOpenSessions called where some are left out.
 */
#include "history/PlayerHistory.h"

#include <algorithm>

#include "history/HistoryState.h"
#include "history/LogLine.h"

namespace tallyhawk {

namespace {

// Lines between two looks at the bounds: a look costs a few additions.
constexpr std::size_t kBoundEvery = 4096;

// The open session of this number and name as written, or open.size(). A player not kept is
// known by the 64-bit key of his name alone, which two names open on one server at once do not
// share but by a chance of one in 2^50.
std::size_t FindOpen(const std::vector<OpenSession>& open, std::int32_t number,
                     std::string_view name, std::uint64_t key, const TextTable& names) {
    // Number and key are compared first, as they are cheap. kTransientName is no index into names,
    // so it has to be tested before the lookup.
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i].Number == number && open[i].Key == key &&
            (open[i].Name == kTransientName || names[open[i].Name] == name)) {
            return i;
        }
    }
    return open.size();
}

}  // namespace

LineEvent EventOf(std::string_view word) {
    if (word == "join") {
        return LineEvent::Join;
    }
    if (word == "leave") {
        return LineEvent::Leave;
    }
    if (word == "seen") {
        return LineEvent::Seen;
    }
    if (word == "gap") {
        return LineEvent::Gap;
    }
    if (word == "action") {
        return LineEvent::Action;
    }
    // Other is a known event that changes no session but still moves the target's last time on; an
    // Unknown one gets its line counted as skipped.
    return word == "flapping" || word == "dropped" ? LineEvent::Other : LineEvent::Unknown;
}

PlayerHistory::PlayerHistory() : state_(std::make_unique<State>()) {}
PlayerHistory::PlayerHistory(HistoryKeep keep) : PlayerHistory() {
    state_->Keep = std::move(keep);
    state_->MayHoldDead = !state_->Keep.All;
}
// Defaulted here, where State is a complete type, as destroying it requires. An object moved from
// has no state left and must not be used until it is assigned to again.
PlayerHistory::~PlayerHistory() = default;
PlayerHistory::PlayerHistory(PlayerHistory&&) noexcept = default;
PlayerHistory& PlayerHistory::operator=(PlayerHistory&&) noexcept = default;

void PlayerHistory::Feed(std::string_view bytes) {
    State& s = *state_;
    s.Cut.Feed(bytes, [&s](const LogColumns& columns) { s.Line(columns); });
}

// Takes the first line whether or not a kept session is open, since that line may be the one that
// opens it, then goes on until none is. The result is the bytes used up, LFs included, by which
// the caller moves its offset; less than the whole means it stopped early.
std::size_t PlayerHistory::FeedWhileKeptOpen(std::string_view lines) {
    State& s = *state_;
    std::size_t fed = 0;
    LogColumns columns;
    do {
        const std::size_t newline = SplitNextLine(lines.substr(fed), columns);
        if (newline == std::string_view::npos) {
            break;  // whole lines only
        }
        s.Line(columns);
        fed += newline + 1;
    } while (s.KeptOpen > 0 && fed < lines.size());
    return fed;
}

bool PlayerHistory::KeptSessionOpen() const {
    return state_->KeptOpen > 0;
}

// KeptOpen counts among the open sessions, so both are cleared together. What is already in
// Sessions stays there.
void PlayerHistory::ForgetOpenSessions() {
    for (TargetState& t : state_->TargetStates) {
        t.Open.clear();
    }
    state_->KeptOpen = 0;
}

bool PlayerHistory::ReachedOpenCap() const {
    return state_->CapReached;
}

std::size_t PlayerHistory::LineCount() const {
    return state_->Lines;
}

std::size_t PlayerHistory::SkippedLines() const {
    return state_->Skipped;
}

std::size_t PlayerHistory::KeptPlayers() const {
    return state_->KeptNames;
}

bool PlayerHistory::LetSomeGo() const {
    return state_->LetGo;
}

// An estimate: strings and lists count by capacity, and each entry of ByShownName by a flat 40
// bytes.
std::size_t PlayerHistory::MemoryBytes() const {
    const State& s = *state_;
    std::size_t bytes = s.Sessions.size() * sizeof(StoredSession) + s.RawNames.Bytes() +
                        s.Addresses.Bytes() + s.ServerNames.Bytes() + s.Targets.Bytes() +
                        s.NameAddressPairs.Bytes() + s.ByShownName.size() * 40;
    for (const NameRecord& name : s.Names) {
        bytes += sizeof name + name.Shown.capacity() + name.Folded.capacity() +
                 name.Addresses.capacity() * 4;
    }
    for (const AddressRecord& address : s.AddressNames) {
        bytes += sizeof address + address.Names.capacity() * 4;
    }
    return bytes;
}

void PlayerHistory::State::Line(const LogColumns& c) {
    // Counted before any test, so skipped lines are in the number too, and LastLine in Player is a
    // line's place among all those fed.
    ++Lines;
    LogStamp stamp;
    const LineEvent event = c.Count >= kLineColumns ? EventOf(c.Text[kEvent]) : LineEvent::Unknown;
    if (event == LineEvent::Unknown || !Stamp(c.Text[kTime], stamp)) {
        ++Skipped;
        return;
    }
    const LogSeconds time = stamp.Utc;
    const auto offset = static_cast<std::int16_t>(stamp.OffsetMinutes);
    // One server's lines come in long runs: the last one is tried first.
    if (LastTarget == kNoIndex || Targets[LastTarget] != c.Text[kTarget]) {
        const auto [target, added] = Targets.Intern(c.Text[kTarget]);
        // The same index serves Targets and TargetStates, so the two must grow together.
        if (added) {
            TargetStates.emplace_back();
        }
        LastTarget = target;
    }
    const std::uint32_t target = LastTarget;
    TargetState& t = TargetStates[target];
    if (event == LineEvent::Gap) {
        Gap(t, c.Count > kDetail ? c.Text[kDetail] : std::string_view(), stamp);
    } else if (event != LineEvent::Other) {
        Player(t, target, event, c, time, offset);
    }
    // Set after the line is dealt with, so Gap and Player are still handed the time of the line
    // before.
    t.LastTime = time;
    t.LastOffset = offset;
    if (KeptNames > Keep.MostPlayers || Lines >= NextBoundCheck) {
        NextBoundCheck = Lines + kBoundEvery;
        Bound();
    }
}

void PlayerHistory::State::Player(TargetState& t, std::uint32_t target, LineEvent event,
                                  const LogColumns& c, LogSeconds time, std::int16_t offset) {
    // Anything but a whole number becomes kUnknownScore, and such lines then match an open session
    // by name alone.
    const std::int32_t number = ParseScore(c.Text[kNumber]);
    const std::string_view detail = c.Count > kDetail ? c.Text[kDetail] : std::string_view();
    const std::string_view raw = c.Text[kName];
    const std::uint64_t key = TextKey(raw);
    // A leave finds its name in the open session without a lookup.
    const std::size_t open = FindOpen(t.Open, number, raw, key, RawNames);
    const bool isOpen = open < t.Open.size();
    const std::uint32_t name = isOpen ? t.Open[open].Name : NameOf(raw, key);
    // The order matters: a transient name has no record in Names to ask.
    const bool kept = name != kTransientName && Names[name].Kept;
    std::uint32_t address = kNoIndex;
    if (kept) {
        NameRecord& record = Names[name];
        record.LastLine = std::max<std::uint64_t>(record.LastLine, Lines);
        // The open session's address is passed on as a first guess, and a link is made only when
        // the line's address differs from it.
        const std::uint32_t known = isOpen ? Sessions[t.Open[open].Session].Address : kNoIndex;
        address = Address(c.Text[kAddress], known);
        if (address != kNoIndex && address != known) {
            Link(name, address);
        }
    } else if (!c.Text[kAddress].empty()) {
        OtherName(raw, c.Text[kAddress]);
    }
    // An action opens and closes nothing, and by returning here it leaves LastWasSeen as the line
    // before set it.
    if (event == LineEvent::Action) {
        // He is on: the address the action used is his session's, if none was listed.
        if (isOpen && kept && Sessions[t.Open[open].Session].Address == kNoIndex) {
            Sessions[t.Open[open].Session].Address = address;
        }
        return;
    }
    // A session as this line alone would tell it, with both times and both offsets its own; the
    // handlers take from it what they need.
    const StoredSession seen{
        time, time, name,
        // a leave closes a session that has its server
        event == LineEvent::Leave && isOpen ? 0 : Server(c.Text[kServer], target), address,
        ParseScore(c.Text[kKills]), ParseScore(c.Text[kDeaths]), offset, offset, 0};
    const std::size_t before = Sessions.size();
    if (event == LineEvent::Join) {
        Join(t, open, number, seen);
    } else if (event == LineEvent::Seen) {
        Seen(t, open, number, seen, detail);
    } else {
        Leave(t, open, seen, c.Text[kOnline]);
    }
    // The handlers are not given the key, so a session they open gets it here; without it FindOpen
    // would not match the player's next line. If Sessions grew from 7 to 8, the last open one must
    // be number 7 to be the new one.
    if (Sessions.size() > before && !t.Open.empty() &&
        t.Open.back().Session + 1 == Sessions.size()) {
        t.Open.back().Key = key;  // just opened
    }
    t.LastWasSeen = event == LineEvent::Seen && !SeenGoesOn(detail);
}

}  // namespace tallyhawk
