#pragma once
// Who on the polled server is on the admin's watch list: a watched name is told at its join, a
// watched address as soon as the console's listing gives it for a player, and each join of a
// player (number and name, as the players log counts them) is told once.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/PlayerAddresses.h"
#include "model/PlayerTable.h"
#include "notes/WatchIndex.h"
#include "notes/WatchLimit.h"

namespace tallyhawk {

class WatchList {
  public:
    // A status reply's own players (code page texts) on the server so named (its name, or its
    // address when it gives none); addresses: this poll's listing, or nullptr. The notices are
    // UTF-8, and name the player and the server whatever their lengths.
    std::vector<WatchHit> Reply(const std::string& server, const std::vector<PlayerSlot>& players,
                                const PlayerAddresses* addresses, const WatchIndex& notes);
    // Another server: whoever is on it next has joined as far as the watch knows.
    void Forget();

  private:
    using Key = std::pair<std::string, std::string>;  // number and name
    struct Present {
        bool Told = false;  // of this join
        bool Came = false;  // joined while watched, rather than on at the first reply
        bool Seen = false;  // on an earlier reply without a hit: a name watched since is "on"
    };
    std::map<Key, Present> present_;
    bool started_ = false;
};

// The player's bare address in the listing, empty when it has none.
std::string ListedIp(const PlayerSlot& slot, const PlayerAddresses* addresses);

// Whether a row's player (code page name, its address cell) is watched by name or address.
bool IsWatched(const WatchIndex& notes, const std::string& codePageName,
               const std::string& addressCell);

}  // namespace tallyhawk
