#include "playerlog/PlayerLog.h"

#include <algorithm>

#include "common/IntConvert.h"
#include "os/LocalTime.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

const char* const kPlayerLogHeader =
    "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline";

Moment Moment::Now() {
    return {std::chrono::system_clock::now(), std::chrono::steady_clock::now()};
}

int PlayerLog::Reply(const ServerReply& reply, const PlayerAddresses* addresses, Moment now) {
    if (observing_ && reply.Target != target_) {
        Gap(now);
    }
    std::map<Key, Present> next = Roster(reply, addresses, now);
    int joins = 0;
    std::vector<std::string> lines = Changes(reply, next, now, joins);
    // The last place of the queue is kept for the gap line that ends a stretch.
    if (waiting_.size() + lines.size() >= kMaxWaitingLines) {
        Gap(now);
        return 0;
    }
    waiting_.insert(waiting_.end(), lines.begin(), lines.end());
    observing_ = true;
    server_ = reply.Server;
    target_ = reply.Target;
    present_ = std::move(next);
    misses_ = 0;
    return joins;
}

// The reply's players, each keeping its join time and last listed address from before.
std::map<PlayerLog::Key, PlayerLog::Present> PlayerLog::Roster(const ServerReply& reply,
                                                               const PlayerAddresses* addresses,
                                                               const Moment& now) const {
    std::map<Key, Present> next;
    for (const PlayerSlot& slot : reply.Players) {
        const int number = TryStrToInt(slot.Id).value_or(-1);
        const Key key{number, slot.Name};
        Present player{slot.Team, slot.Kills, slot.Dies, {}, {}};
        if (addresses != nullptr && number >= 0 && number < kAddressSlots) {
            player.Address = (*addresses)[number];
        }
        const auto before = present_.find(key);
        if (before != present_.end()) {
            player.Joined = before->second.Joined;
            if (player.Address.empty()) {
                player.Address = before->second.Address;
            }
        } else if (observing_) {
            player.Joined = now.Steady;
        }
        next.emplace(key, std::move(player));  // a number and name listed twice count once
    }
    return next;
}

std::vector<std::string> PlayerLog::Changes(const ServerReply& reply,
                                            const std::map<Key, Present>& next, const Moment& now,
                                            int& joins) const {
    std::vector<std::string> lines;
    if (!observing_) {
        for (const auto& [key, player] : next) {
            lines.push_back(Line(now, reply, "seen", &key, &player, {}));
        }
        return lines;
    }
    // Leaves first: a number that changed its name leaves under the old name, then joins.
    for (const auto& [key, player] : present_) {
        if (!next.contains(key)) {
            const std::string online =
                player.Joined ? LogDuration(std::chrono::duration_cast<std::chrono::seconds>(
                                    now.Steady - *player.Joined))
                              : std::string();
            lines.push_back(Line(now, reply, "leave", &key, &player, online));
        }
    }
    for (const auto& [key, player] : next) {
        if (!present_.contains(key)) {
            lines.push_back(Line(now, reply, "join", &key, &player, {}));
            ++joins;
        }
    }
    return lines;
}

void PlayerLog::Miss(Moment now) {
    if (observing_ && ++misses_ >= kMissesBeforeGap) {
        Gap(now);
    }
}

void PlayerLog::Gap(Moment now) {
    if (observing_ && waiting_.size() < kMaxWaitingLines) {
        waiting_.push_back(Line(now, {server_, target_, {}}, "gap", nullptr, nullptr, {}));
    }
    observing_ = false;
    present_.clear();
    misses_ = 0;
}

void PlayerLog::Written(std::size_t count) {
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(count, waiting_.size())));
}

std::string PlayerLog::Line(const Moment& now, const ServerReply& server, const char* event,
                            const Key* key, const Present* player, const std::string& online) {
    std::vector<std::string> fields = {LogTime(ToLocalTime(now.Wall)), LogField(server.Server),
                                       LogField(server.Target), event};
    fields.push_back(key != nullptr ? IntToStr(key->first) : std::string());
    fields.push_back(key != nullptr ? LogField(key->second) : std::string());
    for (const std::string Present::*field :
         {&Present::Team, &Present::Address, &Present::Kills, &Present::Deaths}) {
        fields.push_back(player != nullptr ? LogField(player->*field) : std::string());
    }
    fields.push_back(online);
    std::string line;
    for (const std::string& field : fields) {
        line += line.empty() ? "" : "\t";
        line += field;
    }
    return line;
}

}  // namespace tallyhawk
