#pragma once
// What the players log keeps beside the program's other state.
#include <optional>

#include "playerlog/PlayerLog.h"
#include "playerlog/WatchLock.h"

namespace tallyhawk {

struct PlayersLogState {
    PlayerLog Log;
    std::optional<ServerReply> Reply;  // this poll's successful reply, until the poll ends
    bool AddressesListed = false;      // this poll's address listing came in
    bool Told = false;                 // the user knows the file cannot be written
    WatchLock Watching;                // held while this copy polls the server
};

}  // namespace tallyhawk
