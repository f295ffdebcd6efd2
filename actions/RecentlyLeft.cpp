/*
 * Compares each status reply with the one before it to work out who left. Reply is the only writer
 * that adds: it builds the new set of players, moves whoever vanished from present_ to left_,
 * prunes left_ and then makes the new set the current one. Within and Find only read left_ and
 * check the age again, because pruning happens only when a reply arrives. A player is the pair of
 * number and name, so a rename on the same number counts as one leaving and another coming.
 */
#include "actions/RecentlyLeft.h"

#include <algorithm>

#include "model/IntConvert.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

namespace {

// Empty when the Id is no number or lies outside 0 to kAddressSlots - 1; the range check must come
// before the index below.
std::string AddressOf(const PlayerSlot& slot, const PlayerAddresses& addresses) {
    const auto number = TryStrToInt(slot.Id);
    if (!number || *number < 0 || *number >= kAddressSlots) {
        return {};
    }
    return ListingIpv4((addresses)[static_cast<std::size_t>(*number)]);
}

}  // namespace

void RecentlyLeft::Reply(const std::vector<PlayerSlot>& players, const PlayerAddresses& addresses,
                         SteadyTime now) {
    std::map<Key, std::string> next;
    for (const PlayerSlot& slot : players) {
        const Key key{slot.Id, slot.Name};
        std::string address = AddressOf(slot, addresses);
        const auto before = present_.find(key);
        // A reply may come without an address for a player who had one; the earlier one is carried
        // over so it is still known once he has left.
        if (address.empty() && before != present_.end()) {
            address = before->second;
        }
        next[key] = std::move(address);
    }
    // Must run while present_ still holds the previous reply. An empty reply moves everybody to
    // left_.
    for (const auto& [key, address] : present_) {
        if (!next.contains(key)) {
            left_.push_back({{key.first, key.second, address}, now});
        }
    }
    // Whoever is back is no longer gone.
    std::erase_if(left_, [&](const LeftPlayer& p) {
        return next.contains({p.Player.Number, p.Player.Name});
    });
    // left_ is in order of leaving, so the first entry young enough ends the stale run; when none
    // is, find_if gives end() and all are erased.
    const auto stale = std::find_if(left_.begin(), left_.end(), [&](const LeftPlayer& p) {
        return now - p.Left <= kRecentlyLeftFor;
    });
    left_.erase(left_.begin(), stale);
    if (left_.size() > kMostRecentlyLeft) {
        // Drops from the front, the oldest: of 205 entries the first 5 go.
        left_.erase(left_.begin(), left_.end() - static_cast<std::ptrdiff_t>(kMostRecentlyLeft));
    }
    present_ = std::move(next);
}

void RecentlyLeft::Clear() {
    present_.clear();
    left_.clear();
}

std::vector<LeftPlayer> RecentlyLeft::Within(SteadyTime now) const {
    std::vector<LeftPlayer> recent;
    for (auto it = left_.rbegin(); it != left_.rend(); ++it) {
        if (now - it->Left <= kRecentlyLeftFor) {
            recent.push_back(*it);
        }
    }
    return recent;
}

// The pointer looks into left_, so it must not be kept past the next Reply or Clear.
const LeftPlayer* RecentlyLeft::Find(const ActionTarget& player, SteadyTime now) const {
    for (auto it = left_.rbegin(); it != left_.rend(); ++it) {
        if (it->Player.Number == player.Number && it->Player.Name == player.Name &&
            now - it->Left <= kRecentlyLeftFor) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace tallyhawk
