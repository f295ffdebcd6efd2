/*
 * Turns successive server replies into tab-separated event lines and queues them for the log. A
 * reply becomes a roster keyed by player number and name; comparing it with the roster of the
 * reply before gives events, the events become lines, and the lines wait in a bounded queue until
 * the caller reports them written. A stretch of observation ends on a gap, a change of target or a
 * run of misses, which clears the roster, so the next accepted reply lists everyone as seen.
 */
#include "playerlog/PlayerLog.h"

#include <string_view>
#include <utility>

#include "model/IntConvert.h"
#include "os/LocalTime.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

namespace {

// Between the event and the detail of a gap: number, name, team, address, kills, deaths and
// online, all empty.
constexpr std::size_t kEmptyGapFields = 8;
// A time as the log writes it is 25 bytes; a longer first field is not one of ours.
constexpr std::size_t kMaxTimeBytes = 32;

}  // namespace

// Twelve columns. Line() fills the first eleven; whoever has a detail appends a tab and the
// twelfth.
const char* const kPlayerLogHeader =
    "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\tdetail";

int PlayerLog::Reply(const ServerReply& reply, const PlayerAddresses* addresses, Moment now,
                     std::string_view startDetail) {
    // This must run before server_ and target_ are overwritten below: the old stretch's summaries
    // and gap are written under the old server's name.
    if (reply.Target != target_) {
        EndStretch(now, true, StopReason::ServerChanged);
        flaps_.Reset();
    }
    std::map<Key, Present> next = Roster(reply, addresses, now);
    // Events point into next and present_, so their lines have to be built before next is moved
    // into present_ at the end.
    const std::vector<Event> events = Changes(next, now, startDetail);
    int joins = 0;
    // A stretch starts only when all its lines fit, the room to end it kept.
    if (!observing_ && !waiting_.Fits(Lines(events, reply, now, nullptr, joins), false)) {
        // observing_ stays false, so the next reply tries again to start the stretch with its full
        // list of players.
        return 0;
    }
    joins = 0;
    std::vector<std::string> batch = Summaries(flaps_.Settled(now.Steady), reply, now);
    for (std::string& line : Lines(events, reply, now, &flaps_, joins)) {
        batch.push_back(std::move(line));
    }
    Queue(std::move(batch), reply, now, false);
    for (const Event& e : events) {
        // A leave has no detail, and its key is missing from next, where indexing would insert a
        // ghost player. Joins need no update, as Roster already set their LastLine to now.
        if (!e.detail.empty()) {
            next[*e.key].LastLine = now.Steady;
        }
    }
    observing_ = true;
    server_ = reply.Server;
    target_ = reply.Target;
    present_ = std::move(next);
    misses_ = 0;
    lastReply_ = now;
    // Counts the join lines the flapping rule let through, even when the queue then had no room
    // for them.
    return joins;
}

// The reply's players, each keeping its join time and last listed address from before.
std::map<PlayerLog::Key, PlayerLog::Present> PlayerLog::Roster(const ServerReply& reply,
                                                               const PlayerAddresses* addresses,
                                                               const Moment& now) const {
    std::map<Key, Present> next;
    for (const PlayerSlot& slot : reply.Players) {
        // An id that is no number becomes -1, which the range check below keeps from indexing the
        // address listing.
        const int number = TryStrToInt(slot.Id).value_or(-1);
        const Key key{number, slot.Name};
        Present player{slot.Team, slot.Kills, slot.Dies, {}, {}, now.Steady};
        if (addresses != nullptr && number >= 0 && number < kAddressSlots) {
            player.Address = (*addresses)[number];
        }
        const auto before = present_.find(key);
        if (before != present_.end()) {
            player.Joined = before->second.Joined;
            player.LastLine = before->second.LastLine;
            if (player.Address.empty()) {
                player.Address = before->second.Address;
            }
        } else if (observing_) {
            // Set only within a stretch. Someone present at its first reply joined at an unknown
            // time, so his leave line has an empty online column.
            player.Joined = now.Steady;
        }
        next.emplace(key, std::move(player));  // a number and name listed twice count once
    }
    return next;
}

