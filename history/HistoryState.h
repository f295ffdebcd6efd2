#pragma once
// What PlayerHistory keeps: each text once, sessions as small records of indexes and times.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "history/HashTables.h"
#include "history/HistoryKeep.h"
#include "history/LogLine.h"
#include "history/PlayerHistory.h"
#include "history/WholeLines.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

// Sessions one server keeps open at most: a reply names 109 numbers, a broken one a few more.
inline constexpr std::size_t kMostOpenPerServer = 512;
inline constexpr std::size_t kStampLength = 25;  // 2026-12-15T17:23:10+01:00

enum class LineEvent { Join, Leave, Seen, Gap, Action, Other, Unknown };

// A line about one player: who he is and which address he used.
constexpr bool IsPlayerLine(LineEvent e) {
    return e == LineEvent::Join || e == LineEvent::Leave || e == LineEvent::Seen ||
           e == LineEvent::Action;
}

// The event column's word; Unknown for a line that is not one of the log's.
LineEvent EventOf(std::string_view word);

// The bare address of an address column ("#03 192.0.2.14:26001"), as the history keeps it;
// empty for none.
std::string BareListedAddress(std::string_view field);

enum SessionFlag : std::uint8_t {
    kStartAtLeast = 1,
    kEndAtLeast = 2,
    kStillOn = 4,
};

// Seconds since 1970 in UTC, before it negative: any year the log's four digits can write.
using LogSeconds = std::int64_t;

struct StoredSession {
    LogSeconds Start = 0;
    LogSeconds End = 0;
    std::uint32_t Name = 0;
    std::uint32_t Server = 0;
    std::uint32_t Address = kNoIndex;
    std::int32_t Kills = kUnknownScore;
    std::int32_t Deaths = kUnknownScore;
    std::int16_t StartOffset = 0;
    std::int16_t EndOffset = 0;
    std::uint8_t Flags = 0;
};

// The name of a session or open session whose player is not kept: none is stored for it.
inline constexpr std::uint32_t kTransientName = kNoIndex - 1;

struct NameRecord {
    std::string Shown;   // unescaped
    std::string Folded;  // as a search compares it
    std::vector<std::uint32_t> Addresses;
    std::uint64_t LastLine = 0;  // the number of its latest line in the log, as far as known
    bool Kept = true;            // false: kept only as another name on a kept address
};

struct AddressRecord {
    std::vector<std::uint32_t> Names;
};

struct ServerRecord {
    std::uint32_t Name = 0;    // in ServerNames
    std::uint32_t Target = 0;  // in Targets
};

struct OpenSession {
    std::int32_t Number = 0;
    std::uint32_t Name = 0;  // kTransientName: known by Key alone
    std::uint32_t Session = 0;
    std::uint64_t Key = 0;  // TextKey of the name as written
    bool Kept = false;      // a kept player's, when opened
};

// A polled address's stretch of lines: who is on, and its latest line.
struct TargetState {
    std::vector<OpenSession> Open;
    LogSeconds LastTime = 0;
    std::int16_t LastOffset = 0;
    bool LastWasSeen = false;  // the latest player line was a `seen`, at LastTime
};

struct PlayerHistory::State {
    TextTable RawNames;  // as written, escaped; same index as Names
    std::deque<NameRecord> Names;
    std::unordered_map<std::string_view, std::uint32_t> ByShownName;
    TextTable Addresses;
    std::vector<AddressRecord> AddressNames;
    KeySet NameAddressPairs;
    TextTable ServerNames;
    TextTable Targets;
    std::vector<TargetState> TargetStates;
    std::vector<ServerRecord> Servers;
    std::unordered_map<std::uint64_t, std::uint32_t> ServerIndex;
    std::deque<StoredSession> Sessions;  // in order of their first line; no copies as it grows

    WholeLines Cut;
    HistoryKeep Keep;
    std::size_t KeptNames = 0;
    bool LetGo = false;            // some player is not kept
    bool MayHoldDead = false;      // sessions of players not kept may wait to be dropped
    std::size_t LiveSessions = 0;  // after the last compaction
    std::size_t NextBoundCheck = 0;
    std::size_t Lines = 0;
    std::size_t Skipped = 0;
    std::size_t KeptOpen = 0;  // open sessions of kept players, on all servers
    bool CapReached = false;   // some server's open sessions reached kMostOpenPerServer
    char LastStampText[kStampLength] = {};  // the time of the latest line, parsed once
    LogStamp LastStamp;
    std::int64_t LastDay = 0;  // its local midnight, in UTC
    std::uint32_t LastServer = kNoIndex;
    std::uint32_t LastTarget = kNoIndex;

    void Line(const LogColumns& columns);  // no columns: a malformed line
    void Player(TargetState& target, std::uint32_t targetIndex, LineEvent event,
                const LogColumns& columns, LogSeconds time, std::int16_t offset);
    // The index of a name not open: kTransientName when it is not to be kept.
    std::uint32_t NameOf(std::string_view raw, std::uint64_t key);
    // A line of a player not kept that lists a kept player's address links its name to it.
    void OtherName(std::string_view raw, std::string_view field);
    void Bound();    // lets the players seen longest ago go when over the bounds
    void Compact();  // drops what no kept player needs
    std::size_t EstimatedBytes() const;
    bool Stamp(std::string_view text, LogStamp& stamp);
    std::uint32_t Name(std::string_view raw);
    // The index of the bare address in a line's address field; kNoIndex when none. known: the
    // session's, tried first.
    std::uint32_t Address(std::string_view field, std::uint32_t known);
    std::uint32_t Server(std::string_view name, std::uint32_t target);
    void Link(std::uint32_t name, std::uint32_t address);
    void Join(TargetState& target, std::size_t open, std::int32_t number, const StoredSession& s);
    // detail: the line's last column; "still on" for one who stays on.
    void Seen(TargetState& target, std::size_t open, std::int32_t number, const StoredSession& s,
              std::string_view detail);
    void Leave(TargetState& target, std::size_t open, const StoredSession& s,
               std::string_view online);
    void Open(TargetState& target, std::int32_t number, StoredSession s);
    void OpenSinceAtLeast(TargetState& target, std::int32_t number, StoredSession s);
    // A gap line stamped at stamp, with its detail.
    void Gap(TargetState& target, std::string_view detail, LogStamp stamp);
    void Close(TargetState& target, std::size_t open, LogSeconds time, std::int16_t offset,
               bool atLeast);
    void CloseAll(TargetState& target, LogSeconds time, std::int16_t offset);

    Session Shown(const StoredSession& stored) const;
};

}  // namespace tallyhawk
