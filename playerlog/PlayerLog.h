#pragma once
// Who came and went on the polled server: each successful status reply is compared with the
// previous one of the same stretch of observation, and every change becomes one line of the
// players log. Lines wait in a bounded queue until the file takes them; what it cannot take is
// counted in one line once it can. A number that flaps (FlapRule) is summarised.
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Moment.h"
#include "model/PlayerAddresses.h"
#include "model/PlayerTable.h"
#include "model/StopReason.h"
#include "playerlog/FlapRule.h"
#include "playerlog/WaitingLines.h"

namespace tallyhawk {

// One successful status reply: the server's name, the host:port polled and the reply's own
// players (never the stale slots beyond its count).
struct ServerReply {
    std::string Server;
    std::string Target;
    std::vector<PlayerSlot> Players;
};

// A gap line the log queued, for the alerts: who, and the line's last column.
struct GapSeen {
    std::string Server;  // as the line names it
    std::string Target;
    std::string Detail;
};

inline constexpr int kMissesBeforeGap = 6;
// A player who stays on gets a `seen` line saying so after this long without a line of his, so
// that the log shows who was still on, and until when, however quiet the server is.
inline constexpr std::chrono::minutes kStillOnEvery{10};

class PlayerLog {
  public:
    explicit PlayerLog(QueueLimits limits = {}) : waiting_(limits) {}

    // Compares reply with the previous one: leave, join, or seen when no stretch is running.
    // addresses: the listing of this very poll, or nullptr. Returns the number of joins.
    // startDetail: the detail of the `seen` lines when the reply starts a stretch.
    int Reply(const ServerReply& reply, const PlayerAddresses* addresses, Moment now,
              std::string_view startDetail = {});
    // A poll without a successful reply; the sixth in a row ends the stretch.
    void Miss(Moment now);
    // Polling stopped seeing the server (paused, another server, the end of the program); the
    // counts of flapping numbers go with it. The gap line says why, and since when no reply came
    // if polls went unanswered before it. written: false while another copy of the program
    // still polls the server, so the stretch ends without a gap line.
    void Gap(Moment now, StopReason why, bool written = true);
    // The program starts over a log that has lines: a gap says since when nobody watched.
    // server and target are the last line's fields as written, lastTime its time.
    void NotWatchingSince(const std::string& server, const std::string& target,
                          const std::string& lastTime, Moment now);

    // An action the admin sent on a player, with the command in the last column.
    void Action(const ServerReply& server, const PlayerSlot& player, const std::string& address,
                const std::string& command, Moment now);

    // The gap lines queued since the last call.
    std::vector<GapSeen> TakeGaps() { return std::exchange(gaps_, {}); }

    bool Observing() const { return observing_; }
    // host:port of the stretch's server, as polled (not escaped).
    const std::string& Target() const { return target_; }
    const std::vector<std::string>& Waiting() const { return waiting_.Lines(); }
    std::size_t WaitingBytes() const { return waiting_.Bytes(); }
    // Lines the queue could not take since the last line that counted them.
    long long Dropped() const { return dropped_; }
    // The first count waiting lines reached the file.
    void Written(std::size_t count) {
        waiting_.Written(count);
        writtenSinceDrop_ = writtenSinceDrop_ || count > 0;
    }

  private:
    struct Present {
        std::string Team;
        std::string Kills;
        std::string Deaths;
        std::string Address;
        std::optional<std::chrono::steady_clock::time_point> Joined;  // unknown when only seen
        std::chrono::steady_clock::time_point LastLine;               // his latest line
    };
    using Key = std::pair<int, std::string>;  // player number and name
    struct Event {
        const char* word;
        const Key* key;
        const Present* player;
        std::string online;
        std::string_view detail = {};  // a `seen` of one who stays on, or that takes over
    };

    std::map<Key, Present> Roster(const ServerReply& reply, const PlayerAddresses* addresses,
                                  const Moment& now) const;
    std::vector<Event> Changes(const std::map<Key, Present>& next, const Moment& now,
                               std::string_view startDetail) const;
    // The lines of the events; with the rule, only those of numbers that do not flap.
    std::vector<std::string> Lines(const std::vector<Event>& events, const ServerReply& server,
                                   const Moment& now, FlapRule* rule, int& joins) const;
    static std::vector<std::string> Summaries(const std::vector<FlapRule::LeftOut>& counts,
                                              const ServerReply& server, const Moment& now);
    // stopped: polling stopped, not only the replies: the flapping counts are written too.
    void EndStretch(const Moment& now, bool stopped, StopReason why, bool written = true);
    std::string GapDetail(StopReason why) const;
    // The batch, after the count of dropped lines if there is one; counted when it does not fit.
    void Queue(std::vector<std::string> batch, const ServerReply& server, const Moment& now,
               bool reserved);
    static std::string Line(const Moment& now, const ServerReply& server, const char* event,
                            const std::string& number, const std::string& name,
                            const Present* player, const std::string& online);

    bool observing_ = false;
    std::string server_;
    std::string target_;
    std::map<Key, Present> present_;
    int misses_ = 0;
    Moment lastReply_{};  // of the stretch
    FlapRule flaps_;
    WaitingLines waiting_;
    long long dropped_ = 0;
    bool writtenSinceDrop_ = false;
    std::vector<GapSeen> gaps_;
};

// The header line of a new players log, without its line break.
extern const char* const kPlayerLogHeader;

}  // namespace tallyhawk
