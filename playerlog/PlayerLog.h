#pragma once
// Who came and went on the polled server: each successful status reply is compared with the
// previous one of the same stretch of observation, and every change becomes one line of the
// players log. Lines wait in a bounded queue until the file takes them.
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/PlayerAddresses.h"
#include "status/PlayerTable.h"

namespace tallyhawk {

struct Moment {
    std::chrono::system_clock::time_point Wall;    // written
    std::chrono::steady_clock::time_point Steady;  // measures time online
    static Moment Now();
};

// One successful status reply: the server's name, the host:port polled and the reply's own
// players (never the stale slots beyond its count).
struct ServerReply {
    std::string Server;
    std::string Target;
    std::vector<PlayerSlot> Players;
};

inline constexpr int kMissesBeforeGap = 6;
inline constexpr std::size_t kMaxWaitingLines = 10000;

class PlayerLog {
  public:
    // Compares reply with the previous one: leave, join, or seen when no stretch is running.
    // addresses: the listing of this very poll, or nullptr. Returns the number of joins.
    int Reply(const ServerReply& reply, const PlayerAddresses* addresses, Moment now);
    // A poll without a successful reply; the sixth in a row ends the stretch.
    void Miss(Moment now);
    // Polling stopped seeing the server (paused, another server, the end of the program).
    void Gap(Moment now);

    bool Observing() const { return observing_; }
    const std::vector<std::string>& Waiting() const { return waiting_; }
    // The first count waiting lines reached the file.
    void Written(std::size_t count);

  private:
    struct Present {
        std::string Team;
        std::string Kills;
        std::string Deaths;
        std::string Address;
        std::optional<std::chrono::steady_clock::time_point> Joined;  // unknown when only seen
    };
    using Key = std::pair<int, std::string>;  // player number and name

    std::map<Key, Present> Roster(const ServerReply& reply, const PlayerAddresses* addresses,
                                  const Moment& now) const;
    std::vector<std::string> Changes(const ServerReply& reply, const std::map<Key, Present>& next,
                                     const Moment& now, int& joins) const;
    static std::string Line(const Moment& now, const ServerReply& server, const char* event,
                            const Key* key, const Present* player, const std::string& online);

    bool observing_ = false;
    std::string server_;
    std::string target_;
    std::map<Key, Present> present_;
    int misses_ = 0;
    std::vector<std::string> waiting_;
};

// The header line of a new players log, without its line break.
extern const char* const kPlayerLogHeader;

}  // namespace tallyhawk
