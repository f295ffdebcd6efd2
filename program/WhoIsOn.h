#pragma once
// The server's players at this moment, for the last look before an action by number.
#include <optional>
#include <vector>

#include "model/PlayerTable.h"
#include "net/UdpEndpoint.h"

namespace tallyhawk {

// One status query on u and its reply's own players; nothing when no status reply comes within
// the usual wait. Send discards what earlier requests left unread; a console line that still
// comes after it is no status reply (those start with a backslash) and is passed over.
// Never throws: a failed send or receive is no answer.
std::optional<std::vector<PlayerSlot>> AskWhoIsOn(UdpEndpoint& u);

}  // namespace tallyhawk
