#pragma once
// What the players log keeps beside the program's other state.
#include <optional>

#include "playerlog/PlayerLog.h"
#include "playerlog/RecorderMark.h"
#include "playerlog/WatchLock.h"

namespace tallyhawk {

struct PlayersLogState {
    PlayerLog Log;
    std::optional<ServerReply> Reply;  // this poll's successful reply, until the poll ends
    bool AddressesListed = false;      // this poll's address listing came in
    bool Told = false;                 // the user knows the file cannot be written
    WatchLock Watching;                // held while this copy polls the server
    bool AsRecorder = false;           // this program is the folder's recorder (RecorderMark.h)
    // While the recorder records the server and this copy leaves it to it.
    std::optional<RecorderSeen> Recorder;
    bool TakingOver = false;  // the recorder let go: the next stretch takes over from it
};

}  // namespace tallyhawk