std::vector<PlayerLog::Event> PlayerLog::Changes(const std::map<Key, Present>& next,
                                                 const Moment& now,
                                                 std::string_view startDetail) const {
    std::vector<Event> events;
    if (!observing_) {
        for (const auto& [key, player] : next) {
            events.push_back({"seen", &key, &player, {}, startDetail});
        }
        return events;
    }
    // Leaves first: a number that changed its name leaves under the old name, then joins.
    for (const auto& [key, player] : present_) {
        // The key includes the name: when number 5 goes from Ann to Bob, (5, Ann) is gone and (5,
        // Bob) is new, giving a leave and a join.
        if (!next.contains(key)) {
            const std::string online =
                player.Joined ? LogDuration(std::chrono::duration_cast<std::chrono::seconds>(
                                    now.Steady - *player.Joined))
                              : std::string();
            events.push_back({"leave", &key, &player, online});
        }
    }
    for (const auto& [key, player] : next) {
        const auto before = present_.find(key);
        if (before == present_.end()) {
            events.push_back({"join", &key, &player, {}});
        } else if (before->second.Address.empty() && !player.Address.empty()) {
            // Tested before the ten-minute rule, so a player gets at most one line per reply; this
            // one also restarts his ten minutes.
            events.push_back({"seen", &key, &player, {}, kAddressListedDetail});
        } else if (now.Steady - player.LastLine >= kStillOnEvery) {
            events.push_back({"seen", &key, &player, {}, kStillOnDetail});
        }
    }
    return events;
}

// With a null rule this is a trial run that leaves the flapping counts untouched; Reply uses it to
// measure whether a stretch's first lines fit.
std::vector<std::string> PlayerLog::Lines(const std::vector<Event>& events,
                                          const ServerReply& server, const Moment& now,
                                          FlapRule* rule, int& joins) const {
    std::vector<std::string> lines;
    for (const Event& e : events) {
        // A player who stays on changes nothing: the flapping rule does not count him.
        if (rule == nullptr || SeenGoesOn(e.detail) || rule->Admit(e.key->first, now.Steady)) {
            std::string line = Line(now, server, e.word, IntToStr(e.key->first), e.key->second,
                                    e.player, e.online);
            if (!e.detail.empty()) {
                line += '\t';
                line += e.detail;
            }
            lines.push_back(std::move(line));
            joins += std::string_view(e.word) == "join" ? 1 : 0;
        }
    }
    return lines;
}

// The count of left-out lines goes in the name column, since these lines have no player name.
std::vector<std::string> PlayerLog::Summaries(const std::vector<FlapRule::LeftOut>& counts,
                                              const ServerReply& server, const Moment& now) {
    std::vector<std::string> lines;
    for (const auto& [number, count] : counts) {
        lines.push_back(
            Line(now, server, "flapping", IntToStr(number), std::to_string(count), nullptr, {}));
    }
    return lines;
}

void PlayerLog::Miss(Moment now) {
    if (!observing_) {
        return;
    }
    const ServerReply server{server_, target_, {}};
    // Settled counts are written on unanswered polls too, as long as the stretch runs.
    Queue(Summaries(flaps_.Settled(now.Steady), server, now), server, now, false);
    // Five misses in a row leave the stretch running and the sixth ends it; a reply in between
    // sets the count back to zero.
    if (++misses_ >= kMissesBeforeGap) {
        EndStretch(now, false, StopReason::NoReply);
    }
}

void PlayerLog::Gap(Moment now, StopReason why, bool written) {
    EndStretch(now, true, why, written);
}

// Builds the line by hand because Line() would escape server and target again, doubling each
// backslash already in them.
void PlayerLog::NotWatchingSince(const std::string& server, const std::string& target,
                                 const std::string& lastTime, Moment now) {
    // The fields come from the file as written: escaped already, and cut to their limits.
    std::string line = LogTime(ToLocalTime(now.Wall)) + "\t" + server + "\t" + target + "\tgap";
    // Eight tabs step over the seven empty columns and open the detail column.
    line += std::string(kEmptyGapFields, '\t');
    line += "not watching since " + LogField(lastTime, kMaxTimeBytes);
    gaps_.push_back({server, target, "not watching since " + lastTime});
    Queue({std::move(line)}, {}, now, true);
}

