#include "history/PlayerHistory.h"

#include "history/HistoryState.h"
#include "history/LogLine.h"

namespace tallyhawk {

namespace {

enum class Event { Join, Leave, Seen, Gap, Action, Other, Unknown };

Event EventOf(std::string_view word) {
    if (word == "join") {
        return Event::Join;
    }
    if (word == "leave") {
        return Event::Leave;
    }
    if (word == "seen") {
        return Event::Seen;
    }
    if (word == "gap") {
        return Event::Gap;
    }
    if (word == "action") {
        return Event::Action;
    }
    return word == "flapping" || word == "dropped" ? Event::Other : Event::Unknown;
}

// The open session of this number and name as written, or open.size().
std::size_t FindOpen(const std::vector<OpenSession>& open, std::int32_t number,
                     std::string_view name, const TextTable& names) {
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i].Number == number && names[open[i].Name] == name) {
            return i;
        }
    }
    return open.size();
}

}  // namespace

PlayerHistory::PlayerHistory() : state_(std::make_unique<State>()) {}
PlayerHistory::~PlayerHistory() = default;
PlayerHistory::PlayerHistory(PlayerHistory&&) noexcept = default;
PlayerHistory& PlayerHistory::operator=(PlayerHistory&&) noexcept = default;

void PlayerHistory::Feed(std::string_view bytes) {
    State& s = *state_;
    if (!s.Tail.empty() || s.SkippingLong) {
        bytes = s.Finish(bytes);
    }
    LogColumns columns;
    while (!bytes.empty()) {
        const std::size_t newline = SplitNextLine(bytes, columns);
        if (newline == std::string_view::npos) {
            s.Finish(bytes);  // the start of a line to come
            return;
        }
        s.Line(columns);
        bytes.remove_prefix(newline + 1);
    }
}

// The unfinished line goes on in bytes: what follows its end is left.
std::string_view PlayerHistory::State::Finish(std::string_view bytes) {
    const std::size_t end = bytes.find('\n');
    if (!SkippingLong) {
        Tail.append(bytes.substr(0, end));
        SkippingLong = Tail.size() > kLongestLine;
    }
    if (end == std::string_view::npos) {
        if (SkippingLong) {
            Tail.clear();
        }
        return {};
    }
    LogColumns columns;
    if (SkippingLong) {
        columns.Count = 0;
    } else {
        SplitNextLine(Tail, columns);
    }
    Line(columns);
    Tail.clear();
    SkippingLong = false;
    return bytes.substr(end + 1);
}

std::size_t PlayerHistory::LineCount() const {
    return state_->Lines;
}

std::size_t PlayerHistory::SkippedLines() const {
    return state_->Skipped;
}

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
    ++Lines;
    LogStamp stamp;
    const Event event = c.Count >= kLineColumns ? EventOf(c.Text[kEvent]) : Event::Unknown;
    if (event == Event::Unknown || !Stamp(c.Text[kTime], stamp)) {
        ++Skipped;
        return;
    }
    const LogSeconds time = stamp.Utc;
    const auto offset = static_cast<std::int16_t>(stamp.OffsetMinutes);
    // One server's lines come in long runs: the last one is tried first.
    if (LastTarget == kNoIndex || Targets[LastTarget] != c.Text[kTarget]) {
        const auto [target, added] = Targets.Intern(c.Text[kTarget]);
        if (added) {
            TargetStates.emplace_back();
        }
        LastTarget = target;
    }
    const std::uint32_t target = LastTarget;
    TargetState& t = TargetStates[target];
    const std::string_view detail = c.Count > kDetail ? c.Text[kDetail] : std::string_view();
    if (event == Event::Gap) {
        Gap(t, detail, stamp);
    } else if (event != Event::Other) {
        const std::int32_t number = ParseScore(c.Text[kNumber]);
        // A leave finds its name in the open session without a lookup.
        const std::size_t open = FindOpen(t.Open, number, c.Text[kName], RawNames);
        const std::uint32_t name = open < t.Open.size() ? t.Open[open].Name : Name(c.Text[kName]);
        const std::uint32_t known =
            open < t.Open.size() ? Sessions[t.Open[open].Session].Address : kNoIndex;
        const std::uint32_t address = Address(c.Text[kAddress], known);
        if (address != kNoIndex && address != known) {
            Link(name, address);
        }
        if (event == Event::Action) {
            // He is on: the address the action used is his session's, if none was listed.
            if (open < t.Open.size() && Sessions[t.Open[open].Session].Address == kNoIndex) {
                Sessions[t.Open[open].Session].Address = address;
            }
        } else {
            const StoredSession seen{
                time, time, name,
                // a leave closes a session that has its server
                event == Event::Leave && open < t.Open.size() ? 0 : Server(c.Text[kServer], target),
                address, ParseScore(c.Text[kKills]), ParseScore(c.Text[kDeaths]), offset, offset,
                0};
            if (event == Event::Join) {
                Join(t, open, number, seen);
            } else if (event == Event::Seen) {
                Seen(t, open, number, seen, detail);
            } else {
                Leave(t, open, seen, c.Text[kOnline]);
            }
            t.LastWasSeen = event == Event::Seen && detail != kStillOnDetail;
        }
    }
    t.LastTime = time;
    t.LastOffset = offset;
}

}  // namespace tallyhawk
