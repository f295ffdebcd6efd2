/*
 * Turns log bytes into player sessions, one line at a time. Feed cuts its input at newlines,
 * carries an unfinished line over in Tail and passes whole lines to State::Line. That method
 * splits a line into columns, interns its texts and hands the result to Join, Seen, Leave or
 * CloseAll, depending on the event. Lines must arrive in file order, because each is matched
 * against the open sessions that earlier lines left in its target's state.
 */
#include "history/PlayerHistory.h"

#include <cstring>

#include "history/HistoryState.h"
#include "history/LogLine.h"

namespace tallyhawk {

namespace {

// Other is a known word that touches no session, though its line still moves the target's
// LastTime. Unknown makes the whole line count as skipped.
enum class Event { Join, Leave, Seen, Gap, Action, Other, Unknown };

// The match is exact and case-sensitive: "join" gives Join, while "Join" or an empty word gives
// Unknown.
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

// The open session of this number and name, or open.size().
std::size_t FindOpen(const std::vector<OpenSession>& open, std::int32_t number,
                     std::uint32_t name) {
    // Number and name must both match, so a number that now belongs to another name does not find
    // the earlier player's session.
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i].Number == number && open[i].Name == name) {
            return i;
        }
    }
    return open.size();
}

}  // namespace

PlayerHistory::PlayerHistory() : state_(std::make_unique<State>()) {}
PlayerHistory::~PlayerHistory() = default;
// Moving leaves the source with a null state_, which the other methods dereference; after a move
// it may only be assigned to or destroyed.
PlayerHistory::PlayerHistory(PlayerHistory&&) noexcept = default;
PlayerHistory& PlayerHistory::operator=(PlayerHistory&&) noexcept = default;

void PlayerHistory::Feed(std::string_view bytes) {
    State& s = *state_;
    while (!bytes.empty()) {
        // For example, "ab\ncd" gives the line "ab" and leaves "cd" in Tail; a following "e\n"
        // completes it as "cde".
        const auto* newline =
            static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
        const std::size_t length = newline == nullptr ? bytes.size() : newline - bytes.data();
        const std::string_view piece = bytes.substr(0, length);
        bytes.remove_prefix(newline == nullptr ? length : length + 1);
        if (newline == nullptr) {
            // Once an unfinished line outgrows kLongestLine its text is dropped and SkippingLong
            // stays set across calls, so a file without newlines cannot make Tail grow without
            // end.
            if (!s.SkippingLong) {
                s.Tail.append(piece);
                s.SkippingLong = s.Tail.size() > kLongestLine;
            }
            if (s.SkippingLong) {
                s.Tail.clear();
            }
            return;
        }
        // This newline ends the over-long line: it counts once as read and once as skipped, and
        // the next piece starts a fresh line.
        if (s.SkippingLong) {
            s.SkippingLong = false;
            ++s.Lines;
            ++s.Skipped;
        } else if (!s.Tail.empty()) {
            s.Tail.append(piece);
            s.Line(s.Tail);
            s.Tail.clear();
        } else {
            s.Line(piece);
        }
    }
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
    // Strings and vectors are counted by capacity, since reserved room is held whether used or
    // not.
    for (const NameRecord& name : s.Names) {
        bytes += sizeof name + name.Shown.capacity() + name.Folded.capacity() +
                 name.Addresses.capacity() * 4;
    }
    for (const AddressRecord& address : s.AddressNames) {
        bytes += sizeof address + address.Names.capacity() * 4;
    }
    return bytes;
}

void PlayerHistory::State::Line(std::string_view line) {
    ++Lines;
    LogColumns c;
    LogStamp stamp;
    // The event column is read only if the split succeeded; a failed split is treated like an
    // unknown word.
    const Event event = SplitLogLine(line, c) ? EventOf(c.Text[kEvent]) : Event::Unknown;
    if (event == Event::Unknown || !Stamp(c.Text[kTime], stamp)) {
        ++Skipped;
        return;
    }
    // Unsigned 32-bit seconds reach into the year 2106. The offset is in minutes, so +01:00 is
    // stored as 60.
    const auto time = static_cast<std::uint32_t>(stamp.Utc);
    const auto offset = static_cast<std::int16_t>(stamp.OffsetMinutes);
    // One server's lines come in long runs: the last one is tried first.
    if (LastTarget == kNoIndex || Targets[LastTarget] != c.Text[kTarget]) {
        const auto [target, added] = Targets.Intern(c.Text[kTarget]);
        // Intern hands out indexes in order from 0, so adding one state per new target keeps
        // TargetStates[i] belonging to Targets[i].
        if (added) {
            TargetStates.emplace_back();
        }
        LastTarget = target;
    }
    const std::uint32_t target = LastTarget;
    TargetState& t = TargetStates[target];
    if (event == Event::Gap) {
        // LastTime still holds the time of the target's previous line here; it is moved only at
        // the end of this method.
        CloseAll(t, time, offset);
        t.LastWasSeen = false;
    } else if (event != Event::Other) {
        const std::uint32_t name = Name(c.Text[kName]);
        const std::uint32_t address = Address(c.Text[kAddress]);
        // An address column that yields no index creates no link between name and address.
        if (address != kNoIndex) {
            Link(name, address);
        }
        const std::int32_t number = ParseScore(c.Text[kNumber]);
        const std::size_t open = FindOpen(t.Open, number, name);
        if (event == Event::Action) {
            // He is on: the address the action used is his session's, if none was listed.
            if (open < t.Open.size() && Sessions[t.Open[open].Session].Address == kNoIndex) {
                Sessions[t.Open[open].Session].Address = address;
            }
        } else {
            // Start and end are both this line's time and offset, so a session made from it begins
            // with zero length.
            const StoredSession seen{time,
                                     time,
                                     name,
                                     Server(c.Text[kServer], target),
                                     address,
                                     ParseScore(c.Text[kKills]),
                                     ParseScore(c.Text[kDeaths]),
                                     offset,
                                     offset,
                                     0};
            if (event == Event::Join) {
                Join(t, open, number, seen);
            } else if (event == Event::Seen) {
                Seen(t, open, number, seen);
            } else {
                Leave(t, open, seen, c.Text[kOnline]);
            }
            // Actions leave this flag alone, so one between two seen lines does not break their
            // run.
            t.LastWasSeen = event == Event::Seen;
        }
    }
    t.LastTime = time;
    t.LastOffset = offset;
}

}  // namespace tallyhawk