// Sessions end at the last reply that saw them: when polls went unanswered before the gap,
// it says since when.
std::string PlayerLog::GapDetail(StopReason why) const {
    // With NoReply the time follows the reason directly; after, say, two misses before another
    // reason, ", no reply since" and the time are added.
    std::string detail(StopReasonText(why));
    if (why == StopReason::NoReply || misses_ > 0) {
        detail += why == StopReason::NoReply ? " since " : ", no reply since ";
        detail += LogTime(ToLocalTime(lastReply_.Wall));
    }
    return detail;
}

void PlayerLog::EndStretch(const Moment& now, bool stopped, StopReason why, bool written) {
    const ServerReply server{server_, target_, {}};
    std::vector<std::string> batch;
    // When only the replies stopped, the flapping counts stay in flaps_ and can still settle
    // later.
    if (stopped) {
        batch = Summaries(flaps_.TakeAll(), server, now);
    }
    if (observing_ && written) {
        // Must come before misses_ is cleared below, as the detail depends on it.
        const std::string detail = GapDetail(why);
        batch.push_back(Line(now, server, "gap", {}, {}, nullptr, {}) + "\t" + detail);
        gaps_.push_back({server_, target_, detail});
    }
    // Uses the reserved places, so the closing lines can still get in when ordinary lines no
    // longer do.
    Queue(std::move(batch), server, now, true);
    observing_ = false;
    present_.clear();
    misses_ = 0;
}

void PlayerLog::Queue(std::vector<std::string> batch, const ServerReply& server, const Moment& now,
                      bool reserved) {
    // An empty batch still goes on when lines were dropped, so a quiet poll can deliver their
    // count.
    if (batch.empty() && dropped_ == 0) {
        return;
    }
    const auto count = static_cast<long long>(batch.size());
    // Once lines were dropped, only a write makes room: a line that fits before that would be
    // followed by more dropped ones and more counts.
    if (dropped_ > 0 && !reserved && !writtenSinceDrop_) {
        // With 5 dropped and a batch of 3, the count becomes 8 and the queue is not tried.
        dropped_ += count;
        return;
    }
    if (dropped_ > 0) {
        // The count goes first, standing where the missing lines would have been.
        batch.insert(batch.begin(),
                     Line(now, server, "dropped", {}, std::to_string(dropped_), nullptr, {}));
    }
    if (waiting_.Add(std::move(batch), reserved)) {
        dropped_ = 0;
    } else {
        // count was taken before the dropped line was inserted, so that line is not counted as a
        // lost event itself.
        dropped_ += count;
        writtenSinceDrop_ = false;
    }
}

void PlayerLog::Action(const ServerReply& server, const PlayerSlot& player,
                       const std::string& address, const std::string& command, Moment now) {
    // Kills and deaths stay empty: an action line records the team and address only.
    const Present present{player.Team, {}, {}, address, {}, {}};
    Queue({Line(now, server, "action", player.Id, player.Name, &present, {}) + "\t" +
           LogField(command, kDetailBytes)},
          server, now, false);
}

std::string PlayerLog::Line(const Moment& now, const ServerReply& server, const char* event,
                            const std::string& number, const std::string& name,
                            const Present* player, const std::string& online) {
    std::vector<std::string> fields = {LogTime(ToLocalTime(now.Wall)),
                                       LogField(server.Server, kServerNameBytes),
                                       LogField(server.Target, kTargetBytes),
                                       event,
                                       number,
                                       LogField(name, kPlayerNameBytes)};
    const std::pair<const std::string Present::*, std::size_t> columns[] = {
        {&Present::Team, kTeamBytes},
        {&Present::Address, kAddressBytes},
        {&Present::Kills, kScoreBytes},
        {&Present::Deaths, kScoreBytes}};
    for (const auto& [field, limit] : columns) {
        // Without a player the four columns are still added, empty, so that online remains the
        // eleventh.
        fields.push_back(player != nullptr ? LogField(player->*field, limit) : std::string());
    }
    fields.push_back(online);
    std::string line;
    for (const std::string& field : fields) {
        // An empty line marks the first field. This works because the time is never empty; later
        // empty fields still get their tab.
        line += line.empty() ? "" : "\t";
        line += field;
    }
    return line;
}

}  // namespace tallyhawk
