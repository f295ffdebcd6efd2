#pragma once
// Who was on which server and when, rebuilt from players.log: sessions per player name, the
// addresses each name used and the names seen on each address. Fed with the file's bytes in
// any slices (a window can follow the growing file); only whole lines count.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "history/HistoryKeep.h"

namespace tallyhawk {

// A moment of the log: seconds since 1970 in UTC, and the offset from UTC (minutes, east
// positive) the line was written with, to show it as it was written.
struct LogStamp {
    std::int64_t Utc = 0;
    int OffsetMinutes = 0;
    friend bool operator==(const LogStamp&, const LogStamp&) = default;
};

// As the log writes it: 2026-12-15T17:23:10+01:00.
std::string FormatLogStamp(LogStamp stamp);

inline constexpr int kUnknownScore = INT32_MIN;  // kills or deaths not written or not a number

struct Session {
    std::string Name;     // unescaped; a name the log cut ends in "…"
    std::string Server;   // the server's name on the line that opened it
    std::string Target;   // host:port polled
    std::string Address;  // bare IPv4 address, empty when never listed
    LogStamp Start;
    LogStamp End;               // while still on: the last line of its server
    bool StartAtLeast = false;  // opened by `seen`: on since at least Start
    // Ended by a `gap`, where the log lost track, or still on: until at least End.
    bool EndAtLeast = false;
    bool StillOn = false;       // no leave and no gap yet at the end of the log
    int Kills = kUnknownScore;  // at its end (its leave line, else the last line of it)
    int Deaths = kUnknownScore;
    std::int64_t Seconds() const { return End.Utc - Start.Utc; }
};

struct HistoryServer {
    std::string Name;
    std::string Target;
    friend bool operator==(const HistoryServer&, const HistoryServer&) = default;
};

struct PlayerSummary {
    std::string Name;
    LogStamp First;  // start of the earliest session
    LogStamp Last;   // end of the latest one
    std::size_t Sessions = 0;
    std::int64_t OnlineSeconds = 0;
    bool OnlineAtLeast = false;  // some session's start or end is only a bound
    bool StillOn = false;
    std::vector<HistoryServer> Servers;  // in order of first use
    std::vector<std::string> Addresses;  // bare IPv4 addresses, in order of first use
};

class PlayerHistory {
  public:
    PlayerHistory();
    // Keeps only the players keep names, within its bounds (history/HistoryKeep.h).
    explicit PlayerHistory(HistoryKeep keep);
    ~PlayerHistory();
    PlayerHistory(PlayerHistory&&) noexcept;
    PlayerHistory& operator=(PlayerHistory&&) noexcept;

    // The next bytes of the file. Whole lines are read at once; an unfinished last line waits
    // for the rest, so a line cut short at the end of the file never counts. Malformed lines
    // (the header among them) are skipped.
    void Feed(std::string_view bytes);

    // Kept players whose name or any address they used contains text, without regard to case or
    // accents (history/Fold.h); the most recently seen first, at most limit of them.
    std::vector<PlayerSummary> Search(std::string_view text, std::size_t limit) const;

    // The sessions of exactly this (unescaped) name, oldest first.
    std::vector<Session> Sessions(std::string_view name) const;

    // The other names seen on the addresses this name used, by name.
    std::vector<std::string> AlsoSeenAs(std::string_view name) const;

    // The names seen on this bare address, by name.
    std::vector<std::string> NamesOnAddress(std::string_view address) const;

    std::size_t LineCount() const;     // lines read, skipped ones included
    std::size_t SkippedLines() const;  // malformed ones (the header among them)

    // The players kept whole, whom the questions above answer for; and whether any other was
    // let go (not picked, or seen longest ago when over the bounds).
    std::size_t KeptPlayers() const;
    bool LetSomeGo() const;
    // Adds the addresses the kept players used to addresses, and to texts those not there;
    // returns how many were not there.
    std::size_t AddKeptAddresses(KeySet& addresses,
                                 std::vector<std::string>* texts = nullptr) const;

    // For a reading that leaves out lines which cannot reach the kept players
    // (ReadHistoryFor): lines holds whole lines; its first is fed, and those after it while
    // a kept player's session is open on some server. Returns the bytes fed.
    std::size_t FeedWhileKeptOpen(std::string_view lines);
    bool KeptSessionOpen() const;
    // After lines were left out while no kept session was open: the open sessions are others'
    // and may since have ended, so they are forgotten.
    void ForgetOpenSessions();
    // Some server's open sessions reached the cap, which closes the oldest: a reading that
    // left lines out may then close a kept session elsewhere than the whole file would.
    bool ReachedOpenCap() const;

    // Bytes held for the history, roughly: for measuring, not an exact count.
    std::size_t MemoryBytes() const;

    struct State;  // history/HistoryState.h, for the history's own files

  private:
    std::unique_ptr<State> state_;
};

}  // namespace tallyhawk
